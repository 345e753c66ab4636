// The software centre's page of the game: it validates, it declares the
// online chat, and each screenshot it shows is a picture the menu or the
// table tool draws, kept in desktop/screenshots at the size the tool draws it.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Points into the source tree, so the tests read the page and pictures kept there.
const fs::path kDesktop = fs::path(VELMORA_SOURCE_DIR) / "desktop";

// A file that cannot be opened yields an empty string, so a missing page shows up as failed
// expectations in the callers.
std::string text_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> screenshot_names(const std::string& xml) {
  std::vector<std::string> names;
  // `[^<]*` keeps a match inside one image element; the group captures just the file name, in
  // lower-case letters, digits and hyphens.
  const std::regex image("<image>[^<]*/screenshots/([a-z0-9-]+\\.png)</image>");
  for (auto it = std::sregex_iterator(xml.begin(), xml.end(), image); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1]);
  return names;
}

// Width and height from a PNG's header.
std::pair<unsigned, unsigned> png_size(const fs::path& file) {
  const std::string bytes = text_of(file);
  // 24 bytes cover the 8-byte signature, the first chunk's length and type, and the two 4-byte
  // sizes. The signature's first byte is not text, so the comparison starts at 1.
  if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
  const auto be32 = [&](std::size_t at) {
    unsigned v = 0;
    // PNG integers are big-endian: 00 00 05 00 gives 1280. Without the cast, a signed char of 0x80
    // or more would sign-extend and spoil the higher bytes.
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

TEST(AppStream, ThePageValidatesAndDeclaresTheChat) {
  const fs::path page = kDesktop / "velmora.metainfo.xml";
  const std::string xml = text_of(page);
  EXPECT_NE(xml.find("<content_attribute id=\"social-chat\">intense</content_attribute>"), std::string::npos);
  // Needs at least three dotted parts: a.b.c matches, a.b does not.
  EXPECT_TRUE(std::regex_search(xml, std::regex("<id>[a-z0-9_]+(\\.[a-z0-9_]+){2,}</id>"))) << "a reverse-DNS id";
  for (const char* part : {"<url type=\"homepage\">", "<developer_name>", "<project_license>", "<launchable "})
    EXPECT_NE(xml.find(part), std::string::npos) << part;
  // Skips after the text checks, so those still run on a machine without the validator.
  if (std::system("command -v appstreamcli >/dev/null 2>&1") != 0) GTEST_SKIP() << "appstreamcli is not installed (Debian: appstream)";
  const std::string command = "appstreamcli validate --no-net --pedantic '" + page.string() + "' >/dev/null 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << "appstreamcli validate --no-net --pedantic " << page;
}

TEST(AppStream, EveryScreenshotIsOneThePictureToolsDraw) {
  const std::vector<std::string> names = screenshot_names(text_of(kDesktop / "velmora.metainfo.xml"));
  // Stops here on an empty list, which would let the loop below pass without checking anything.
  ASSERT_GE(names.size(), 3u);
  // A writable array, because mkdtemp replaces the X's in place; afterwards it holds the folder's
  // real path.
  char pattern[] = "/tmp/velmora-appstream-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::vector<fs::path> folders;
  for (const char* tool : {MENU_SHOTS_PATH, TABLE_SHOTS_PATH}) {
    // One subfolder per tool, named after its binary, keeps their pictures apart.
    folders.push_back(fs::path(pattern) / fs::path(tool).filename());
    const std::string command = std::string(tool) + " '" + folders.back().string() + "' >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << command;
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    fs::path drawn;
    for (const fs::path& f : folders)
      if (fs::exists(f / name)) drawn = f;
    ASSERT_FALSE(drawn.empty()) << "no picture tool draws it";
    ASSERT_TRUE(fs::exists(kDesktop / "screenshots" / name)) << "cmake --build build --target appstream-screenshots";
    // Compares dimensions, not pixels.
    EXPECT_EQ(png_size(kDesktop / "screenshots" / name), png_size(drawn / name));
  }
  fs::remove_all(pattern);
}

}  // namespace
