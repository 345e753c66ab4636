#pragma once
// The score server's core on a fresh store of each backend, with a fake
// verifier and a clock the test moves, plus helpers that send a request and
// read the answer's `item` elements as the app reads them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fake_verifier.h"
#include "server/scores/core/scores_service.h"
#include "store_backend.h"

namespace velmora::testing {

using Item = std::map<std::string, std::string>;

inline constexpr const char* kRefereeSecret = "referee-secret-for-tests";

class ServiceTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;
  void restart(scores::ServiceSettings settings);
  static scores::ServiceSettings default_settings();

  scores::HttpResponse send(scores::Method method, const std::string& path,
                            const std::string& token, const std::string& body,
                            const std::string& if_none_match, const std::string& accept_encoding);
  scores::HttpResponse post(const std::string& path, const std::string& token,
                            const std::string& body);
  scores::HttpResponse get(const std::string& path, const std::string& token,
                           const std::string& if_none_match = "",
                           const std::string& accept_encoding = "");
  // The items of an answer, in document order; fails the test on bad XML.
  static std::vector<Item> items(const scores::HttpResponse& response);

  // Win submissions of a Google player (e-mail, name) or an Apple player.
  void google_wins(const std::string& digit_path, const std::string& email, int times = 1);
  void apple_wins(const std::string& digit_path, const std::string& idapple, int times = 1);
  scores::HttpResponse report_online(const std::string& game, const std::string& account,
                                     const std::string& key,
                                     const std::string& credential = kRefereeSecret);

  TempFolder folder_;
  FakeVerifier verifier_;
  std::int64_t now_ms_ = 1'700'000'000'000;
  std::unique_ptr<scores::ScoreStore> store_;
  std::unique_ptr<scores::ScoresService> service_;
};

// The `item` elements of an XML answer, as the app reads them; fails the
// test on bad XML.
std::vector<Item> xml_items(const std::string& xml);

std::string google_token(const std::string& email);
std::string apple_token(const std::string& idapple);
// Form-encodes name=value pairs.
std::string form(std::initializer_list<std::pair<std::string, std::string>> pairs);

}  // namespace velmora::testing
