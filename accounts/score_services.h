#pragma once
// What the score screens need from the app's platform: the HTTP client, the
// signed-in account's current ID token, and a way to fetch a picture by address.
#include <functional>
#include <string>

#include "platform/display/display_object.h"
#include "platform/http/http_client.h"

namespace velmora::accounts {

// Fetches the picture at an address; `llega` runs with it once it has
// loaded (never, when it does not load). Unset: no picture is fetched.
using CargaFoto =
    std::function<void(const std::string& url, std::function<void(platform::DisplayObject::Ptr)> llega)>;

struct ScoreServices {
  platform::HttpClient* http = nullptr;  // null: no score server (nothing is asked)
  std::function<std::string()> token_id;
  CargaFoto carga_foto;
};

}  // namespace velmora::accounts
