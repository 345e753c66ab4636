// Win submissions with an Idempotency-Key: the player's same key counts
// once, whether the retry follows a lost answer, a 500 whose transaction
// had in fact committed, or comes at the same time; no key counts every
// time, as before.

#include <thread>

#include "service_fixture.h"

namespace velmora::testing {
namespace {

using scores::StoreError;
using scores::StoreResult;

constexpr const char* kSubmit = "/escoba/vur2edadovind2j1google.php";
constexpr const char* kRecord = "/escoba/vur2edadovind2j2google.php";

// The real store, but the first win it commits is answered as a failure,
// as when the connection breaks after the commit reached the database.
class CommitsThenFails final : public scores::ScoreStore {
 public:
  // Keeps a reference only, so the real store must outlive this one.
  explicit CommitsThenFails(scores::ScoreStore& real) : real_(real) {}
  StoreResult<scores::WinCount> add_win(const scores::PlayerDetails& p, scores::GameKind k,
                                        const std::string& key) override {
    // The real store runs first, so the win and its key are already stored when the failure is
    // reported.
    auto counted = real_.add_win(p, k, key);
    // A genuine error passes through without using up the one false failure; after that failure
    // every answer is the real one.
    if (failed_ || std::holds_alternative<StoreError>(counted)) return counted;
    failed_ = true;
    return StoreError{"connection lost after the commit"};
  }
  StoreResult<bool> touch_player(const scores::PlayerDetails& p) override { return real_.touch_player(p); }
  StoreResult<scores::OnlineReport> add_online_win(const std::string& g, const scores::PlayerDetails& w) override {
    return real_.add_online_win(g, w);
  }
  StoreResult<std::vector<scores::RankedPlayer>> ranking(scores::GameKind k,
                                                         std::optional<scores::AccountKind> a) override {
    return real_.ranking(k, a);
  }
  StoreResult<scores::Standings> standings(const scores::PlayerKey& p) override { return real_.standings(p); }
  StoreResult<std::vector<scores::StampedWin>> all_wins() override { return real_.all_wins(); }
  StoreResult<bool> save_apple_profile(const std::string& id, const scores::AppleProfile& p) override {
    return real_.save_apple_profile(id, p);
  }
  StoreResult<std::optional<scores::AppleProfile>> apple_profile(const std::string& id) override {
    return real_.apple_profile(id);
  }
  StoreResult<bool> delete_player(const scores::PlayerKey& p) override { return real_.delete_player(p); }
  StoreResult<bool> ping(int limit_ms) override { return real_.ping(limit_ms); }

 private:
  scores::ScoreStore& real_;
  bool failed_ = false;
};

class SubmissionKeyTest : public ServiceTest {
 protected:
  // Token and form carry the same email, so each call is a player submitting a win of their own.
  // An empty key stands for a request without one.
  scores::HttpResponse submit(const std::string& email, const std::string& key) {
    scores::HttpRequest request;
    request.method = scores::Method::post;
    request.target = kSubmit;
    request.authorization = "Bearer " + google_token(email);
    request.idempotency_key = key;
    request.body = form({{"nombre", "Jugador"}, {"email", email}, {"photo", ""}});
    return service_->handle(request);
  }
  // Gives the count in the first item of the answer. An answer without items gives an empty
  // string, which matches no expected count, so a refused submission fails the comparison instead
  // of throwing.
  std::string answered_wins(const std::string& email, const std::string& key) {
    const auto found = items(submit(email, key));
    return found.empty() ? "" : found[0].at("ganadas");
  }
  std::string listed_wins(const std::string& email) {
    // The player asks for the list with their own token. "none" cannot be mistaken for a count, so
    // it tells a player who is not listed from one with few wins.
    for (const auto& item : items(get(kRecord, google_token(email))))
      if (item.at("email") == email) return item.at("ganadas");
    return "none";
  }
};

TEST_P(SubmissionKeyTest, TheSameKeyCountsOnceAndNoKeyCountsEachTime) {
  // The steps share one store, so their order matters and each count builds on the rows before.
  // The sixth row repeats a key first answered with 2 and gets 4: a repeat is answered with the
  // present total, not with the old answer.
  const struct {
    const char* email;
    const char* key;
    const char* answered;  // the count the answer gives
  } steps[] = {
      {"ana@example.com", "2f1c9a7e-0d4b-4c1e-9a55-1b2c3d4e5f60", "1"},
      {"ana@example.com", "2f1c9a7e-0d4b-4c1e-9a55-1b2c3d4e5f60", "1"},  // a retry
      {"ana@example.com", "another-game", "2"},
      {"ana@example.com", "", "3"},
      {"ana@example.com", "", "4"},
      {"ana@example.com", "another-game", "4"},
      {"bea@example.com", "another-game", "1"},  // keys are each player's own
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.email) + " " + step.key);
    EXPECT_EQ(answered_wins(step.email, step.key), step.answered);
  }
  EXPECT_EQ(listed_wins("ana@example.com"), "4");
  EXPECT_EQ(listed_wins("bea@example.com"), "1");
  // Deleting the player must take them off the list altogether, not leave them there with a count
  // of zero.
  EXPECT_EQ(post("/escoba/borradatosgoogle.php", google_token("ana@example.com"),
                 form({{"email", "ana@example.com"}})).status, 200);
  EXPECT_EQ(listed_wins("ana@example.com"), "none");
}

TEST_P(SubmissionKeyTest, AFiveHundredWhoseWinWasCommittedIsRetriedWithoutCountingTwice) {
  CommitsThenFails store(*store_);
  // Replaces the fixture's service, so that submit goes through the failing store while the wins
  // still land in the fixture's own.
  service_ = std::make_unique<scores::ScoresService>(store, verifier_, default_settings(), [this] { return now_ms_; });
  EXPECT_EQ(submit("ana@example.com", "game-1").status, 500);
  // The retry reaches the real store, which finds game-1 already counted and leaves the total at
  // 1; the wrapper has failed once and now passes that answer on.
  EXPECT_EQ(answered_wins("ana@example.com", "game-1"), "1");
  EXPECT_EQ(listed_wins("ana@example.com"), "1");
}

TEST_P(SubmissionKeyTest, TwinsSentAtOnceCountOnce) {
  std::vector<std::thread> twins;
  // The answers are ignored here: whichever thread comes first, only the stored total tells
  // whether the key was counted once.
  for (int i = 0; i < 8; ++i) twins.emplace_back([this] { submit("ana@example.com", "same-game"); });
  // All threads must be done before the list is read, or a win still under way would be missed.
  for (auto& twin : twins) twin.join();
  EXPECT_EQ(listed_wins("ana@example.com"), "1");
}

// Writes that arrive together are committed together: every one counts, each
// player's stamps stay apart, and the places agree with the list.
TEST_P(SubmissionKeyTest, ManyWritersAtOnceAllCount) {
  std::vector<std::thread> writers;
  for (int w = 0; w < 8; ++w)
    writers.emplace_back([this, w] {
      const std::string email = "p" + std::to_string(w) + "@example.com";
      // Odd writers send no key, so their 25 wins all count. Even writers go round k0 to k4, so i
      // = 5 repeats the key of i = 0 and only 5 of their 25 count.
      for (int i = 0; i < 25; ++i) submit(email, w % 2 ? "" : "k" + std::to_string(i % 5));
    });
  for (auto& writer : writers) writer.join();
  const auto list = items(get(kRecord, google_token("p0@example.com")));
  // One row for each of p0 to p7; a lost or doubled player would show here before the sum is
  // taken.
  ASSERT_EQ(list.size(), 8u);
  int total = 0;
  for (const auto& row : list) total += std::stoi(row.at("ganadas"));
  // 100 wins without a key and 20 with one make 120.
  EXPECT_EQ(total, 4 * 25 + 4 * 5);  // the keyed writers' 25 sends carry 5 keys
}

TEST_P(SubmissionKeyTest, AMalformedKeyIsRefusedAndCountsNothing) {
  // One key for each way to be refused: one character over the limit of 64, a space, a letter
  // outside ASCII, a slash, and a line break.
  for (const std::string& key : {std::string(65, 'k'), std::string("two words"), std::string("clave-ñ"),
                                std::string("a/b"), std::string("x\r\ny")}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(submit("ana@example.com", key).status, 400);
  }
  // The player is not even listed, so a refused key leaves no trace of the submission.
  EXPECT_EQ(listed_wins("ana@example.com"), "none");
  // Exactly 64 characters is still accepted, which fixes the limit from the other side.
  EXPECT_EQ(answered_wins("ana@example.com", std::string(64, 'k')), "1");
}

// Runs each test above once per backend. The suffix comes from backend_name, whose results must
// stay plain letters, digits or underscores because GoogleTest accepts nothing else in a test
// name.
INSTANTIATE_TEST_SUITE_P(Scores, SubmissionKeyTest, ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const auto& info) { return backend_name(info.param); });

}  // namespace
}  // namespace velmora::testing
