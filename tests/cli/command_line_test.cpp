// The shipped binaries and the picture tools as a user runs them: --help and
// --version answer on the standard output with 0; bad usage is refused with 2
// and a message that starts with the binary's name; a command whose output
// cannot be written (a full device, a folder it cannot write) says so and
// ends with 1. The picture commands of velmora run the tool beside it, with
// the same options, and say which tool is missing when it is not there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

std::string read_file(const std::string& path) {
  std::string text;
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) text.append(buffer.data(), n);
    std::fclose(f);
  }
  return text;
}

// Runs `binary args` through the shell; `args` may send the standard output
// elsewhere itself.
Outcome run(const std::string& binary, const std::string& args) {
  // Per process: ctest runs the tests of this file at the same time.
  const std::string base = ::testing::TempDir() + "cli_" + std::to_string(getpid());
  const std::string out = base + "_out.txt", err = base + "_err.txt";
  const bool redirects = args.find('>') != std::string::npos;
  std::remove(out.c_str());
  // The games of --autoplay are counted in a data folder of the test's own.
  const std::string data = base + "_data";
  const std::string command = "XDG_DATA_HOME='" + data + "' XDG_CONFIG_HOME='" + data + "' '" + binary + "' " + args +
                              (redirects ? "" : " >" + out) + " 2>" + err;
  const int status = std::system(command.c_str());
  Outcome r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = read_file(out);
  r.err = read_file(err);
  std::error_code ec;
  for (const std::string& path : {out, err, data}) std::filesystem::remove_all(path, ec);
  return r;
}

struct Binary {
  const char* path;
  const char* name;
};

const Binary kBinaries[] = {
    {VELMORA_PATH, "velmora"},
    {ESCOBA_SIM_PATH, "escoba-sim"},
    {ARTGEN_PATH, "velmora-artgen"},
    {SOUND_CHECK_PATH, "velmora-sound-check"},
    {DECK_SHEETS_PATH, "velmora-deck-sheets"},
    {MENU_SHOTS_PATH, "velmora-menu-shots"},
    {TABLE_SHOTS_PATH, "velmora-table-shots"},
    {TUTORIAL_SHOTS_PATH, "velmora-tutorial-shots"},
    {RESULT_SHOTS_PATH, "velmora-result-shots"},
    {ONLINE_SHOTS_PATH, "velmora-online-shots"},
    {LOCAL_SERVERS_PATH, "velmora-local-servers"},
};

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

TEST(CommandLine, EveryBinaryHelpsWithZeroAndRefusesBadUsageWithTwo) {
  for (const Binary& b : kBinaries) {
    SCOPED_TRACE(b.name);
    const Outcome help = run(b.path, "--help");
    EXPECT_EQ(help.exit_code, 0) << help.err;
    EXPECT_NE(help.out.find("Usage: " + std::string(b.name)), std::string::npos) << help.out;
    const Outcome bad = run(b.path, "--no-such-option");
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_EQ(bad.err.rfind(std::string(b.name) + ": ", 0), 0u) << bad.err;
  }
  // Neither is taken for a folder to write pictures into.
  EXPECT_FALSE(exists("--help"));
  EXPECT_FALSE(exists("--no-such-option"));
  const Outcome version = run(VELMORA_PATH, "--version");
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("velmora ", 0), 0u) << version.out;
}

// A command line, and what its standard error must say.
struct Case {
  const char* binary;
  const char* args;
  const char* says;
};

void expect_exit(const std::vector<Case>& cases, int code) {
  for (const Case& c : cases) {
    const Outcome r = run(c.binary, c.args);
    EXPECT_EQ(r.exit_code, code) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
  }
}

TEST(CommandLine, BadValuesAreRefusedWithTwoAndSayWhich) {
  expect_exit({
      {VELMORA_PATH, "--headless --autoplay --seed -1", "--seed: '-1'"},
      {VELMORA_PATH, "--headless --autoplay --seed 18446744073709551616", "--seed"},
      {VELMORA_PATH, "--headless --autoplay --seed 12x", "--seed"},
      {VELMORA_PATH, "--headless --autoplay --log ''", "--log"},
      {VELMORA_PATH, "--headless --autoplay --shots ''", "--shots"},
      {VELMORA_PATH, "--render-sheets ''", "--render-sheets"},
      {VELMORA_PATH, "--render-menu", "--render-menu"},
      {VELMORA_PATH, "--table --seats 3", "--seats"},
      {ESCOBA_SIM_PATH, "--players dificil,facil --games 1 --seed -1", "--seed"},
      {ESCOBA_SIM_PATH, "--players dificil,facil --games 1 --seed 1 --log ''", "--log"},
      {ARTGEN_PATH, "/nonexistent-folder", "ASSETS"},
      {DECK_SHEETS_PATH, "", "DIR"},
      {MENU_SHOTS_PATH, "''", "DIR"},
      {TUTORIAL_SHOTS_PATH, "", "DIR"},
      {TUTORIAL_SHOTS_PATH, "a b", "b"},
      {TABLE_SHOTS_PATH, "--seed 12x folder", "--seed"},
      {TABLE_SHOTS_PATH, "--seats 3 folder", "--seats"},
  }, 2);
}

TEST(CommandLine, OutputThatCannotBeWrittenEndsWithOne) {
  expect_exit({
      {VELMORA_PATH, "--headless --autoplay --games 1 >/dev/full", "writing the standard output failed"},
      {VELMORA_PATH, "--version >/dev/full", "writing the standard output failed"},
      {VELMORA_PATH, "--headless --autoplay --games 1 --log /dev/full", "could not be written"},
      {VELMORA_PATH, "--headless --autoplay --games 1 --shots /proc", "/proc/"},
      {VELMORA_PATH, "--headless --autoplay --games 1 --shots /proc/no/such/folder", "cannot make the folder"},
      {VELMORA_PATH, "--render-sheets /proc", "/proc/"},
      {VELMORA_PATH, "--render-menu /proc/no/such/folder", "cannot make the folder"},
      {TUTORIAL_SHOTS_PATH, "/proc/no/such/folder", "cannot make the folder"},
      {ESCOBA_SIM_PATH, "--players dificil,facil --games 2 --seed 1 >/dev/full", "writing the standard output failed"},
      {ESCOBA_SIM_PATH, "--players dificil,facil --games 2 --seed 1 --log /dev/full", "failed"},
      {SOUND_CHECK_PATH, ">/dev/full", "writing the standard output failed"},
  }, 1);
}

// A fresh folder of this process's own, removed at the end of the test.
struct Scratch {
  Scratch() { std::filesystem::create_directories(path); }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
  const std::string path = ::testing::TempDir() + "cli_scratch_" + std::to_string(getpid());
};

TEST(CommandLine, VelmoraHandsItsPictureCommandsToTheToolsWithTheSameOptions) {
  const Scratch scratch;
  const std::string games = "--headless --autoplay --seats 4 --strength dificil --games 2 --seed 12345678901234567890";
  const Outcome plain = run(VELMORA_PATH, games + " --log " + (scratch / "plain.jsonl"));
  const Outcome shots = run(VELMORA_PATH, games + " --log " + (scratch / "shots.jsonl") + " --shots " + (scratch / "pics"));
  ASSERT_EQ(plain.exit_code, 0) << plain.err;
  ASSERT_EQ(shots.exit_code, 0) << shots.err;
  EXPECT_EQ(shots.out, plain.out);
  EXPECT_FALSE(plain.out.empty());
  EXPECT_EQ(read_file(scratch / "shots.jsonl"), read_file(scratch / "plain.jsonl"));
  for (const char* picture : {"reparto.png", "puntos.png", "final.png"})
    EXPECT_TRUE(exists(scratch / "pics" + "/" + picture)) << picture;
  const Outcome sheets = run(VELMORA_PATH, "--render-sheets " + (scratch / "sheets"));
  EXPECT_EQ(sheets.exit_code, 0) << sheets.err;
  EXPECT_TRUE(exists(scratch / "sheets/table.png"));
}

TEST(CommandLine, PictureToolsWhoseListCannotBeWrittenEndWithOne) {
  const Scratch scratch;
  const std::string sheets = "--render-sheets " + (scratch / "sheets") + " >/dev/full";
  const std::string table = "--headless --autoplay --games 1 --shots " + (scratch / "table") + " >/dev/full";
  const std::string tutorial = (scratch / "tutorial") + " >/dev/full";
  expect_exit({
      {VELMORA_PATH, sheets.c_str(), "velmora-deck-sheets: writing the standard output failed"},
      {VELMORA_PATH, table.c_str(), "velmora-table-shots: writing the standard output failed"},
      {TUTORIAL_SHOTS_PATH, tutorial.c_str(), "velmora-tutorial-shots: writing the standard output failed"},
  }, 1);
}

TEST(CommandLine, VelmoraWithoutItsPictureToolsSaysWhichIsMissing) {
  const Scratch scratch;
  // A copy of velmora alone in a folder, as an installed game without the tools.
  const std::string alone = scratch / "velmora";
  std::error_code ec;
  std::filesystem::create_hard_link(VELMORA_PATH, alone, ec);
  if (ec) std::filesystem::copy_file(VELMORA_PATH, alone, ec);
  ASSERT_FALSE(ec) << ec.message();
  expect_exit({
      {alone.c_str(), "--render-sheets folder", "velmora-deck-sheets"},
      {alone.c_str(), "--render-menu folder", "velmora-menu-shots"},
      {alone.c_str(), "--headless --autoplay --shots folder", "velmora-table-shots"},
  }, 1);
  EXPECT_FALSE(exists("folder"));
}

}  // namespace
