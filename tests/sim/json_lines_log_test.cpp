// The exact lines the game log writes for each kind of event.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "gamelog/json_lines_log.h"

namespace escoba {
namespace {

// Drives json_lines_log through its event calls and compares the text it writes, character for
// character, with the expected JSON. Each case in the table gets a fresh stream and log, so no
// expected line depends on an earlier event. The remaining tests cover the optional clock, the
// escaping of message text and the state reported after a failed write. The helper turns plain
// card numbers into cartas objects for the shared fixtures and the cases.
std::vector<cartas> cards(std::initializer_list<int> numbers) {
  std::vector<cartas> out;
  for (int n : numbers) out.emplace_back(n);
  return out;
}

struct line_case {
  const char* name;
  std::function<void(game_event_sink&)> write;
  const char* expected;
};

const std::vector<std::string> kPlayers{"dificil", "facil"};
const std::vector<cartas> kTable = cards({22, 4, 26, 28});
const std::vector<cartas> kTaken = cards({28});
const std::vector<cartas> kNone;
// One row per seat: the empty braces zero the rows of seats 2 and 4, which the score line must
// still write as [0,0,0,0,0].
const std::array<contadores, 4> kCounters{{{23, 8, 2, 1, 5}, {}, {17, 2, 2, 0, 3}, {}}};

const line_case kLines[] = {
    {"game", [](game_event_sink& s) { s.game(1, kPlayers); },
     R"({"ev":"game","game":1,"players":["dificil","facil"]})"},
    {"deal", [](game_event_sink& s) { s.deal(2, 3, 1); },
     R"({"ev":"deal","deal":2,"mano":3,"postre":1})"},
    {"hand", [](game_event_sink& s) { s.hand(3, cards({1, 16, 37})); },
     R"({"ev":"hand","seat":3,"cards":[1,16,37]})"},
    {"table", [](game_event_sink& s) { s.table(kTable); },
     R"({"ev":"table","cards":[22,4,26,28]})"},
    {"opening", [](game_event_sink& s) { s.opening(4, cards({3, 12, 4, 6})); },
     R"({"ev":"opening","seat":4,"cards":[3,12,4,6],"escoba":true})"},
    {"capture", [](game_event_sink& s) { s.play(1, cartas(7), kTaken, false, kTable); },
     R"({"ev":"play","seat":1,"card":7,"taken":[28],"escoba":false,"table_before":[22,4,26,28]})"},
    {"discard on an empty table", [](game_event_sink& s) { s.play(3, cartas(40), kNone, false, kNone); },
     R"({"ev":"play","seat":3,"card":40,"taken":[],"escoba":false,"table_before":[]})"},
    {"claim", [](game_event_sink& s) { s.claim(2, 1, cards({5, 20}), true); },
     R"({"ev":"claim","claimant":2,"against":1,"cards":[5,20],"escoba":true})"},
    {"empty sweep", [](game_event_sink& s) { s.sweep(3, kNone); },
     R"({"ev":"sweep","seat":3,"cards":[]})"},
    {"score",
     [](game_event_sink& s) { s.score(kCounters, {9, 0, 4, 0}, {19, 0, 21, 0}); },
     R"({"ev":"score","counters":[[23,8,2,1,5],[0,0,0,0,0],[17,2,2,0,3],[0,0,0,0,0]],"points":[9,0,4,0],"totals":[19,0,21,0]})"},
    {"end", [](game_event_sink& s) { s.end("HA GANADO EL JUGADOR 2"); },
     R"({"ev":"end","message":"HA GANADO EL JUGADOR 2"})"},
};

TEST(JsonLinesLog, WritesOneLinePerEvent) {
  for (const line_case& c : kLines) {
    std::ostringstream out;
    json_lines_log log(out);
    c.write(log);
    // Comparing the whole string also fixes the key order and requires exactly one newline after
    // each event.
    EXPECT_EQ(out.str(), std::string(c.expected) + "\n") << c.name;
  }
}

TEST(JsonLinesLog, ClockAddsTimeRightAfterTheKind) {
  std::ostringstream out;
  double now = 1500;
  // The clock captures now by reference, so changing the variable between two events changes the
  // next stamp. A whole number keeps its decimal: 1500 is written as 1500.0.
  json_lines_log log(out, [&now] { return now; });
  log.deal(1, 1, 3);
  now = 2750.5;
  log.sweep(1, cards({9}));
  EXPECT_EQ(out.str(),
            "{\"ev\":\"deal\",\"t\":1500.0,\"deal\":1,\"mano\":1,\"postre\":3}\n"
            "{\"ev\":\"sweep\",\"t\":2750.5,\"seat\":1,\"cards\":[9]}\n");
}

TEST(JsonLinesLog, MessagesAreEscapedAndBadTextDoesNotStopTheLog) {
  struct text_case {
    std::string message;
    std::string expected;
  };
  // The bytes FF and FE are not valid UTF-8. Each becomes one replacement character, EF BF BD in
  // UTF-8, so two bad bytes give two of them.
  const text_case texts[] = {
      {"dice \"15\"\n", R"({"ev":"end","message":"dice \"15\"\n"})"},
      {"\xff\xfe", "{\"ev\":\"end\",\"message\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}"},
  };
  for (const text_case& t : texts) {
    std::ostringstream out;
    json_lines_log log(out);
    log.end(t.message);
    EXPECT_EQ(out.str(), t.expected + "\n");
    EXPECT_TRUE(log.ok());
  }
}

TEST(JsonLinesLog, ReportsAFailedWrite) {
  std::ostringstream out;
  // With badbit set beforehand, nothing reaches the stream, and ok() has to turn false after the
  // event.
  out.setstate(std::ios::badbit);
  json_lines_log log(out);
  log.end("HA HABIDO UN EMPATE!!");
  EXPECT_FALSE(log.ok());
}

}  // namespace
}  // namespace escoba
