/*
 * Checks how the shell's settings are found, read and validated, from single values up to whole
 * files. parse_settings takes text and load_settings takes a path; both return the settings
 * together with a list of problems. A refused value leaves its default in place, so the tests look
 * at the problems as well as at the values. Tests that write files do so in a TempFolder of their
 * own. The exact wording of the messages is part of what is checked, so a change of text in the
 * parser has to be made here too.
 */
#include "shell/settings.h"

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/store/temp_folder.h"

namespace velmora::shell {
namespace {

// Ties the shipped settings.json to the defaults built into Settings: for the fields compared
// here, a change on one side needs the same change on the other.
TEST(Settings, TheShippedFileIsReadCleanlyAndMatchesTheDefaults) {
  auto load = load_settings(std::filesystem::path(VELMORA_ASSETS) / "settings.json");
  // front() is evaluated only when the expectation fails, that is when the list has an entry, so
  // an empty list is not dereferenced.
  EXPECT_TRUE(load.problems.empty()) << load.problems.front();
  const Settings defaults;
  EXPECT_EQ(load.settings.game_server_host, defaults.game_server_host);
  EXPECT_EQ(load.settings.game_server_port, defaults.game_server_port);
  EXPECT_EQ(load.settings.score_server_base, defaults.score_server_base);
  EXPECT_EQ(load.settings.probe_page, defaults.probe_page);
  EXPECT_EQ(load.settings.google_client_id_ios, defaults.google_client_id_ios);
  EXPECT_EQ(load.settings.ad_units.ios_large_interstitial, defaults.ad_units.ios_large_interstitial);
}

// One text mixes good, refused, unknown and absent entries, to show that each is judged by itself:
// the bad score server address does not stop the probe page after it from being taken.
TEST(Settings, GoodValuesAreTakenAndBadOnesFallBackToTheirDefaults) {
  const auto load = parse_settings(R"({
    "game_server_host": "juego.example.org",
    "game_server_port": "9934",
    "score_server_base": "http://scores.example.org",
    "probe_page": "https://probe.example.org/ok.html",
    "google_ios_client_id": 12,
    "colour": "blue",
    "ad_units": {"android_banner": "ca-app-pub-1234567890123456/1234567890",
                 "ios_small_banner": "ca-app-pub-123/1"}
  })");
  const Settings defaults;
  EXPECT_EQ(load.settings.game_server_host, "juego.example.org");
  EXPECT_EQ(load.settings.score_server_base, defaults.score_server_base);  // plain http off loopback
  EXPECT_EQ(load.settings.probe_page, "https://probe.example.org/ok.html");
  EXPECT_EQ(load.settings.google_client_id_ios, defaults.google_client_id_ios);
  EXPECT_EQ(load.settings.ad_units.android_banner, "ca-app-pub-1234567890123456/1234567890");
  // The refused unit falls back alone, while android_banner from the same ad_units object keeps
  // its value from the text.
  EXPECT_EQ(load.settings.ad_units.ios_small_banner, defaults.ad_units.ios_small_banner);
  // The list is compared whole, so order and number count. The order is not that of the text: the
  // port comes before the score server there but is reported after it. Units absent from a given
  // ad_units object are reported, whereas the absent game_server_tls is not.
  const std::vector<std::string> expected = {
      "unknown key colour",
      "score_server_base is not valid: default used",
      "google_ios_client_id is not valid: default used",
      "game_server_port is not valid: default used",
      "ad_units.ios_small_banner is not valid: default used",
      "ad_units.ios_large_banner missing: default used",
      "ad_units.android_interstitial missing: default used",
      "ad_units.ios_small_interstitial missing: default used",
      "ad_units.ios_large_interstitial missing: default used",
  };
  EXPECT_EQ(load.problems, expected);
}

// In this table 9933 is both the default port and the mark of a refused value. The last
// expectation derives the message from it, so a row giving the valid port 9933 would wrongly
// demand a problem.
TEST(Settings, TheGameServerPortIsANumberFrom1To65535) {
  const struct {
    const char* value;
    int expected;
  } cases[] = {{"9940", 9940}, {"1", 1}, {"65535", 65535}, {"0", 9933}, {"65536", 9933},
               {"-5", 9933}, {"99.5", 9933}, {"\"9940\"", 9933}, {"null", 9933}};
  for (const auto& c : cases) {
    // The value is pasted in as raw JSON, which lets the rows choose its type: 9940 is a number,
    // the same digits in escaped quotes are a string, and null is the literal.
    const auto load = parse_settings(std::string(R"({"game_server_port": )") + c.value + "}");
    EXPECT_EQ(load.settings.game_server_port, c.expected) << c.value;
    const bool flagged = std::find(load.problems.begin(), load.problems.end(),
                                   "game_server_port is not valid: default used") != load.problems.end();
    EXPECT_EQ(flagged, c.expected == 9933) << c.value;
  }
}

TEST(Settings, AUserFileOverridesTheShippedOne) {
  testing::TempFolder temp;
  // Stands in for the process environment, so the result does not depend on the machine:
  // XDG_CONFIG_HOME leads into the temporary folder and other names count as unset.
  auto env = [&](std::string_view name) -> std::optional<std::string> {
    if (name == "XDG_CONFIG_HOME") return (temp.path() / "config").string();
    return std::nullopt;
  };
  // Asked before the user's file exists: a set XDG_CONFIG_HOME is not enough, and the shipped path
  // is returned.
  EXPECT_EQ(find_settings_file("/opt/velmora/assets", env), "/opt/velmora/assets/settings.json");
  std::filesystem::create_directories(temp.path() / "config" / "velmora-escoba");
  // The unnamed stream is destroyed at the end of the statement, which closes the file before the
  // next search.
  std::ofstream(temp.path() / "config" / "velmora-escoba" / "settings.json") << "{}";
  EXPECT_EQ(find_settings_file("/opt/velmora/assets", env),
            temp.path() / "config" / "velmora-escoba" / "settings.json");
}

// Text that cannot be used as an object gives exactly one problem for the whole text, not one for
// each key. The truncated object at the end shows that a key already begun is not kept.
TEST(Settings, AFileThatIsNotAnObjectGivesEveryDefault) {
  for (const char* text : {"", "not json", "[1, 2]", "\"text\"", "{\"game_server_host\": "}) {
    const auto load = parse_settings(text);
    EXPECT_EQ(load.settings.game_server_host, Settings().game_server_host) << text;
    EXPECT_EQ(load.problems.size(), 1u) << text;
  }
  EXPECT_EQ(load_settings("/nonexistent/settings.json").problems.size(), 1u);
}

TEST(Settings, ValuesOfAnyLengthAreCheckedWithoutFailing) {
  const std::vector<bool (*)(std::string_view)> checks = {is_valid_host, is_valid_base_address, is_valid_ad_unit,
                                                          is_valid_google_client_id};
  // A check whose recursion grew with its input could exhaust the stack at a million characters;
  // here each one has to return an answer.
  for (const std::size_t length : {300u, 5000u, 60000u, 1000000u}) {
    const std::string host(length, 'a');
    for (auto check : checks) EXPECT_FALSE(check(host)) << length;
    // The prefix alone does not make the address valid, because the host after it is too long even
    // at 300 characters.
    EXPECT_FALSE(is_valid_base_address("https://" + host)) << length;
    // A long path is fine up to the address limit of 2048 characters.
    EXPECT_EQ(is_valid_base_address("https://a.org/" + host), length + 14 <= 2048) << length;
  }
}

// The file is a little over 50000 bytes, below the 65536 limit on a whole file, so it is read and
// only the value is refused.
TEST(Settings, AFileWithAHugeValueIsReadAndThatValueRefused) {
  testing::TempFolder temp;
  const auto file = temp.path() / "settings.json";
  std::ofstream(file) << R"({"score_server_base": "https://)" << std::string(50000, 'a') << R"("})";
  const auto load = load_settings(file);
  EXPECT_EQ(load.settings.score_server_base, Settings().score_server_base);
  // load_settings puts the path and a colon before a problem found in the content, while
  // parse_settings reports the same text without a path.
  const std::string refused = file.string() + ": score_server_base is not valid: default used";
  EXPECT_NE(std::find(load.problems.begin(), load.problems.end(), refused), load.problems.end());
}

TEST(Settings, EveryRefusalNamesTheFileAndTheReason) {
  testing::TempFolder temp;
  const auto write = [&](const char* name, const std::string& text) {
    std::ofstream(temp.path() / name) << text;
    return temp.path() / name;
  };
  // This comes to 70018 bytes, 70000 for the value and 18 around it, so the size limit refuses the
  // file before its content matters.
  const auto oversized = write("big.json", "{\"probe_page\": \"" + std::string(70000, 'a') + "\"}");
  const auto broken = write("broken.json", "{\n  \"game_server_host\": \"a\",\n  oops\n}");
  struct Case {
    std::filesystem::path file;
    std::string problem;
  };
  // The device is refused for its kind and not by reading, since reading /dev/zero would never
  // reach an end.
  const std::vector<Case> cases = {
      {temp.path() / "missing.json", "settings file " + (temp.path() / "missing.json").string() +
                                         " not read: it does not exist; every default used"},
      {temp.path(), "settings file " + temp.path().string() + " not read: it is not a regular file; every default used"},
      {"/dev/zero", "settings file /dev/zero not read: it is not a regular file; every default used"},
      {oversized, "settings file " + oversized.string() + " not read: it is " +
                      std::to_string(std::filesystem::file_size(oversized)) + " bytes, more than 65536; every default used"},
      {broken, broken.string() + ": syntax error at line 3, column 3: every default used"},
  };
  for (const auto& c : cases) {
    const auto load = load_settings(c.file);
    // For the broken file this also shows that the host given before the syntax error is dropped
    // with the rest.
    EXPECT_EQ(load.settings.game_server_host, Settings().game_server_host) << c.file;
    EXPECT_EQ(load.problems, std::vector<std::string>{c.problem}) << c.file;
  }
}

TEST(Settings, ValueChecks) {
  struct Case {
    bool (*check)(std::string_view);
    std::string value;
    bool valid;
  };
  const std::vector<Case> cases = {
      {is_valid_host, "127.0.0.1", true},
      {is_valid_host, "juego.example.org", true},
      {is_valid_host, "[::1]", true},
      {is_valid_host, "", false},
      {is_valid_host, "a b", false},
      {is_valid_host, "host;rm -rf", false},
      {is_valid_host, "-bad", false},
      {is_valid_base_address, "https://scores.example.org", true},
      {is_valid_base_address, "https://127.0.0.1:8443/", true},
      {is_valid_base_address, "http://localhost:8080", true},
      {is_valid_base_address, "http://127.0.0.1/base", true},
      {is_valid_base_address, "http://[::1]:8080", true},
      {is_valid_base_address, "http://scores.example.org", false},
      {is_valid_base_address, "ftp://scores.example.org", false},
      {is_valid_base_address, "https://", false},
      {is_valid_base_address, "https://a.org/x?y=1", false},
      {is_valid_base_address, "https://user@a.org", false},
      // Plain http only to a name that cannot leave the machine.
      {is_valid_base_address, "http://127.0.0.1.example.org", false},
      {is_valid_base_address, "http://127.example.org:8080", false},
      {is_valid_base_address, "http://127.0.0.1:8080/base", true},
      {is_valid_base_address, "http://localhost.example.org", false},
      // A port is a number from 1 to 65535.
      {is_valid_base_address, "https://scores.example.org:8443", true},
      {is_valid_base_address, "https://scores.example.org:http", false},
      {is_valid_base_address, "https://scores.example.org:70000", false},
      {is_valid_base_address, "https://scores.example.org:0", false},
      {is_valid_base_address, "https://scores.example.org:", false},
      {is_valid_base_address, "https://[::1]:8443/", true},
      {is_valid_base_address, "https://[::1]x/", false},
      {is_valid_ad_unit, "ca-app-pub-0000000000000000/0000000001", true},
      {is_valid_ad_unit, "ca-app-pub-000000000000000/0000000001", false},
      {is_valid_ad_unit, "ca-app-pub-0000000000000000~0000000001", false},
      {is_valid_google_client_id,
       "123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com", true},
      {is_valid_google_client_id, "123456789012-short.apps.googleusercontent.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.check(c.value), c.valid) << c.value;
}

}  // namespace
}  // namespace velmora::shell
