#include "platform/store/key_value_store.h"

#include <gtest/gtest.h>

#include "platform/store/memory_backend.h"

namespace velmora::platform {
namespace {

class MemoryStoreTest : public ::testing::Test {
 protected:
  std::shared_ptr<MemoryDevice> device = std::make_shared<MemoryDevice>();
  std::unique_ptr<KeyValueStore> store = make_memory_store(device);
  std::unique_ptr<KeyValueStore> reopen() { return make_memory_store(device); }
};

TEST_F(MemoryStoreTest, EveryKindOfValueReadsBackBeforeAndAfterAReopen) {
  const std::vector<std::pair<std::string, StoreValue>> cases = {
      {"count", std::int64_t{7}},       {"zero", std::int64_t{0}},
      {"big", std::int64_t{4294967295}}, {"flag", true},
      {"off", false},                   {"text", std::string("000123.abc")},
      {"empty", std::string()},
  };
  for (const auto& [key, value] : cases) store->write(key, value);
  for (const auto& [key, value] : cases) EXPECT_EQ(store->read(key), value) << key;
  ASSERT_TRUE(store->flush());
  auto again = reopen();
  for (const auto& [key, value] : cases) EXPECT_EQ(again->read(key), value) << key;
  EXPECT_FALSE(again->read("missing").has_value());
}

TEST_F(MemoryStoreTest, OnlyFlushedChangesReachTheDevice) {
  store->write("a", std::int64_t{1});
  ASSERT_TRUE(store->flush());
  store->write("a", std::int64_t{2});
  store->write("b", true);
  // Dropped without a flush, as when the app is killed.
  store = reopen();
  EXPECT_EQ(store->read("a"), StoreValue(std::int64_t{1}));
  EXPECT_FALSE(store->read("b").has_value());
}

TEST_F(MemoryStoreTest, AFailedFlushKeepsTheChangesForTheNextOne) {
  store->write("a", std::int64_t{5});
  device->fail_commits = true;
  EXPECT_FALSE(store->flush());
  EXPECT_EQ(store->pending(), 1u);
  EXPECT_EQ(store->read("a"), StoreValue(std::int64_t{5}));
  device->fail_commits = false;
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(store->pending(), 0u);
  EXPECT_EQ(reopen()->read("a"), StoreValue(std::int64_t{5}));
}

TEST_F(MemoryStoreTest, AFlushWithNothingPendingWritesNothing) {
  EXPECT_TRUE(store->flush());
  store->write("a", false);
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(device->commits, 1);
}

// Two stores open on one device at once, as two runs of the app: a default
// never overwrites what the other stored, and a refreshed key reads the
// other's value unless this store has a change of its own pending.
TEST_F(MemoryStoreTest, AStoreOpenBesideAnotherKeepsWhatTheOtherStored) {
  struct Case {
    const char* name;
    bool as_default;  // this store's pending value is only a default
    bool refresh;     // the key is read again before the flush
    std::int64_t mine;
    std::int64_t on_device;  // what the device holds at the end
    std::int64_t read;       // what this store reads at the end
  };
  const std::vector<Case> cases = {
      {"a default yields at the flush", true, false, 0, 5, 5},
      {"a default yields to a refresh", true, true, 0, 5, 5},
      {"a change of its own wins", false, false, 9, 9, 9},
      {"a refresh keeps a pending change", false, true, 9, 9, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device = std::make_shared<MemoryDevice>();
    auto mine = make_memory_store(device);
    auto other = make_memory_store(device);
    if (c.as_default) {
      mine->write_default("n", std::int64_t{c.mine});
    } else {
      mine->write("n", std::int64_t{c.mine});
    }
    mine->write("own", true);
    other->write("n", std::int64_t{5});
    ASSERT_TRUE(other->flush());
    if (c.refresh) mine->refresh("n");
    ASSERT_TRUE(mine->flush());
    EXPECT_EQ(mine->read("n"), StoreValue(std::int64_t{c.read}));
    EXPECT_EQ(reopen()->read("n"), StoreValue(std::int64_t{c.on_device}));
    EXPECT_EQ(reopen()->read("own"), StoreValue(true));
  }
}

TEST_F(MemoryStoreTest, ADefaultOfAKeyNobodyStoredReachesTheDevice) {
  store->write_default("n", std::int64_t{0});
  store->refresh("n");
  EXPECT_EQ(store->pending(), 1u);
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(reopen()->read("n"), StoreValue(std::int64_t{0}));
}

}  // namespace
}  // namespace velmora::platform
