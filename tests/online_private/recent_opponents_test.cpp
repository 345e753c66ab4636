// The recent opponents in the local store: newest first, once each, at
// most twenty, one list per signed-in player, kept across runs in the
// store's SQLite file beside the statistics, and a damaged value read as
// an empty list or with its bad entries left out.

#include "platform/store/recent_opponents.h"

#include <gtest/gtest.h>

#include "platform/store/memory_backend.h"
#include "platform/store/open_store.h"
#include "tests/store/temp_folder.h"

namespace velmora::platform {
namespace {

std::vector<std::string> ids(const std::vector<RecentOpponent>& list) {
  std::vector<std::string> out;
  for (const auto& o : list) out.push_back(o.id);
  return out;
}

class RecentOpponentsTest : public ::testing::Test {
 protected:
  std::shared_ptr<MemoryDevice> device = std::make_shared<MemoryDevice>();
  std::unique_ptr<KeyValueStore> store = make_memory_store(device);
};

TEST_F(RecentOpponentsTest, NewestFirstOnceEachAndBounded) {
  RecentOpponents rivales(*store, "g-ana");
  EXPECT_TRUE(rivales.list().empty());
  EXPECT_TRUE(rivales.add({"g-bea", "Bea", "https://example.org/b.png"}));
  EXPECT_TRUE(rivales.add({"g-carlos", "Carlos", ""}));
  // Played again, under a new name: first, with what it is now.
  EXPECT_TRUE(rivales.add({"g-bea", "Beatriz", "yo"}));
  const auto list = rivales.list();
  ASSERT_EQ(ids(list), (std::vector<std::string>{"g-bea", "g-carlos"}));
  EXPECT_EQ(list[0], (RecentOpponent{"g-bea", "Beatriz", "yo"}));
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(rivales.add({"g-" + std::to_string(i), "J" + std::to_string(i), ""}));
  const auto full = rivales.list();
  ASSERT_EQ(full.size(), RecentOpponents::kMaxOpponents);
  EXPECT_EQ(full.front().id, "g-29");
  EXPECT_EQ(full.back().id, "g-10");
  EXPECT_GE(device->commits, 33);  // every change flushed at once
}

TEST_F(RecentOpponentsTest, NotTheOwnerNorAnEmptyOrOversizedEntry) {
  RecentOpponents rivales(*store, "g-ana");
  const RecentOpponent refused[] = {
      {"g-ana", "Ana", ""},
      {"", "Nadie", ""},
      {std::string(RecentOpponents::kMaxIdBytes + 1, 'x'), "Largo", ""},
      {"g-x", std::string(RecentOpponents::kMaxNameBytes + 1, 'n'), ""},
      {"g-y", "Y", std::string(RecentOpponents::kMaxPhotoBytes + 1, 'p')},
  };
  for (const auto& o : refused) EXPECT_FALSE(rivales.add(o)) << o.id.substr(0, 8);
  EXPECT_TRUE(rivales.list().empty());
}

TEST_F(RecentOpponentsTest, EachSignedInPlayerHasItsOwnList) {
  RecentOpponents ana(*store, "g-ana"), bea(*store, "g-bea");
  ASSERT_TRUE(ana.add({"g-bea", "Bea", ""}));
  ASSERT_TRUE(bea.add({"g-ana", "Ana", ""}));
  EXPECT_EQ(ids(ana.list()), (std::vector<std::string>{"g-bea"}));
  EXPECT_EQ(ids(bea.list()), (std::vector<std::string>{"g-ana"}));
}

TEST_F(RecentOpponentsTest, ADamagedValueReadsAsWhatCanBeRead) {
  RecentOpponents rivales(*store, "g-ana");
  const std::pair<StoreValue, std::vector<std::string>> cases[] = {
      {std::int64_t{7}, {}},
      {std::string("not json ["), {}},
      {std::string("{\"id\": \"g-bea\"}"), {}},
      {std::string(R"([{"id": "g-bea", "name": "Bea"}, 5, {"name": "sin id"}, {"id": 3},
                      {"id": "g-bea", "name": "otra vez"}, {"id": "g-carlos", "photo": ["x"]}])"),
       {"g-bea", "g-carlos"}},
  };
  for (const auto& [value, expected] : cases) {
    store->write(rivales.key(), value);
    EXPECT_EQ(ids(rivales.list()), expected);
  }
  // The next opponent goes in front of what could be read.
  ASSERT_TRUE(rivales.add({"g-dora", "Dora", ""}));
  EXPECT_EQ(ids(rivales.list()), (std::vector<std::string>{"g-dora", "g-bea", "g-carlos"}));
}

TEST(RecentOpponentsFile, KeptAcrossRunsAndSharedWithAnotherWindow) {
  velmora::testing::TempFolder folder;
  auto first = open_store_in(folder.path(), "zovori250");
  auto second = open_store_in(folder.path(), "zovori250");
  ASSERT_EQ(first.error, "");
  ASSERT_EQ(second.error, "");
  RecentOpponents a(*first.store, "g-ana"), b(*second.store, "g-ana");
  ASSERT_TRUE(a.add({"g-bea", "Bea", ""}));
  ASSERT_TRUE(b.add({"g-carlos", "Carlos", "ñandú \xff"}));  // a name from another player, not UTF-8
  EXPECT_EQ(ids(a.list()), (std::vector<std::string>{"g-carlos", "g-bea"}));
  first.store.reset();
  second.store.reset();
  auto again = open_store_in(folder.path(), "zovori250");
  const auto list = RecentOpponents(*again.store, "g-ana").list();
  ASSERT_EQ(ids(list), (std::vector<std::string>{"g-carlos", "g-bea"}));
  EXPECT_EQ(list[0].photo.substr(0, 7), "ñandú");
}

}  // namespace
}  // namespace velmora::platform
