/*
 * Checks that the local statistics count games under the right keys and lose no count across
 * restarts, failed writes and several runs at once. The first tests use a memory device that
 * outlives each LocalStatistics opened on it, so opening another one shows what was really stored,
 * and the device can be told to refuse commits or to change its entries during one. The file tests
 * repeat the main promises on a real SQLite file in a temporary data folder, including a forked
 * process and a locked database.
 */
#include "accounts/local_statistics.h"

#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <map>

#include <gtest/gtest.h>

#include "accounts/statistics_keys.h"
#include "platform/store/memory_backend.h"
#include "sqlite/sqlite_database.h"
#include "tests/store/temp_folder.h"
#include "tests/support/data_home.h"

namespace velmora::accounts {
namespace {

using platform::StoreValue;

// Every counter's value, by key.
std::map<std::string, std::uint32_t> all_counts(const LocalStatistics& stats) {
  std::map<std::string, std::uint32_t> counts;
  for (const auto& key : statistics_keys()) {
    // Counters are the keys with an integer default; the flag recuerdofb and the text idApple are
    // left out, as count does not apply to them.
    if (std::holds_alternative<std::int64_t>(key.default_value)) {
      counts[std::string(key.name)] = stats.count(key.name);
    }
  }
  return counts;
}

class LocalStatisticsTest : public ::testing::Test {
 protected:
  // The device plays the part of the disk: it stays while LocalStatistics objects come and go, so
  // reopen() behaves like a new start of the app on the same data.
  std::shared_ptr<platform::MemoryDevice> device = std::make_shared<platform::MemoryDevice>();
  LocalStatistics reopen() { return LocalStatistics(platform::make_memory_store(device)); }
};

TEST_F(LocalStatisticsTest, AFirstRunGivesEveryKeyItsDefaultWithoutFlushing) {
  auto stats = reopen();
  EXPECT_EQ(statistics_keys().size(), 12u);
  for (const auto& key : statistics_keys()) {
    EXPECT_EQ(stats.memoria().read(key.name), key.default_value) << key.name;
  }
  for (const auto& [key, n] : all_counts(stats)) EXPECT_EQ(n, 0u) << key;
  EXPECT_TRUE(stats.recuerdofb());
  EXPECT_EQ(stats.idApple(), "");
  // Reading the defaults must not write anything. The first count then stores all 12 keys in one
  // flush, not just the one that changed: ten counters, the flag and the identifier.
  EXPECT_TRUE(device->entries.empty());
  // The defaults reach the device with the next flush.
  stats.count_started("facil", "facil");
  EXPECT_EQ(device->entries.size(), 12u);
}

TEST_F(LocalStatisticsTest, EachKindMovesOnlyItsOwnCounters) {
  struct Case {
    const char* dificultad;
    const char* tipounjugador;
    const char* jugadas;
    const char* ganadas;
  };
  const std::vector<Case> cases = {
      {"facil", "facil", "partidasjugadasind2jfacil", "ganadasind2jfacil"},
      {"facil", "dificil", "partidasjugadasind2j", "ganadasind2j"},
      {"medio", "facil", "partidasjugadasind4jfacil", "ganadasind4jfacil"},
      {"medio", "dificil", "partidasjugadasind4j", "ganadasind4j"},
      {"medio", "otro", "partidasjugadasind4j", "ganadasind4j"},
      {"multi", "facil", "partidasjugadasmult", "ganadasmult"},
      {"multi", "dificil", "partidasjugadasmult", "ganadasmult"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dificultad) + "/" + c.tipounjugador);
    auto stats = reopen();
    // The device is shared by all the cases, so the expected values start from what earlier cases
    // left. medio/dificil leaves 2 started and 1 won; medio/otro uses the same two keys and must
    // end at 4 and 2. Comparing the whole map also catches a change to a counter of another kind.
    auto expected = all_counts(stats);
    ASSERT_TRUE(stats.count_started(c.dificultad, c.tipounjugador));
    ASSERT_TRUE(stats.count_started(c.dificultad, c.tipounjugador));
    ASSERT_TRUE(stats.count_won(c.dificultad, c.tipounjugador));
    expected[c.jugadas] += 2;
    expected[c.ganadas] += 1;
    EXPECT_EQ(all_counts(stats), expected);
    EXPECT_EQ(stats.started(c.dificultad, c.tipounjugador), expected[c.jugadas]);
    EXPECT_EQ(stats.won(c.dificultad, c.tipounjugador), expected[c.ganadas]);
    // Already on the device: a new run reads the same.
    EXPECT_EQ(all_counts(reopen()), expected);
  }
}

TEST_F(LocalStatisticsTest, AnUnknownKindCountsNothing) {
  auto stats = reopen();
  const auto before = all_counts(stats);
  // The first argument alone makes these kinds unknown: "dificil" is accepted as the second
  // argument elsewhere but is no kind when it comes first. Counting reports false, and reading
  // gives 0 instead of failing.
  EXPECT_FALSE(stats.count_started("", "facil"));
  EXPECT_FALSE(stats.count_won("dificil", "facil"));
  EXPECT_EQ(stats.started("tutorial", "facil"), 0u);
  EXPECT_EQ(all_counts(stats), before);
}

TEST_F(LocalStatisticsTest, BadStoredValuesAreReplacedByTheirDefaults) {
  // Each of the first five entries breaks its key in its own way: text for a counter, a negative
  // count, a count beyond 32 bits, a number for the flag, and a flag for the text. The last entry
  // is valid and must keep its 8, so replacement works key by key and does not reset the whole
  // store.
  device->entries = {
      {"ganadasind2j", std::string("12")},
      {"ganadasind4j", std::int64_t{-3}},
      {"ganadasmult", std::int64_t{std::int64_t{1} << 40}},
      {"recuerdofb", std::int64_t{0}},
      {"idApple", false},
      {"partidasjugadasind2j", std::int64_t{8}},
  };
  auto stats = reopen();
  EXPECT_EQ(stats.count("ganadasind2j"), 0u);
  EXPECT_EQ(stats.count("ganadasind4j"), 0u);
  EXPECT_EQ(stats.count("ganadasmult"), 0u);
  EXPECT_TRUE(stats.recuerdofb());
  EXPECT_EQ(stats.idApple(), "");
  EXPECT_EQ(stats.count("partidasjugadasind2j"), 8u);
}

TEST_F(LocalStatisticsTest, ACounterStopsAtItsLargestValue) {
  constexpr std::int64_t kMax = std::numeric_limits<std::uint32_t>::max();
  // Starts one below the limit, at 4294967294. The first win reaches 4294967295; the second still
  // reports success but leaves the value there instead of wrapping to 0.
  device->entries = {{"ganadasind2jfacil", kMax - 1}};
  auto stats = reopen();
  ASSERT_TRUE(stats.count_won("facil", "facil"));
  ASSERT_TRUE(stats.count_won("facil", "facil"));
  EXPECT_EQ(stats.won("facil", "facil"), kMax);
}

// Two windows of the app open on the same store (launched twice): each game
// counts, whichever window plays it.
TEST_F(LocalStatisticsTest, TwoRunsOpenAtOnceLoseNoCount) {
  struct Case {
    const char* name;
    std::vector<int> games;  // the run that counts a started game, in order
  };
  const std::vector<Case> cases = {
      {"one each", {0, 1}},
      {"the second run twice", {1, 1, 0}},
      {"alternating", {0, 1, 0, 1, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device = std::make_shared<platform::MemoryDevice>();
    // Both runs open before either counts, so each starts with 0 in memory. A run that wrote back
    // its own total would erase the other's games: with {1, 1, 0} the last flush would store 1,
    // but 3 is expected.
    LocalStatistics runs[2] = {reopen(), reopen()};
    for (int run : c.games) ASSERT_TRUE(runs[run].count_started("facil", "dificil"));
    const auto n = static_cast<std::uint32_t>(c.games.size());
    EXPECT_EQ(reopen().started("facil", "dificil"), n);
    // Only the run that counted last is checked in memory; the other may not have seen the latest
    // games yet.
    EXPECT_EQ(runs[c.games.back()].started("facil", "dificil"), n);
    EXPECT_EQ(reopen().started("facil", "facil"), 0u);
  }
}

TEST_F(LocalStatisticsTest, TheFlagAndTheAppleIdentifierAreFlushedAtOnce) {
  auto stats = reopen();
  ASSERT_TRUE(stats.set_recuerdofb(false));
  ASSERT_TRUE(stats.set_idApple("001122.abc.3344"));
  // Read through new objects while stats is still open, so the values must have reached the device
  // from the setters themselves and not from closing.
  EXPECT_FALSE(reopen().recuerdofb());
  EXPECT_EQ(reopen().idApple(), "001122.abc.3344");
  ASSERT_TRUE(stats.set_idApple(""));
  EXPECT_EQ(reopen().idApple(), "");
}

TEST_F(LocalStatisticsTest, AFailedFlushIsReportedAndKeptForTheNextChange) {
  auto stats = reopen();
  device->fail_commits = true;
  // False means only that the flush failed: the count stays at 1 in memory, and the next
  // successful flush, made here for a win, stores both changes.
  EXPECT_FALSE(stats.count_started("facil", "facil"));
  EXPECT_EQ(stats.started("facil", "facil"), 1u);
  device->fail_commits = false;
  EXPECT_TRUE(stats.count_won("facil", "facil"));
  auto again = reopen();
  EXPECT_EQ(again.started("facil", "facil"), 1u);
  EXPECT_EQ(again.won("facil", "facil"), 1u);
}

// Another run of the app counting on the same device while this one commits,
// or between two commits of this one: every count of both survives.
TEST_F(LocalStatisticsTest, CountsOfAnotherRunAtCommitTimeOrAfterAFailedCommitAreKept) {
  const std::string key(counter_keys_for("facil", "dificil")->started);
  struct Case {
    const char* name;
    int during_each_commit;  // games the other run counts inside each of our commits
    bool first_commit_fails;
  };
  const std::vector<Case> cases = {
      {"the other run counts inside our commits", 1, false},
      {"our first commit fails, the other run counts meanwhile", 0, true},
      {"both", 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device = std::make_shared<platform::MemoryDevice>();
    auto mine = reopen();
    mine.on_warning([](const std::string&) {});
    int theirs = 0;
    // Changes the device's entries from inside a commit, as another run writing at that moment
    // would. theirs grows with each game added, so the expected total follows however many commits
    // take place.
    device->during_commit = [&](platform::StoreEntries& entries) {
      for (int i = 0; i < c.during_each_commit; ++i, ++theirs) {
        entries[key] = platform::added_value(entries.count(key) ? std::optional(entries[key]) : std::nullopt, {1, 100});
      }
    };
    device->fail_commits = c.first_commit_fails;
    EXPECT_EQ(mine.count_started("facil", "dificil"), !c.first_commit_fails);
    device->fail_commits = false;
    auto other = reopen();
    ASSERT_TRUE(other.count_started("facil", "dificil"));
    // This game was counted through other and not by the hook, so it is added by hand. In the case
    // with only a failed first commit, theirs is then 1; mine holds one unsaved game, adds a
    // second and stores both, which makes 3.
    ++theirs;
    ASSERT_TRUE(mine.count_started("facil", "dificil"));
    const auto expected = static_cast<std::uint32_t>(2 + theirs);
    // The hook is removed once the expected total is fixed, so that a later commit cannot add
    // games to it.
    device->during_commit = nullptr;
    EXPECT_EQ(reopen().started("facil", "dificil"), expected);
    EXPECT_EQ(mine.started("facil", "dificil"), expected);
  }
}

// A run of failures is logged once, with the reason, and its end once; the
// counts wait in memory and reach the device with the first flush that
// works, at the latest when the statistics are closed.
TEST_F(LocalStatisticsTest, FailedFlushesAreLoggedOnceAndRetriedUntilStored) {
  // Declared outside the block because the warning handler refers to it and stats may still log
  // while it closes.
  std::vector<std::string> log;
  {
    auto stats = reopen();
    stats.on_warning([&log](const std::string& line) { log.push_back(line); });
    device->fail_commits = true;
    EXPECT_FALSE(stats.count_started("medio", "facil"));
    EXPECT_FALSE(stats.count_won("medio", "facil"));
    EXPECT_FALSE(stats.count_started("medio", "facil"));
    EXPECT_EQ(stats.started("medio", "facil"), 2u);
    // Three failures in a row give a single line. Storing the flag then succeeds, carries the
    // waiting counts with it and adds the second line; a failure after that starts a new run and
    // logs a third.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("the memory device refuses every commit"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("kept and retried"), std::string::npos) << log[0];
    device->fail_commits = false;
    EXPECT_TRUE(stats.set_recuerdofb(false));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "statistics: stored again, nothing was lost");
    device->fail_commits = true;
    EXPECT_FALSE(stats.count_won("medio", "facil"));
    EXPECT_EQ(log.size(), 3u);
    // Commits work again just before stats goes out of scope, so the last win has only the closing
    // flush to reach the device. That makes 2 won, one from each run of failures.
    device->fail_commits = false;
  }
  auto again = reopen();
  EXPECT_EQ(again.started("medio", "facil"), 2u);
  EXPECT_EQ(again.won("medio", "facil"), 2u);
  EXPECT_FALSE(again.recuerdofb());
}

// The real file in the XDG data folder, across runs of the app and a kill.
TEST(LocalStatisticsFile, CountsSurviveARestartAndAKillRightAfterTheChange) {
  testing::TempFolder temp;
  const auto env = testing::data_home_at((temp.path() / "xdg").string());
  std::string error;
  {
    auto stats = LocalStatistics::open(error, env);
    ASSERT_EQ(error, "");
    stats.count_started("medio", "dificil");
  }
  // The parent's statistics were closed by the block above, since an open SQLite connection must
  // not be carried across a fork.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string child_error;
    auto stats = LocalStatistics::open(child_error, env);
    stats.count_started("medio", "dificil");
    stats.count_won("medio", "dificil");
    // _exit ends the child without running destructors, so nothing can be saved on closing: the
    // counts must already be in the file when each call returns. Status 3 tells the parent that
    // opening failed.
    _exit(child_error.empty() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  auto stats = LocalStatistics::open(error, env);
  ASSERT_EQ(error, "");
  EXPECT_TRUE(std::filesystem::exists(temp.path() / "xdg" / "velmora-escoba" / "zovori250.sqlite"));
  // One game from the parent before the fork and one from the child make 2; the win is the child's
  // alone.
  EXPECT_EQ(stats.started("medio", "dificil"), 2u);
  EXPECT_EQ(stats.won("medio", "dificil"), 1u);
  EXPECT_EQ(stats.started("medio", "facil"), 0u);
}

// Two windows of the app on the real file: the first run of both at once.
TEST(LocalStatisticsFile, TwoRunsOnTheSameFileBothCount) {
  testing::TempFolder temp;
  const auto env = testing::data_home_at((temp.path() / "xdg").string());
  std::string error;
  auto first = LocalStatistics::open(error, env);
  ASSERT_EQ(error, "");
  // Both stay open on one file and take turns writing. The two games of first and the one of
  // second must add up to 3, although first did its second count after the other had written.
  auto second = LocalStatistics::open(error, env);
  ASSERT_EQ(error, "");
  ASSERT_TRUE(first.count_started("facil", "facil"));
  ASSERT_TRUE(second.count_started("facil", "facil"));
  ASSERT_TRUE(second.count_won("facil", "facil"));
  ASSERT_TRUE(first.count_started("facil", "facil"));
  auto again = LocalStatistics::open(error, env);
  EXPECT_EQ(again.started("facil", "facil"), 3u);
  EXPECT_EQ(again.won("facil", "facil"), 1u);
  EXPECT_TRUE(again.recuerdofb());
}

}  // namespace
}  // namespace velmora::accounts

namespace velmora::accounts {
namespace {

// The real file locked by another process's write, then free again; and a
// data folder reached through a symbolic link.
TEST(LocalStatisticsFile, ALockedFileDelaysTheCountsWithoutLosingThem) {
  testing::TempFolder temp;
  std::filesystem::create_directories(temp.path() / "real");
  // The app is pointed at the link while the test looks for the file under the real folder, which
  // shows that the data is written through the link.
  std::filesystem::create_directory_symlink(temp.path() / "real", temp.path() / "linked");
  const auto env = testing::data_home_at((temp.path() / "linked").string());
  std::string error;
  auto stats = LocalStatistics::open(error, env);
  ASSERT_EQ(error, "");
  std::vector<std::string> log;
  stats.on_warning([&log](const std::string& line) { log.push_back(line); });
  const auto file = temp.path() / "real" / "velmora-escoba" / "zovori250.sqlite";
  ASSERT_TRUE(std::filesystem::exists(file));
  auto other = sqlite::SqliteDatabase::open(file, error);
  // A second connection holds an exclusive transaction, so the statistics cannot write until it is
  // rolled back. Both counts report false meanwhile, but the two failures are logged once.
  ASSERT_TRUE(other.execute("BEGIN EXCLUSIVE"));
  EXPECT_FALSE(stats.count_started("facil", "facil"));
  EXPECT_FALSE(stats.count_won("facil", "facil"));
  EXPECT_EQ(log.size(), 1u);
  ASSERT_TRUE(other.execute("ROLLBACK"));
  // The first count after the lock is gone also stores the two that waited, giving 2 started and 1
  // won in the file while stats is still open.
  EXPECT_TRUE(stats.count_started("facil", "facil"));
  auto again = LocalStatistics::open(error, env);
  EXPECT_EQ(again.started("facil", "facil"), 2u);
  EXPECT_EQ(again.won("facil", "facil"), 1u);
}

}  // namespace
}  // namespace velmora::accounts
