// Reading the simulator's command line: good lines give their options, bad
// ones a message and exit code 2, --help exit code 0.
#include <gtest/gtest.h>

#include "sim_options.h"

namespace escoba::sim {
namespace {

// Feeds argument lists to parse_command_line() and checks the three outcomes: a line to run with
// its options, a refusal with exit code 2 and a message, and the help text with exit code 0. The
// run flag tells the first outcome from the other two. The helper puts a program name in front,
// since parsing expects one at index 0 as in main(), and takes its vector by value so that the
// insertion changes only its own copy.
ParsedCommandLine parse(std::vector<const char*> args) {
  args.insert(args.begin(), "escoba-sim");
  return parse_command_line(static_cast<int>(args.size()), args.data());
}

TEST(SimOptions, ReadsGoodLines) {
  struct good_case {
    std::vector<const char*> args;
    std::vector<Policy> players;
    std::int64_t games;
    std::uint64_t seed;
    bool print;
    std::string log;
  };
  // Between them the cases cover both "--games 3" and "--games=3", options in a different order,
  // and a seed of 0. The last seed is 2^64 - 1, the largest std::uint64_t, which a signed 64-bit
  // parse could not hold.
  const good_case cases[] = {
      {{"--players", "dificil,facil", "--games", "1", "--seed", "1766456000", "--print"},
       {Policy::dificil, Policy::facil}, 1, 1766456000, true, ""},
      {{"--players", "random,facil,dificil,random", "--games", "10000", "--seed", "0", "--log",
        "out.jsonl"},
       {Policy::random, Policy::facil, Policy::dificil, Policy::random}, 10000, 0, false,
       "out.jsonl"},
      {{"--seed", "18446744073709551615", "--games=3", "--players=facil,facil"},
       {Policy::facil, Policy::facil}, 3, 18446744073709551615ull, false, ""},
  };
  for (const good_case& c : cases) {
    const ParsedCommandLine r = parse(c.args);
    // A refused line ends the test here with its message, so options that were never filled in are
    // not compared.
    ASSERT_TRUE(r.run) << r.message;
    EXPECT_EQ(r.options.players, c.players);
    EXPECT_EQ(r.options.games, c.games);
    EXPECT_EQ(r.options.seed, c.seed);
    EXPECT_EQ(r.options.print, c.print);
    EXPECT_EQ(r.options.log_path, c.log);
  }
}

TEST(SimOptions, RefusesBadLinesWithExitCode2) {
  struct bad_case {
    std::vector<const char*> args;
    const char* says;  // part of the message
  };
  // Each case breaks one thing in an otherwise complete line. "dificil,,facil,facil" has four
  // entries, so the count is right and the empty name is what gets refused. "Dificil" shows that
  // names are case-sensitive, and the seed "-1" must be refused rather than wrap round to a huge
  // unsigned number.
  const bad_case cases[] = {
      {{"--players", "dificil,facil,facil", "--games", "1", "--seed", "1"}, "2 or 4"},
      {{"--players", "dificil", "--games", "1", "--seed", "1"}, "2 or 4"},
      {{"--players", "dificil,experto", "--games", "1", "--seed", "1"}, "experto"},
      {{"--players", "dificil,,facil,facil", "--games", "1", "--seed", "1"}, "unknown policy"},
      {{"--players", "dificil,facil,", "--games", "1", "--seed", "1"}, "empty policy"},
      {{"--players", "Dificil,facil", "--games", "1", "--seed", "1"}, "Dificil"},
      {{"--players", "dificil,facil", "--seed", "1"}, "--games"},
      {{"--players", "dificil,facil", "--games", "1"}, "--seed"},
      {{"--games", "1", "--seed", "1"}, "--players"},
      {{"--players", "dificil,facil", "--games", "0", "--seed", "1"}, "--games"},
      {{"--players", "dificil,facil", "--games", "-5", "--seed", "1"}, "--games"},
      {{"--players", "dificil,facil", "--games", "mil", "--seed", "1"}, "--games"},
      {{"--players", "dificil,facil", "--games", "1", "--seed", "abc"}, "--seed"},
      {{"--players", "dificil,facil", "--games", "1", "--seed", "-1"}, "--seed"},
      {{"--players", "dificil,facil", "--games", "1", "--seed", "1", "--fast"}, "--fast"},
      {{"--players", "dificil,facil", "--games", "1", "--seed", "1", "--log"}, "--log"},
      {{"--players", "dificil,facil", "--games", "1", "--seed", "1", "extra"}, "extra"},
  };
  for (const bad_case& c : cases) {
    const ParsedCommandLine r = parse(c.args);
    EXPECT_FALSE(r.run) << c.says;
    EXPECT_EQ(r.exit_code, 2) << c.says;
    // Only a part of the message is matched, so its wording may change as long as it still names
    // the option or word at fault.
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
  }
}

TEST(SimOptions, HelpExitsWithZeroAndNamesEveryOption) {
  const ParsedCommandLine r = parse({"--help"});
  EXPECT_FALSE(r.run);
  EXPECT_EQ(r.exit_code, 0);
  // An option added to the parser needs its name added here too, or its absence from the help goes
  // unnoticed.
  for (const char* option : {"--players", "--games", "--seed", "--print", "--log"})
    EXPECT_NE(r.message.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace escoba::sim
