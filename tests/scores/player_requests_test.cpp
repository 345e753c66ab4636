// Summaries, Apple profiles and deletions: the requests that name the
// player in a key variable.

#include "service_fixture.h"

namespace velmora::testing {
namespace {

constexpr const char* kSummaryGoogle = "/escoba/vur2edadovind2j5facilgoogle.php";
constexpr const char* kSummaryApple = "/escoba/vur2edadovind2j5facilapple.php";
constexpr const char* kSave = "/escoba/grabadatosapple.php";
constexpr const char* kFetch = "/escoba/recuperadatosapple.php";

// The answer for a player with no wins: five counts and five places, compared as the text null.
// Tests copy it and overwrite the fields they expect to be filled.
const Item kAllNull = {{"Ganadas1", "null"}, {"Ganadas2", "null"}, {"Ganadas3", "null"},
                       {"Ganadas4", "null"}, {"Ganadas5", "null"}, {"Posg1", "null"},
                       {"Posg2", "null"}, {"Posg3", "null"}, {"Posg4", "null"},
                       {"Posg5", "null"}};

using PlayerRequestTest = ServiceTest;


TEST_P(PlayerRequestTest, SummaryIsNullWhereThePlayerHasNothing) {
  const auto summary = items(post(kSummaryGoogle, google_token("ana@example.com"),
                                  form({{"email", "ana@example.com"}, {"photo", ""}})));
  // A player the store has no wins for still gets one item full of nulls, not an empty list.
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_EQ(summary[0], kAllNull);
}

// Positions are places in the full list of each kind, both account kinds
// together, whether or not the lists were rendered, and after a restart.
TEST_P(PlayerRequestTest, SummaryGivesCountsAndFullListPlaces) {
  // Zoe's 3 wins stand above Ana's 2 in the same full list, so Ana's Posg1 must be 2 although she
  // is the first Google player. In the other two lists Ana is alone and takes place 1.
  apple_wins("/escoba/vur2edadovind2j1apple.php", "001.apple.zoe", 3);
  google_wins("/escoba/vur2edadovind2j1google.php", "ana@example.com", 2);
  google_wins("/escoba/vur2edadovind4j1facilgoogle.php", "ana@example.com", 1);
  items(report_online("game-9", "google", "ana@example.com"));
  // The unrendered pass has to come first, because fetching the lists in the second pass may leave
  // them cached for the rest of the test. Both passes must give the same summary.
  for (bool rendered : {false, true}) {
    SCOPED_TRACE(rendered ? "lists rendered" : "lists not rendered");
    if (rendered) {
      for (const char* list : {"/escoba/vur2edadovind2j4.php", "/escoba/vur2edadovind2j4facil.php",
                               "/escoba/vur2edadovind4j4.php", "/escoba/vur2edadovind4j4facil.php",
                               "/escoba/vur2edadovmulti4.php"}) {
        get(list, google_token("ana@example.com"));
      }
    }
    const auto summary = items(post(kSummaryGoogle, google_token("ana@example.com"),
                                    form({{"email", "ana@example.com"}, {"photo", ""}})));
    ASSERT_EQ(summary.size(), 1u);
    // Fields 2 and 3 stay null because no win was sent for those kinds; field 4 comes from the
    // single ind4j1facil win and field 5 from the online report.
    Item expected = kAllNull;
    expected["Ganadas1"] = "2";
    expected["Posg1"] = "2";
    expected["Ganadas4"] = "1";
    expected["Posg4"] = "1";
    expected["Ganadas5"] = "1";
    expected["Posg5"] = "1";
    EXPECT_EQ(summary[0], expected);
  }
  // A restarted server reads the same places back from the store.
  restart(default_settings());
  // After the restart no list has been fetched, so Ana's place 2 behind Zoe has to be worked out
  // from stored wins.
  const auto again = items(post(kSummaryGoogle, google_token("ana@example.com"),
                                form({{"email", "ana@example.com"}, {"photo", ""}})));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].at("Posg1"), "2");
  EXPECT_EQ(again[0].at("Posg5"), "1");
  // The Apple summary names its player by idapple but ranks in the same mixed list, where 3 wins
  // beat Ana's 2.
  const auto apple = items(post(kSummaryApple, apple_token("001.apple.zoe"),
                                form({{"idapple", "001.apple.zoe"}})));
  ASSERT_EQ(apple.size(), 1u);
  EXPECT_EQ(apple[0].at("Ganadas1"), "3");
  EXPECT_EQ(apple[0].at("Posg1"), "1");
  EXPECT_EQ(apple[0].at("Posg2"), "null");
}

TEST_P(PlayerRequestTest, AppleProfileKeepsTheLastSave) {
  // Sends a new request on every call, so the same lambda can look at the profile before and after
  // the saves.
  const auto fetch = [&] {
    return items(post(kFetch, apple_token("001.apple.zoe"), form({{"idapple", "001.apple.zoe"}})));
  };
  // Unlike the summary, a profile that was not saved gives no item at all.
  EXPECT_TRUE(fetch().empty());
  // The same Apple id is saved twice with a new name. The final comparison allows exactly one
  // item, so a second save that added a row instead of replacing the first would fail.
  for (const char* name : {"Zoe", "Zoe Ruiz"}) {
    const auto saved = post(kSave, apple_token("001.apple.zoe"),
                            form({{"idapple", "001.apple.zoe"}, {"email", "zoe@icloud.test"},
                                  {"nombre", name}}));
    ASSERT_EQ(saved.status, 200);
  }
  EXPECT_EQ(fetch(), (std::vector<Item>{{{"nombre", "Zoe Ruiz"}, {"email", "zoe@icloud.test"}}}));
}

TEST_P(PlayerRequestTest, DeletionRemovesEveryRowOfThatPlayerOnly) {
  // Ana gets rows in two offline kinds and one online game, and Zoe gets a win and a profile, so
  // the deletion has both something to remove and something it must leave alone.
  google_wins("/escoba/vur2edadovind2j1google.php", "ana@example.com", 2);
  google_wins("/escoba/vur2edadovind4j1google.php", "ana@example.com", 1);
  items(report_online("game-1", "google", "ana@example.com"));
  apple_wins("/escoba/vur2edadovind2j1apple.php", "001.apple.zoe", 1);
  post(kSave, apple_token("001.apple.zoe"),
       form({{"idapple", "001.apple.zoe"}, {"email", "zoe@icloud.test"}, {"nombre", "Zoe"}}));
  get("/escoba/vur2edadovind2j4.php", google_token("ana@example.com"));  // rendered before

  // The full list was fetched just before this, so a cached copy that outlived the deletion would
  // still show Ana below.
  ASSERT_EQ(post("/escoba/borradatosgoogle.php", google_token("ana@example.com"),
                 form({{"email", "ana@example.com"}})).status, 200);
  const auto full = items(get("/escoba/vur2edadovind2j4.php", google_token("ana@example.com")));
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(full[0].at("nombre"), "Manzana 001.apple.zoe");
  EXPECT_TRUE(items(get("/escoba/vur2edadovmulti4.php", google_token("x@example.com"))).empty());
  // Indexing the first item relies on the summary giving one item even for a player with nothing
  // left.
  EXPECT_EQ(items(post(kSummaryGoogle, google_token("ana@example.com"),
                       form({{"email", "ana@example.com"}, {"photo", ""}})))[0], kAllNull);

  // Zoe's deletion has two places to clear: her win, checked through the now empty full list, and
  // her saved profile, checked by fetching it.
  ASSERT_EQ(post("/escoba/borradatosapple.php", apple_token("001.apple.zoe"),
                 form({{"idapple", "001.apple.zoe"}})).status, 200);
  EXPECT_TRUE(items(get("/escoba/vur2edadovind2j4.php", google_token("x@example.com"))).empty());
  EXPECT_TRUE(items(post(kFetch, apple_token("001.apple.zoe"),
                         form({{"idapple", "001.apple.zoe"}}))).empty());
  // A counted game stays counted: the same report cannot count again.
  EXPECT_EQ(items(report_online("game-1", "google", "ana@example.com"))[0].at("contado"), "0");
}

// The TEST_P bodies run through this instantiation, once on SQLite and once on PostgreSQL, so both
// stores have to agree on places, replacement and deletion.
INSTANTIATE_TEST_SUITE_P(Scores, PlayerRequestTest,
                         ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const auto& info) { return backend_name(info.param); });

}  // namespace
}  // namespace velmora::testing
