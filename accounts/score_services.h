#pragma once
// What the score screens need from the app's platform: the HTTP client, the
// signed-in account's current ID token, and a way to fetch a picture by address.
#include <functional>
#include <string>

#include "platform/display/fetch_picture.h"
#include "platform/http/http_client.h"

namespace velmora::accounts {

struct ScoreServices {
  platform::HttpClient* http = nullptr;  // null: no score server (nothing is asked)
  std::function<std::string()> id_token;
  platform::FetchPicture fetch_picture;
};

}  // namespace velmora::accounts
