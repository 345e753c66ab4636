// An installed copy takes the data folder beside its binary; anything else
// (a build, a copy whose data folder is gone or holds no library) takes the
// source tree's assets.
#include "platform/display/asset_location.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/store/temp_folder.h"

namespace velmora::platform {
namespace {

TEST(AssetLocation, TheInstalledDataFolderWinsOnlyWhenItHoldsALibrary) {
  testing::TempFolder temp;
  const auto prefix = temp.path() / "prefix";
  std::filesystem::create_directories(prefix / "bin");
  std::filesystem::create_directories(prefix / "share" / "velmora-escoba" / "library");
  // This folder exists but has no library inside, so its case turns on the library check. The
  // "missing" folder of a later case is not created at all.
  std::filesystem::create_directories(prefix / "share" / "empty");
  const std::filesystem::path source = "/src/assets";
  struct Case {
    const char* name;
    std::optional<std::filesystem::path> binary;
    // Relative to the folder holding the binary, not to the binary itself: prefix/bin/velmora with
    // ../share/velmora-escoba must give prefix/share/velmora-escoba. Paths compare by their text,
    // so a result still spelled with bin/.. in it would fail.
    std::filesystem::path from_binary;
    std::filesystem::path expected;
  };
  const std::vector<Case> cases = {
      {"installed", prefix / "bin" / "velmora", "../share/velmora-escoba", prefix / "share" / "velmora-escoba"},
      {"a data folder without a library", prefix / "bin" / "velmora", "../share/empty", source},
      {"no data folder", prefix / "bin" / "velmora", "../share/missing", source},
      {"binary unknown", std::nullopt, "../share/velmora-escoba", source},
  };
  for (const Case& c : cases) EXPECT_EQ(find_asset_root(c.binary, c.from_binary, source), c.expected) << c.name;
}

TEST(AssetLocation, MissingFilesAreNamedWithTheirFolder) {
  testing::TempFolder temp;
  const auto root = temp.path() / "assets";
  const auto file = [&root](const char* name) {
    // An ofstream does not create folders, and without the parent the write would fail silently.
    std::filesystem::create_directories((root / name).parent_path());
    std::ofstream(root / name) << "{}";
  };
  EXPECT_EQ(missing_assets(root), "the game's files are missing: " + (root / "library").string() + " is not there or is empty");
  file("library/cards.json");
  file("ui/menu.svg");
  file("cards/1.svg");
  // The library now holds cards.json, so it no longer counts as empty. pantalla1.json is absent
  // here too, yet the message names loader.json alone.
  EXPECT_EQ(missing_assets(root), "the game's files are missing: no " + (root / "library" / "loader.json").string());
  file("library/loader.json");
  file("library/pantalla1.json");
  EXPECT_EQ(missing_assets(root), "");
  EXPECT_EQ(missing_assets(VELMORA_TEST_ASSETS), "") << "the source tree's own assets";
}

TEST(AssetLocation, TheRunningBinaryIsThisTest) {
  const auto self = running_binary_path();
  ASSERT_TRUE(self.has_value());
  // Ties the test to the name of its executable: building it under another name fails here.
  EXPECT_EQ(self->filename(), "platform_tests");
}

}  // namespace
}  // namespace velmora::platform
