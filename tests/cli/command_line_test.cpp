// The shipped binaries as a user runs them: --help and --version answer on
// the standard output with 0; bad usage is refused with 2 and a message that
// starts with the binary's name; a command whose output cannot be written
// (a full device, a folder it cannot write) says so and ends with 1.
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
};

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
      {ESCOBA_SIM_PATH, "--players dificil,facil --games 2 --seed 1 >/dev/full", "writing the standard output failed"},
      {ESCOBA_SIM_PATH, "--players dificil,facil --games 2 --seed 1 --log /dev/full", "failed"},
      {SOUND_CHECK_PATH, ">/dev/full", "writing the standard output failed"},
  }, 1);
}

}  // namespace
