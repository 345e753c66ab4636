// Win submissions of every kind and account kind, as the record lists and
// the full lists then show them; the online kind counts only the referee.

#include "service_fixture.h"

namespace velmora::testing {
namespace {

// The endpoints of one game kind: where each account kind submits wins, where each reads its
// record list, and the full list that mixes both.
struct KindPaths {
  const char* submit_google;
  const char* submit_apple;
  const char* record_google;
  const char* record_apple;
  const char* full;
};

// A row's index sets how many wins the tests submit to it, so each kind ends with its own totals.
constexpr KindPaths kSingleKinds[] = {
    {"/escoba/vur2edadovind2j1google.php", "/escoba/vur2edadovind2j1apple.php",
     "/escoba/vur2edadovind2j2google.php", "/escoba/vur2edadovind2j2apple.php",
     "/escoba/vur2edadovind2j4.php"},
    {"/escoba/vur2edadovind2j1facilgoogle.php", "/escoba/vur2edadovind2j1facilapple.php",
     "/escoba/vur2edadovind2j2facilgoogle.php", "/escoba/vur2edadovind2j2facilapple.php",
     "/escoba/vur2edadovind2j4facil.php"},
    {"/escoba/vur2edadovind4j1google.php", "/escoba/vur2edadovind4j1apple.php",
     "/escoba/vur2edadovind4j2google.php", "/escoba/vur2edadovind4j2apple.php",
     "/escoba/vur2edadovind4j4.php"},
    {"/escoba/vur2edadovind4j1facilgoogle.php", "/escoba/vur2edadovind4j1facilapple.php",
     "/escoba/vur2edadovind4j2facilgoogle.php", "/escoba/vur2edadovind4j2facilapple.php",
     "/escoba/vur2edadovind4j4facil.php"},
};

constexpr KindPaths kOnline = {
    "/escoba/vur2edadovmulti1google.php", "/escoba/vur2edadovmulti1apple.php",
    "/escoba/vur2edadovmulti2google.php", "/escoba/vur2edadovmulti2apple.php",
    "/escoba/vur2edadovmulti4.php"};

using SubmissionTest = ServiceTest;

// Each kind counts into its own lists only: a win of kind k shows once in
// k's lists and in no other kind's.
TEST_P(SubmissionTest, EachKindAndAccountCountsIntoItsOwnLists) {
  // Google gets k + 1 wins and Apple k + 2, so the kinds end at 1/2, 2/3, 3/4 and 4/5. All wins
  // are sent before any list is read, so a win that leaked from a later kind into an earlier one
  // would show up as a wrong count.
  for (std::size_t k = 0; k < std::size(kSingleKinds); ++k) {
    google_wins(kSingleKinds[k].submit_google, "ana@example.com", static_cast<int>(k) + 1);
    apple_wins(kSingleKinds[k].submit_apple, "001.apple.bea", static_cast<int>(k) + 2);
  }
  for (std::size_t k = 0; k < std::size(kSingleKinds); ++k) {
    SCOPED_TRACE(kSingleKinds[k].full);
    const auto google = items(get(kSingleKinds[k].record_google, google_token("ana@example.com")));
    // Several wins of one player add up in a single row, and the Apple player is absent here
    // although she has more wins.
    ASSERT_EQ(google.size(), 1u);
    EXPECT_EQ(google[0].at("email"), "ana@example.com");
    EXPECT_EQ(google[0].at("ganadas"), std::to_string(k + 1));
    const auto apple = items(get(kSingleKinds[k].record_apple, apple_token("001.apple.bea")));
    ASSERT_EQ(apple.size(), 1u);
    EXPECT_EQ(apple[0].at("idapple"), "001.apple.bea");
    EXPECT_EQ(apple[0].at("ganadas"), std::to_string(k + 2));
    const auto full = items(get(kSingleKinds[k].full, google_token("ana@example.com")));
    ASSERT_EQ(full.size(), 2u);
    EXPECT_EQ(full[0].at("nombre"), "Manzana 001.apple.bea");  // more wins, first
    EXPECT_EQ(full[0].at("photo"), "");
    EXPECT_EQ(full[1].at("nombre"), "Jugador ana@example.com");
    EXPECT_EQ(full[1].at("photo"), "https://photos.test/ana@example.com.png");
    EXPECT_EQ(full[1].at("email"), "ana@example.com");
  }
  // None of the wins in the four single kinds may reach the online list.
  EXPECT_TRUE(items(get(kOnline.full, google_token("ana@example.com"))).empty());
}

TEST_P(SubmissionTest, TheAnswerCarriesTheNewCount) {
  google_wins(kSingleKinds[0].submit_google, "ana@example.com", 2);
  // Two wins are already stored, so the 3 shows that the answer is made after this post has been
  // counted.
  const auto answer =
      items(post(kSingleKinds[0].submit_google, google_token("ana@example.com"),
                 form({{"nombre", "Ana"}, {"email", "ana@example.com"}, {"photo", ""}})));
  ASSERT_EQ(answer.size(), 1u);
  EXPECT_EQ(answer[0].at("ganadas"), "3");
}

// The app's own online submission is answered but adds nothing; the
// referee's report counts once per game id.
TEST_P(SubmissionTest, OnlineWinsComeOnlyFromTheRefereeOncePerGame) {
  // These helpers require status 200, so the posts are accepted; the empty list below shows that
  // they were not counted.
  google_wins(kOnline.submit_google, "ana@example.com", 3);
  apple_wins(kOnline.submit_apple, "001.apple.bea", 3);
  EXPECT_TRUE(items(get(kOnline.record_google, google_token("ana@example.com"))).empty());

  auto first = items(report_online("game-1", "google", "ana@example.com"));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].at("contado"), "1");
  // The game id alone decides what is a repeat: `game-1` gives 0 for the same winner and also for
  // a different one.
  EXPECT_EQ(items(report_online("game-1", "google", "ana@example.com"))[0].at("contado"), "0");
  EXPECT_EQ(items(report_online("game-1", "apple", "001.apple.bea"))[0].at("contado"), "0");
  // The returned items are dropped; the call is wrapped in `items` for its checks on status and
  // XML. Ana then holds `game-1` and `game-2`, two wins, and the Apple player holds `game-3`, one
  // win, which puts her second in the full list.
  items(report_online("game-2", "google", "ana@example.com"));
  items(report_online("game-3", "apple", "001.apple.bea"));

  const auto google = items(get(kOnline.record_google, google_token("ana@example.com")));
  ASSERT_EQ(google.size(), 1u);
  EXPECT_EQ(google[0].at("ganadas"), "2");
  const auto full = items(get(kOnline.full, apple_token("001.apple.bea")));
  ASSERT_EQ(full.size(), 2u);
  EXPECT_EQ(full[1].at("idapple"), "001.apple.bea");
  EXPECT_EQ(full[1].at("ganadas"), "1");
}

TEST_P(SubmissionTest, ReportsWithoutTheServiceCredentialOrWithBadFieldsCountNothing) {
  struct Case {
    const char* credential;
    const char* game;
    const char* account;
    const char* key;
    int status;
  };
  // A wrong or absent credential gives 401. With the right one, an empty game id, an id containing
  // a space, an unknown account kind or an empty key each give 400.
  const Case cases[] = {
      {"wrong", "g1", "google", "ana@example.com", 401},
      {"", "g1", "google", "ana@example.com", 401},
      {kRefereeSecret, "", "google", "ana@example.com", 400},
      {kRefereeSecret, "g 1", "google", "ana@example.com", 400},
      {kRefereeSecret, "g1", "facebook", "ana@example.com", 400},
      {kRefereeSecret, "g1", "google", "", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.credential) + " " + c.game + " " + c.account);
    EXPECT_EQ(report_online(c.game, c.account, c.key, c.credential).status, c.status);
  }
  EXPECT_TRUE(items(get(kOnline.full, google_token("ana@example.com"))).empty());
  // The refused game id is still free to count.
  EXPECT_EQ(items(report_online("g1", "google", "ana@example.com"))[0].at("contado"), "1");
}

// The referee's report counts even when the winner's picture may not be shown.
TEST_P(SubmissionTest, AReportWithAPictureWeMayNotShowCountsWithoutIt) {
  // The request is built by hand because `report_online` has no photo parameter.
  scores::HttpRequest request;
  request.method = scores::Method::post;
  request.target = "/escoba/internal/online-result";
  request.authorization = std::string("Bearer ") + kRefereeSecret;
  request.body = form({{"game", "g-photo"}, {"account", "google"}, {"key", "ana@example.com"},
                       {"nombre", "Ana"}, {"photo", "http://127.0.0.1:8790/avatars/0.png"}});
  // The picture's address points at the local machine. The win is still counted, and the list
  // shows an empty photo in its place.
  EXPECT_EQ(items(service_->handle(request))[0].at("contado"), "1");
  const auto full = items(get(kOnline.full, google_token("ana@example.com")));
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].at("photo"), "");
}

TEST_P(SubmissionTest, SubmissionsBeyondThePlayersRateAreRefused) {
  auto settings = default_settings();
  // With a burst of 2, Ana's first two posts pass and the third gets 429, since the clock stands
  // still between them.
  settings.submissions_per_minute = 6;  // one every ten seconds
  settings.submission_burst = 2;
  restart(settings);
  const auto submit = [&](const std::string& email) {
    return post(kSingleKinds[0].submit_google, google_token(email),
                form({{"nombre", "X"}, {"email", email}, {"photo", ""}})).status;
  };
  EXPECT_EQ(submit("ana@example.com"), 200);
  EXPECT_EQ(submit("ana@example.com"), 200);
  EXPECT_EQ(submit("ana@example.com"), 429);
  EXPECT_EQ(submit("bea@example.com"), 200);  // another player has her own bucket
  // Ten seconds at six a minute give back exactly one submission, so the next post passes and the
  // one after it is refused.
  now_ms_ += 10'000;
  EXPECT_EQ(submit("ana@example.com"), 200);
  EXPECT_EQ(submit("ana@example.com"), 429);
  const auto list = items(get(kSingleKinds[0].record_google, google_token("ana@example.com")));
  // Bea's single win makes the second row. Ana's total is her three accepted posts; the two
  // refused ones added nothing.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].at("ganadas"), "3");
}

// The backend's name becomes the suffix of each test name, which GoogleTest limits to letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scores, SubmissionTest,
                         ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const auto& info) { return backend_name(info.param); });

}  // namespace
}  // namespace velmora::testing
