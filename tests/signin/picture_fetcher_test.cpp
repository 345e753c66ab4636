/*
 * Fetches pictures from a loopback server through the real HTTP client and event loop, and checks
 * the resulting art, the cached file and the log. SetUp() registers good and bad bodies before the
 * server starts; fetch() then asks for one address and turns the loop until a picture or a log
 * line appears. The last test hands raw header bytes to announced_image_size() with no server
 * involved. The cache directory is named by the process and removed after each fixture test.
 */
#include "platform/picture/picture_fetcher.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/display/clip.h"
#include "platform/http/curl_http_client.h"
#include "platform/loop/real_event_loop.h"
#include "platform/picture/image_size.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/run_loop_until.h"

namespace velmora::platform {
namespace {

using testing::LoopbackHttpServer;

// A w x h picture in the given format, as the bytes of its file.
std::string picture_bytes(int w, int h, bool jpeg) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 40, 40));
  // Named by the process: the suite's tests run side by side in separate processes.
  const auto file = std::filesystem::temp_directory_path() /
                    ("velmora-pic-" + std::to_string(getpid()) + (jpeg ? ".jpg" : ".png"));
  if (jpeg) IMG_SaveJPG(s, file.c_str(), 80);
  else IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::filesystem::remove(file);
  return bytes.str();
}

// A PNG whose header announces a huge picture; nothing follows it.
std::string huge_png_header() {
  // The lengths are given explicitly because the literals contain zero bytes, at which a plain C
  // string would end.
  std::string h("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  h += std::string("\0\0\x13\x88\0\0\x13\x88", 8);  // 5000 x 5000
  return h + std::string(40, '\0');
}

class PictureFetcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    serve("/foto.png", picture_bytes(300, 200, false));
    serve("/foto.jpg", picture_bytes(64, 128, true));
    serve("/texto", "no soy una foto");
    serve("/enorme.png", huge_png_header());
    serve("/pesada", std::string(3 * 1024 * 1024, 'x'));
    server.start();
  }
  void TearDown() override { std::filesystem::remove_all(cache); }

  void serve(const std::string& path, std::string body) {
    // Every body goes out labelled image/png, the text and the JPEG included, so the label cannot
    // be what tells them apart. The body is captured by value because the route outlives this
    // call.
    server.route(path, [body](const auto&) { return LoopbackHttpServer::text(200, body, "image/png"); });
  }

  // What a fetch of `url` ends with: the picture, or the line it logged.
  struct Outcome {
    DisplayObject::Ptr picture;
    std::string logged;
  };
  Outcome fetch(const std::string& url) {
    Outcome o;
    // The callback writes to a local, so the loop below has to run until the fetch has ended one
    // way or the other.
    fetcher.fetch(url, [&](DisplayObject::Ptr p) { o.picture = std::move(p); });
    testing::run_loop_until(loop, [&] { return o.picture || !log.empty(); });
    if (!log.empty()) o.logged = log.back();
    // A leftover line would end the next fetch's wait at once and be taken for its outcome.
    log.clear();
    return o;
  }

  // http is built from loop, and fetcher from loop, http and cache, so this order must stay.
  // fetcher is destroyed first, while the log it writes to still exists.
  LoopbackHttpServer server;
  RealEventLoop loop;
  CurlHttpClient http{loop};
  const std::filesystem::path cache =
      std::filesystem::temp_directory_path() / ("velmora-fotos-" + std::to_string(getpid()));
  std::vector<std::string> log;
  PictureFetcher fetcher{loop, http, cache, [this](const std::string& l) { log.push_back(l); }};
};

TEST_F(PictureFetcherTest, APhotoArrivesScaledToAtMost100AsArtTheRendererCanDraw) {
  struct Case {
    const char* path;
    // The longer side becomes 100 and the other is cut to a whole number: 300 x 200 gives 200 *
    // 100 / 300 = 66, and 64 x 128 gives 64 * 100 / 128 = 50.
    int w, h;
  } cases[] = {{"/foto.png", 100, 66}, {"/foto.jpg", 50, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Outcome o = fetch(server.url(c.path));
    ASSERT_TRUE(o.picture) << o.logged;
    auto* clip = dynamic_cast<Clip*>(o.picture.get());
    ASSERT_NE(clip, nullptr);
    const std::string file = clip->frame().layers.at(0).file;
    EXPECT_EQ(std::filesystem::path(file).parent_path(), cache);
    // Loaded back from disk, so the size checked is that of the cached file and not of an object
    // in memory.
    SDL_Surface* kept = IMG_Load(file.c_str());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->w, c.w);
    EXPECT_EQ(kept->h, c.h);
    SDL_FreeSurface(kept);
  }
}

TEST_F(PictureFetcherTest, WhatIsNotAPictureOrTooBigNeverArrivesAndIsLogged) {
  struct Case {
    std::string url;
    // A fragment of the logged line. "too large" is for the size announced in a header, "larger
    // than" for the 3 MiB body.
    const char* logged;
  } cases[] = {
      {server.url("/texto"), "not a PNG or JPEG"},
      {server.url("/enorme.png"), "too large"},
      {server.url("/pesada"), "larger than"},
      {server.url("/falta"), "status 404"},
      {"http://example.com/foto.png", "not an https address"},
      {"file:///etc/passwd", "not an https address"},
  };
  const int asked_before = server.requests_seen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const Outcome o = fetch(c.url);
    EXPECT_FALSE(o.picture);
    EXPECT_NE(o.logged.find(c.logged), std::string::npos) << o.logged;
  }
  // The text, the huge header, the heavy body and the missing path reach the server; the 404
  // counts as a request too.
  EXPECT_EQ(server.requests_seen() - asked_before, 4);  // the two refused addresses were never asked
  // The directory may be absent or empty, but a refused picture must leave no file in it.
  EXPECT_FALSE(std::filesystem::exists(cache) && !std::filesystem::is_empty(cache));
}

TEST(ImageSizeTest, ReadsTheAnnouncedSizeOfPngAndJpegHeadersOnly) {
  // A JPEG frame header stores height before width, while the expected pair is width first: 200
  // wide, 300 high. The reader has to step over the APP0 segment to reach it.
  const std::string jpeg_app0_then_sof0 =
      std::string("\xff\xd8\xff\xe0\x00\x04\x00\x00\xff\xc0\x00\x0b\x08\x01\x2c\x00\xc8\x01\x01\x11\x00", 21);
  struct Case {
    const char* name;
    std::string bytes;
    // nullopt stands for "no size can be read". A zero segment length is one such case: the length
    // counts its own two bytes, so zero is impossible and gives no way forward.
    std::optional<std::pair<int, int>> size;
  } cases[] = {
      {"png", huge_png_header(), std::pair{5000, 5000}},
      {"jpeg", jpeg_app0_then_sof0, std::pair{200, 300}},
      {"jpeg cut before its frame", jpeg_app0_then_sof0.substr(0, 12), std::nullopt},
      {"jpeg with a zero length", std::string("\xff\xd8\xff\xe0\x00\x00", 6), std::nullopt},
      {"png cut short", huge_png_header().substr(0, 20), std::nullopt},
      {"text", "hola", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto size = announced_image_size(c.bytes);
    ASSERT_EQ(size.has_value(), c.size.has_value());
    // The assertion above has matched both sides, so a size here means that c.size holds one too.
    if (size) {
      EXPECT_EQ(std::pair(size->width, size->height), *c.size);
    }
  }
}

}  // namespace
}  // namespace velmora::platform
