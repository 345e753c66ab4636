/*
 * Checks that values put in a store backed by an SQLite file outlive the store object, a killed
 * process, a locked database and damaged rows. The tests share a fixture whose open() builds
 * another store on the same file, so a value read through a second open() must have come from
 * disk. Some tests also open the file directly through SqliteDatabase, to hold a lock or plant
 * rows the store would not write itself. The folder tests look at permissions and links on the
 * real file system.
 */
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "platform/store/open_store.h"
#include "platform/store/sqlite_backend.h"
#include "tests/store/temp_folder.h"

namespace velmora::platform {
namespace {

class SqliteStoreTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  // A level below the temporary folder, so it does not exist until a test or the first open()
  // creates it.
  std::filesystem::path folder() const { return temp.path() / "data"; }
  OpenedStore open() { return open_store_in(folder(), "zovori250"); }

  // Runs `change` in a child process that then dies without closing anything.
  void in_killed_child(const std::function<void(KeyValueStore&)>& change) {
    // The callers hold no store open here, because an SQLite connection must not be carried across
    // a fork.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      auto opened = open();
      change(*opened.store);
      // _exit runs no destructors, so the store gets no chance to write or close on its way out.
      // Status 3 tells the parent that opening failed.
      _exit(opened.error.empty() ? 0 : 3);
    }
    int status = 0;
    // Waiting here also orders the children: the second one opens the file only after the first is
    // gone.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
  }
};

TEST_F(SqliteStoreTest, ValuesSurviveAReopenOfTheFile) {
  const std::vector<std::pair<std::string, StoreValue>> cases = {
      {"partidasjugadasind2j", std::int64_t{42}},
      {"recuerdofb", false},
      {"idApple", std::string("001234.abcdef.0987")},
      {"quote", std::string("it's \"quoted\"'); DROP TABLE entries; --")},
      {"accents", std::string("Partida ganada, año 2026: ñ á")},
      {"weird key '; --", std::int64_t{-1}},
  };
  {
    // The inner scope destroys this store before the file is opened again.
    auto opened = open();
    ASSERT_EQ(opened.error, "");
    EXPECT_EQ(opened.file, folder() / "zovori250.sqlite");
    for (const auto& [key, value] : cases) opened.store->write(key, value);
    ASSERT_TRUE(opened.store->flush());
  }
  auto again = open();
  ASSERT_EQ(again.error, "");
  for (const auto& [key, value] : cases) EXPECT_EQ(again.store->read(key), value) << key;
}

TEST_F(SqliteStoreTest, AChangeFlushedRightBeforeACrashIsKept) {
  in_killed_child([](KeyValueStore& store) {
    store.write("ganadasind2j", std::int64_t{1});
    store.flush();
  });
  in_killed_child([](KeyValueStore& store) {
    store.write("ganadasind2j", std::int64_t{2});
    store.flush();
    store.write("ganadasind2j", std::int64_t{3});  // never flushed
  });
  // 2 shows both halves: the second child's flush replaced the 1, and the unflushed 3 died with
  // the process.
  EXPECT_EQ(open().store->read("ganadasind2j"), StoreValue(std::int64_t{2}));
}

TEST_F(SqliteStoreTest, AFlushBlockedByAnotherWriterFailsAndIsRetried) {
  auto opened = open();
  ASSERT_EQ(opened.error, "");
  std::string error;
  auto db = sqlite::SqliteDatabase::open(opened.file, error);
  // An exclusive transaction on a second connection keeps the store from writing until the
  // ROLLBACK.
  ASSERT_TRUE(db.execute("BEGIN EXCLUSIVE"));
  opened.store->write("ganadasmult", std::int64_t{9});
  EXPECT_FALSE(opened.store->flush());
  EXPECT_EQ(opened.store->pending(), 1u);
  ASSERT_TRUE(db.execute("ROLLBACK"));
  // Nothing is written again before this flush, so the 9 can only come from the change kept
  // pending.
  EXPECT_TRUE(opened.store->flush());
  EXPECT_EQ(open().store->read("ganadasmult"), StoreValue(std::int64_t{9}));
}

TEST_F(SqliteStoreTest, DamagedRowsAreSkippedAndTheRestIsRead) {
  {
    auto opened = open();
    opened.store->write("good", std::int64_t{4});
    ASSERT_TRUE(opened.store->flush());
  }
  std::string error;
  auto db = sqlite::SqliteDatabase::open(folder() / "zovori250.sqlite", error);
  // SQLite accepts a value of another type in an ordinary column, so these mismatched rows go in;
  // each key names what is wrong with its row.
  ASSERT_TRUE(db.execute("INSERT INTO entries VALUES ('number as text', 0, 'x'),"
                         " ('unknown kind', 9, 1), ('text as number', 2, 5)"));
  auto again = open();
  EXPECT_EQ(again.store->read("good"), StoreValue(std::int64_t{4}));
  for (const char* key : {"number as text", "unknown kind", "text as number"}) {
    EXPECT_FALSE(again.store->read(key).has_value()) << key;
  }
}

TEST_F(SqliteStoreTest, AFileThatIsNotADatabaseGivesAWorkingStoreInMemory) {
  std::filesystem::create_directories(folder());
  // The temporary stream closes at the end of this statement, so the text is on disk before open()
  // reads it.
  std::ofstream(folder() / "zovori250.sqlite") << "this is not a database, just text\n";
  auto opened = open();
  EXPECT_NE(opened.error, "");
  // An empty path beside a non-empty error marks the fallback; the store itself must still write,
  // flush and read.
  EXPECT_TRUE(opened.file.empty());
  opened.store->write("a", true);
  EXPECT_TRUE(opened.store->flush());
  EXPECT_EQ(opened.store->read("a"), StoreValue(true));
}

TEST_F(SqliteStoreTest, TheDataFolderIsCreatedForItsOwnerOnly) {
  ASSERT_EQ(open().error, "");
  // The mask drops the set-id and sticky bits, leaving only the rwx bits to compare with 0700.
  const auto perms = std::filesystem::status(folder()).permissions();
  EXPECT_EQ(perms & std::filesystem::perms::all, std::filesystem::perms::owner_all);
}

// A folder that was already there keeps the permissions its owner gave it.
TEST_F(SqliteStoreTest, AFolderThatWasAlreadyThereKeepsItsPermissions) {
  std::filesystem::create_directories(folder());
  const auto given = std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                     std::filesystem::perms::others_exec;
  // Set explicitly, since the umask may have narrowed what create_directories gave. The bits add
  // up to 0755, which differs from the 0700 of a folder the store creates.
  std::filesystem::permissions(folder(), given, std::filesystem::perm_options::replace);
  ASSERT_EQ(open().error, "");
  EXPECT_EQ(std::filesystem::status(folder()).permissions() & std::filesystem::perms::all, given);
}

// Links anywhere in the data path are followed to the real file.
TEST_F(SqliteStoreTest, LinksInTheDataPathLeadToTheSameFile) {
  std::filesystem::create_directories(temp.path() / "real" / "inner");
  std::filesystem::create_directory_symlink(temp.path() / "real", temp.path() / "link");
  const auto through_link = temp.path() / "link" / "inner";
  {
    auto opened = open_store_in(through_link, "zovori250");
    ASSERT_EQ(opened.error, "");
    opened.store->write("n", std::int64_t{3});
    ASSERT_TRUE(opened.store->flush());
  }
  // The store is closed by now. With the file moved and a link left in its place, the path crosses
  // two links: one for a folder, one for the file.
  std::filesystem::rename(temp.path() / "real" / "inner" / "zovori250.sqlite", temp.path() / "real" / "moved.sqlite");
  std::filesystem::create_symlink(temp.path() / "real" / "moved.sqlite", temp.path() / "real" / "inner" / "zovori250.sqlite");
  auto again = open_store_in(through_link, "zovori250");
  ASSERT_EQ(again.error, "");
  EXPECT_EQ(again.store->read("n"), StoreValue(std::int64_t{3}));
}

// Additions read their base inside the write transaction: two stores on the
// same file adding in turns lose nothing, and a failed commit adds nothing.
TEST_F(SqliteStoreTest, AdditionsOfTwoStoresOnOneFileAllCount) {
  auto first = open();
  auto second = open();
  ASSERT_EQ(second.error, "");
  // Each round adds 1 and then 2, so the file ends at 9, while the first store last saw 7 at its
  // own third flush.
  for (int i = 0; i < 3; ++i) {
    first.store->add("n", 1, 1000);
    ASSERT_TRUE(first.store->flush());
    second.store->add("n", 2, 1000);
    ASSERT_TRUE(second.store->flush());
  }
  std::string error;
  auto db = sqlite::SqliteDatabase::open(first.file, error);
  ASSERT_TRUE(db.execute("BEGIN EXCLUSIVE"));
  first.store->add("n", 1, 1000);
  EXPECT_FALSE(first.store->flush());
  ASSERT_TRUE(db.execute("ROLLBACK"));
  EXPECT_EQ(first.store->read("n"), StoreValue(std::int64_t{8}));  // the 7 it knew, plus its pending 1
  second.store->add("n", 5, 11);
  ASSERT_TRUE(second.store->flush());
  EXPECT_EQ(second.store->read("n"), StoreValue(std::int64_t{11}));  // 9 + 5 stops at 11
  ASSERT_TRUE(first.store->flush());
  // The retry adds its pending 1 to the 11 now in the file, giving 12; building on its remembered
  // 7 would give 8 and lose the other store's additions. The limit of 11 belonged to the other
  // store's call, and this one allows 1000.
  EXPECT_EQ(first.store->read("n"), StoreValue(std::int64_t{12}));
  EXPECT_EQ(open().store->read("n"), StoreValue(std::int64_t{12}));
}

}  // namespace
}  // namespace velmora::platform
