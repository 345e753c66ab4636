// The escoba-sim binary as a user runs it: exit codes, the error on stderr,
// and the summary ending in the throughput line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the simulator binary through the shell and judges it by its exit code and printed text.
// run_sim() collects all output before it closes the pipe and reads the exit status, and the tests
// then search that text or the log file the run left behind. An exit code of -1 means the command
// could not be started or did not exit normally.
struct run_result {
  int exit_code = -1;
  std::string out;  // stdout and stderr together
};

run_result run_sim(const std::string& args) {
  // The arguments reach the shell unquoted, so spaces separate them. The redirection puts error
  // messages into the same pipe as the summary.
  const std::string command = std::string(ESCOBA_SIM_PATH) + " " + args + " 2>&1";
  run_result r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  // pclose() waits for the process and returns a wait status, not the exit code. WEXITSTATUS has a
  // meaning only when WIFEXITED holds, so a run ended by a signal stays at -1.
  const int status = pclose(pipe);
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Trailing newlines go first, or the search would find the final one and return an empty string:
// "a\nb\n" gives "b". Text without a newline is returned whole.
std::string last_line(const std::string& text) {
  std::string t = text;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  const std::size_t nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

TEST(SimCommandLine, BadLinesExitWith2AndSayWhy) {
  const char* lines[] = {
      "--players dificil --games 1 --seed 1",
      "--players dificil,nadie --games 1 --seed 1",
      "--players dificil,facil --games 0 --seed 1",
      "--players dificil,facil --games 1",
      "--players dificil,facil --games 1 --seed 1 --log /nonexistent-dir/x.jsonl",
      "--unknown",
  };
  for (const char* line : lines) {
    const run_result r = run_sim(line);
    EXPECT_EQ(r.exit_code, 2) << line << "\n" << r.out;
    EXPECT_NE(r.out.find("escoba-sim: "), std::string::npos) << line << "\n" << r.out;
  }
}

TEST(SimCommandLine, SummaryEndsWithTurnsPerSecond) {
  struct good_case {
    const char* line;
    std::vector<const char*> shows;
  };
  const good_case cases[] = {
      {"--players dificil,facil --games 20 --seed 5",
       {"seat 1 (dificil) wins: ", "seat 3 (facil) wins: ", "deals/game: ", "escobas/deal: ",
        "renuncio claims/deal: "}},
      {"--players random,facil,dificil,random --games 5 --seed 9",
       {"seat 2 (facil) wins: ", "seat 4 (random) wins: "}},
      {"--players dificil,facil --games 3 --seed 1 --print",
       {"Partida 1:", "Reparto 1: es mano JUG 1, postre JUG 2", " juega "}},
  };
  for (const good_case& c : cases) {
    const run_result r = run_sim(c.line);
    EXPECT_EQ(r.exit_code, 0) << c.line << "\n" << r.out;
    for (const char* text : c.shows) EXPECT_NE(r.out.find(text), std::string::npos) << text;
    // regex_match has to cover the whole line, so a decimal point or a trailing unit would fail.
    EXPECT_TRUE(std::regex_match(last_line(r.out), std::regex(R"(turns/s: [0-9]+)")))
        << last_line(r.out);
  }
}

TEST(SimCommandLine, PrintsOnlyTheFirstGameAndLogsEveryGame) {
  const std::string log = ::testing::TempDir() + "sim_cli_test.jsonl";
  const run_result r = run_sim("--players dificil,facil --games 4 --seed 11 --print --log " + log);
  ASSERT_EQ(r.exit_code, 0) << r.out;
  EXPECT_NE(r.out.find("Partida 1:"), std::string::npos);
  EXPECT_EQ(r.out.find("Partida 2:"), std::string::npos);
  // run_sim() returns after the process has ended, so the log is complete when it is read here.
  std::ifstream in(log);
  std::string line;
  int games = 0, ends = 0;
  while (std::getline(in, line)) {
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test. Each match adds 1.
    games += line.rfind("{\"ev\":\"game\"", 0) == 0;
    ends += line.rfind("{\"ev\":\"end\"", 0) == 0;
  }
  EXPECT_EQ(games, 4);
  EXPECT_EQ(ends, 4);
}

TEST(SimCommandLine, SameSeedPlaysTheSameGames) {
  const std::string line = "--players facil,random,dificil,facil --games 30 --seed 42";
  // Two separate processes are compared, so the result must depend on the seed and not on anything
  // left in memory.
  const run_result a = run_sim(line), b = run_sim(line);
  // Everything but the throughput line is the same.
  EXPECT_EQ(a.out.substr(0, a.out.rfind("turns/s")), b.out.substr(0, b.out.rfind("turns/s")));
}

}  // namespace
