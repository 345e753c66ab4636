#pragma once
// Fetches a picture by address for the avatars and ranking rows: through the
// app's HTTP client with a size cap, decoded by SDL_image off the event loop
// (JPEG, PNG, WebP...), scaled to at most 100 x 100 and kept as a PNG in the
// cache folder under the SHA-256 of its address, so the renderer draws it as
// art. Only https addresses, and http ones on loopback (the development
// provider's avatars), are fetched. A picture that does not arrive or does
// not decode is logged and never answered: the waiting sign stays.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/display_object.h"
#include "platform/http/http_client.h"
#include "platform/loop/event_loop.h"
#include "platform/services/serial_worker.h"

namespace velmora::platform {

class PictureFetcher {
 public:
  using Arrived = std::function<void(DisplayObject::Ptr)>;
  PictureFetcher(EventLoop& loop, HttpClient& http, std::filesystem::path cache_folder,
                 std::function<void(const std::string&)> log);
  ~PictureFetcher();
  PictureFetcher(const PictureFetcher&) = delete;
  PictureFetcher& operator=(const PictureFetcher&) = delete;

  void fetch(const std::string& url, Arrived arrived);

  // $XDG_CACHE_HOME/velmora-escoba/fotos (or ~/.cache/...).
  static std::filesystem::path default_cache_folder();

 private:
  void decode(const std::string& url, std::string bytes, Arrived arrived);
  void log(const std::string& line) const;

  EventLoop& loop_;
  HttpClient& http_;
  std::filesystem::path cache_folder_;
  std::function<void(const std::string&)> log_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  SerialWorker worker_;  // last: it goes first, waiting for the decode under way
};

// The picture as a display object: a one-frame clip of the file, 100 x 100 units.
DisplayObject::Ptr picture_object(const std::filesystem::path& file);

}  // namespace velmora::platform
