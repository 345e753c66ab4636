// The game server's outbox on its SQLite file: a game's report is kept once,
// the earliest next attempt comes first, and what is left outlives the
// process (the file opened again); a file that is not a database is refused.

#include <gtest/gtest.h>

#include <fstream>

#include "server/game/net/sqlite_result_outbox.h"
#include "tests/store/temp_folder.h"

namespace velmora::testing {
namespace {

using server::game::PendingResult;
using server::game::SqliteResultOutbox;

TEST(SqliteResultOutbox, KeepsEachGameOnceInTheOrderOfItsNextAttemptAcrossReopening) {
  TempFolder folder;
  const auto file = folder.path() / "outbox.sqlite";
  std::string error;
  {
    auto outbox = SqliteResultOutbox::open(file, error);
    ASSERT_TRUE(outbox) << error;
    EXPECT_FALSE(outbox->next());
    ASSERT_TRUE(outbox->add({"g1", "game=g1", 1000, 0, 1000}, error));
    ASSERT_TRUE(outbox->add({"g2", "game=g2", 2000, 0, 2000}, error));
    ASSERT_TRUE(outbox->add({"g1", "game=g1&other=1", 3000, 0, 3000}, error));  // the first stays
    EXPECT_EQ(outbox->next()->game_id, "g1");
    ASSERT_TRUE(outbox->retry_later("g1", 1, 5000));
    EXPECT_EQ(outbox->next()->game_id, "g2");
    EXPECT_EQ(outbox->depth().pending, 2);
    EXPECT_EQ(outbox->depth().oldest_created_ms, 1000);
  }
  auto again = SqliteResultOutbox::open(file, error);
  ASSERT_TRUE(again) << error;
  ASSERT_TRUE(again->remove("g2"));
  const auto left = again->next();
  ASSERT_TRUE(left);
  EXPECT_EQ(left->game_id, "g1");
  EXPECT_EQ(left->form, "game=g1");
  EXPECT_EQ(left->attempts, 1);
  EXPECT_EQ(left->next_attempt_ms, 5000);
  ASSERT_TRUE(again->remove("g1"));
  EXPECT_EQ(again->depth().pending, 0);
  EXPECT_EQ(again->depth().oldest_created_ms, 0);
}

TEST(SqliteResultOutbox, AFileThatIsNotADatabaseIsRefused) {
  TempFolder folder;
  const auto file = folder.path() / "outbox.sqlite";
  std::ofstream(file) << "not a database, not at all, but long enough to be read as a header of one";
  std::string error;
  EXPECT_FALSE(SqliteResultOutbox::open(file, error));
  EXPECT_NE(error.find("outbox.sqlite"), std::string::npos) << error;
}

}  // namespace
}  // namespace velmora::testing
