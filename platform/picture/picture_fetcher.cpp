/*
 * Carries a picture from an address to a display object. The request is sent through the HTTP
 * client, a good response is handed to the worker, which decodes it into the cache folder, and the
 * result is posted back to the event loop, where the caller's callback runs. Callbacks that may
 * outlast the fetcher hold a weak pointer to its alive_ flag and test it before touching members.
 */
#include "platform/picture/picture_fetcher.h"

#include <openssl/sha.h>

#include <cstdio>
#include <cstdlib>

#include "platform/display/clip.h"
#include "platform/picture/picture_decoding.h"

namespace velmora::platform {
namespace {

constexpr std::size_t kMaxPictureBytes = 2 * 1024 * 1024;
constexpr long kPictureTimeoutMs = 20000;

bool fetchable(const std::string& url) {
  // rfind with position 0 can match only at the start, which makes it a prefix test.
  if (url.rfind("https://", 0) == 0) return true;
  for (const char* loopback : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
    if (url.rfind(loopback, 0) == 0) return true;
  return false;
}

// The cache file of an address: its SHA-256 in hex, so no address can lead elsewhere.
std::string file_name_for(const std::string& url) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(url.data()), url.size(), digest);
  std::string name;
  char hex[3];
  // Two digits per byte, with a leading zero kept (7 becomes "07"), so the name has the same 64
  // digits' length for every address.
  for (unsigned char c : digest) {
    std::snprintf(hex, sizeof hex, "%02x", c);
    name += hex;
  }
  return name + ".png";
}

}  // namespace

DisplayObject::Ptr picture_object(const std::filesystem::path& file) {
  ClipFrame frame;
  frame.layers.push_back({file.string(), {0, 0, kPictureSide, kPictureSide}});
  auto clip = std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(1, frame));
  clip->set_mouse_enabled(false);
  return clip;
}

std::filesystem::path PictureFetcher::default_cache_folder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // Only an absolute path is taken; an unset, empty or relative value falls through to the home
  // folder, and to /tmp when there is no home either.
  if (cache && *cache == '/') return std::filesystem::path(cache) / "velmora-escoba" / "fotos";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : "/tmp") / ".cache" / "velmora-escoba" / "fotos";
}

PictureFetcher::PictureFetcher(EventLoop& loop, HttpClient& http, std::filesystem::path cache_folder,
                               std::function<void(const std::string&)> log)
    : loop_(loop), http_(http), cache_folder_(std::move(cache_folder)), log_(std::move(log)) {}

PictureFetcher::~PictureFetcher() { *alive_ = false; }

void PictureFetcher::fetch(const std::string& url, Arrived arrived) {
  if (!fetchable(url)) return log("picture not fetched: not an https address");
  HttpRequest request;
  request.url = url;
  request.max_response_bytes = kMaxPictureBytes;
  request.timeout_ms = kPictureTimeoutMs;
  // The flag's sole owner is the fetcher, so the weak pointer expires with it and a late response
  // returns without using this.
  std::weak_ptr<bool> alive = alive_;
  http_.send(
      std::move(request),
      [this, alive, url, arrived](const HttpResponse& r) {
        if (alive.expired()) return;
        if (r.status != 200) return log("picture not fetched: status " + std::to_string(r.status));
        decode(url, r.body, arrived);
      },
      [this, alive](const ServiceError& e) {
        if (!alive.expired()) log("picture not fetched: " + e.message);
      });
}

// Decoding and writing run on the worker; the picture reaches the loop as a file.
void PictureFetcher::decode(const std::string& url, std::string bytes, Arrived arrived) {
  const std::filesystem::path file = cache_folder_ / file_name_for(url);
  // Capturing this is sound here because worker_ is destroyed first among the members, while the
  // others still exist.
  worker_.run([this, file, bytes = std::move(bytes), arrived] {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written under a temporary name in the same folder and then renamed, so that the final name
    // does not show a half-written picture.
    const std::filesystem::path partial = file.string() + ".part";
    std::string problem = decode_to_png(bytes, partial);
    if (problem.empty()) std::filesystem::rename(partial, file, ec);
    // The rename sets ec afresh, so an earlier error from creating the folder is not reported
    // here.
    if (problem.empty() && ec) problem = "picture not kept: " + ec.message();
    loop_.post([this, alive = std::weak_ptr<bool>(alive_), file, problem, arrived] {
      if (alive.expired()) return;
      if (!problem.empty()) return log(problem);
      arrived(picture_object(file));
    });
  });
}

void PictureFetcher::log(const std::string& line) const {
  if (log_) log_(line);
}

}  // namespace velmora::platform
