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

}  // namespace
}  // namespace velmora::platform
