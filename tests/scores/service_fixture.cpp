/*
 * Runs the scores service in-process for tests that are parameterised by storage backend. `SetUp`
 * opens a store and builds the service over it, and the request helpers pass through `send`, which
 * fills an `HttpRequest` and hands it to `handle`. The win helpers post encoded forms and require
 * a 200, while `items` turns an XML answer into maps of element name to text. Store, verifier and
 * clock belong to the fixture, not the service, so `restart` can replace the service while
 * recorded wins stay in the store.
 */
#include "service_fixture.h"

#include <pugixml.hpp>

namespace velmora::testing {

using scores::HttpRequest;
using scores::HttpResponse;
using scores::Method;

std::string google_token(const std::string& email) { return "google:" + email; }
std::string apple_token(const std::string& idapple) { return "apple:" + idapple; }

std::string form(std::initializer_list<std::pair<std::string, std::string>> pairs) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const auto& [name, value] : pairs) {
    // Each pair adds at least its `=`, so `out` is empty only before the first pair.
    if (!out.empty()) out += '&';
    out += name + '=';
    // The unsigned type keeps `std::isalnum` defined for bytes above 127 and both `kHex` indexes
    // within 0 to 15. For example, `@` is 0x40 and becomes `%40`; a space becomes `%20`, not `+`.
    for (unsigned char c : value) {
      if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
        out += static_cast<char>(c);
      } else {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    }
  }
  return out;
}

scores::ServiceSettings ServiceTest::default_settings() {
  scores::ServiceSettings settings;
  settings.key_secret = "opaque-secret-for-tests";
  settings.service_credential = kRefereeSecret;
  // The limits are high so that repeated wins are not refused; a test of the limit passes its own
  // settings to `restart`.
  settings.submissions_per_minute = 1000;
  settings.submission_burst = 1000;
  return settings;
}

void ServiceTest::SetUp() {
  auto opened = open_backend(GetParam(), folder_);
  // The skip comes before the assertion because a backend that is not installed also leaves
  // `store` null, which would otherwise count as a failure.
  if (!opened.skip_reason.empty()) GTEST_SKIP() << opened.skip_reason;
  ASSERT_TRUE(opened.store) << opened.error;
  store_ = std::move(opened.store);
  restart(default_settings());
}

void ServiceTest::restart(scores::ServiceSettings settings) {
  // The lambda reads `now_ms_` on each call, so a test moves the service's time by changing that
  // member.
  service_ = std::make_unique<scores::ScoresService>(*store_, verifier_, std::move(settings),
                                                     [this] { return now_ms_; });
}

HttpResponse ServiceTest::send(Method method, const std::string& path, const std::string& token,
                               const std::string& body, const std::string& if_none_match,
                               const std::string& accept_encoding) {
  HttpRequest request;
  request.method = method;
  request.target = path;
  // An empty token leaves the authorization field empty instead of sending a bare scheme.
  if (!token.empty()) request.authorization = "Bearer " + token;
  request.body = body;
  request.if_none_match = if_none_match;
  request.accept_encoding = accept_encoding;
  return service_->handle(request);
}

HttpResponse ServiceTest::post(const std::string& path, const std::string& token,
                               const std::string& body) {
  return send(Method::post, path, token, body, "", "");
}

HttpResponse ServiceTest::get(const std::string& path, const std::string& token,
                              const std::string& if_none_match,
                              const std::string& accept_encoding) {
  return send(Method::get, path, token, "", if_none_match, accept_encoding);
}

std::vector<Item> xml_items(const std::string& xml) {
  pugi::xml_document document;
  const auto parsed = document.load_string(xml.c_str());
  // The function returns a value, so a fatal `ASSERT_` macro cannot be used here; after bad XML it
  // goes on with whatever was parsed.
  EXPECT_TRUE(parsed) << parsed.description() << "\n" << xml.substr(0, 300);
  std::vector<Item> found;
  for (const auto& node : document.select_nodes("//item")) {
    Item item;
    // A repeated element name within one item keeps only its last text, and an empty element gives
    // "".
    for (const auto& child : node.node().children()) item[child.name()] = child.text().get();
    found.push_back(std::move(item));
  }
  return found;
}

std::vector<Item> ServiceTest::items(const HttpResponse& response) {
  EXPECT_EQ(response.status, 200) << *response.body;
  return xml_items(*response.body);
}

void ServiceTest::google_wins(const std::string& path, const std::string& email, int times) {
  for (int i = 0; i < times; ++i) {
    const auto answer = post(path, google_token(email),
                             form({{"nombre", "Jugador " + email}, {"email", email},
                                   {"photo", "https://photos.test/" + email + ".png"}}));
    // A fatal failure here ends only this helper; the calling test continues.
    ASSERT_EQ(answer.status, 200) << *answer.body;
  }
}

void ServiceTest::apple_wins(const std::string& path, const std::string& idapple, int times) {
  for (int i = 0; i < times; ++i) {
    const auto answer = post(path, apple_token(idapple),
                             form({{"idapple", idapple}, {"nombre", "Manzana " + idapple},
                                   {"email", "relay@privaterelay.test"}}));
    ASSERT_EQ(answer.status, 200) << *answer.body;
  }
}

HttpResponse ServiceTest::report_online(const std::string& game, const std::string& account,
                                        const std::string& key, const std::string& credential) {
  return send(Method::post, "/escoba/internal/online-result", credential,
              form({{"game", game}, {"account", account}, {"key", key}, {"nombre", "Online"}}), "",
              "");
}

}  // namespace velmora::testing
