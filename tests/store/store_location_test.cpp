/*
 * Checks how the data folder is derived from environment variables, which store names are
 * accepted, and what opening the app's store gives when either is unusable. The environment is
 * passed in as a lookup function built from a map, so the process's real variables play no part.
 * Unusable input still has to yield a working store object, with the reason in its error text.
 */
#include "platform/store/store_location.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/store/open_store.h"

namespace velmora::platform {
namespace {

// The lambda owns the map, so the lookup may outlive the call. A variable set to "" comes back as
// an empty string, distinct from nullopt for an unset one.
EnvironmentLookup table(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(AppDataFolder, FollowsTheXdgRules) {
  struct Case {
    std::map<std::string, std::string> env;
    std::optional<std::string> folder;
  };
  // An empty or relative XDG_DATA_HOME counts as unset and falls back to HOME; a relative HOME
  // leaves no folder at all.
  const std::vector<Case> cases = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/ana"}}, "/data/velmora-escoba"},
      {{{"HOME", "/home/ana"}}, "/home/ana/.local/share/velmora-escoba"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/ana"}}, "/home/ana/.local/share/velmora-escoba"},
      {{{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/ana"}},
       "/home/ana/.local/share/velmora-escoba"},
      {{{"XDG_DATA_HOME", "/data"}}, "/data/velmora-escoba"},
      {{{"HOME", "not/absolute"}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    auto folder = app_data_folder(table(c.env));
    EXPECT_EQ(folder ? std::optional<std::string>(folder->string()) : std::nullopt, c.folder);
  }
}

TEST(StoreName, OnlyShortPlainNamesAreAccepted) {
  // The length limit is tested on both sides: 64 characters pass and 65 fail.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"zovori250", true}, {"a", true},           {"store_1-b", true},
      {"", false},         {"../zovori250", false}, {"a/b", false},
      {"Zovori", false},   {"a b", false},        {std::string(65, 'a'), false},
      {std::string(64, 'a'), true},
  };
  for (const auto& [name, valid] : cases) EXPECT_EQ(is_valid_store_name(name), valid) << name;
}

TEST(OpenAppStore, WithoutADataFolderOrWithABadNameTheStoreIsInMemory) {
  auto no_folder = open_app_store("zovori250", table({}));
  EXPECT_NE(no_folder.error, "");
  ASSERT_NE(no_folder.store, nullptr);
  // The folder variable is valid here, so the error can only come from the name, whose "../" would
  // lead out of the data folder.
  auto bad_name = open_app_store("../x", table({{"XDG_DATA_HOME", "/nonexistent-velmora"}}));
  EXPECT_EQ(bad_name.error, "invalid store name");
  EXPECT_TRUE(bad_name.file.empty());
}

}  // namespace
}  // namespace velmora::platform
