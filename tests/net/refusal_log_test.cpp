// The refusal log: the first refusal after a quiet interval is told at once
// with its client; the ones behind it come back as one summary line.

#include <gtest/gtest.h>

#include "server/net/refusal_log.h"

namespace velmora::net {
namespace {

using namespace std::chrono_literals;

struct Note {
  std::string client, what, code;
  RefusalLog::Clock::duration at;
  std::vector<std::string> lines;
};

TEST(RefusalLog, TellsTheFirstAndSumsUpTheRestOfEachInterval) {
  RefusalLog log(10s);
  const RefusalLog::Clock::time_point start{};
  const std::vector<Note> notes = {
      {"192.0.2.1", "GET /x", "404", 0s, {"refused GET /x from 192.0.2.1: 404"}},
      {"192.0.2.2", "POST /y", "429", 1s, {}},
      {"192.0.2.2", "POST /y", "429", 2s, {}},
      {"192.0.2.3", "GET /x", "404", 3s, {}},
      {"192.0.2.4", "a frame", "rate_limited", 12s,
       {"refused 3 more requests since the last line: by code 429 x2, 404 x1; by client 192.0.2.2 x2, 192.0.2.3 x1",
        "refused a frame from 192.0.2.4: rate_limited"}},
      {"192.0.2.4", "a frame", "rate_limited", 13s, {}},
  };
  for (const Note& n : notes) EXPECT_EQ(log.note(n.client, n.what, n.code, start + n.at), n.lines) << n.at.count();
  EXPECT_EQ(log.flush(),
            "refused 1 more request since the last line: by code rate_limited x1; by client 192.0.2.4 x1");
  EXPECT_EQ(log.flush(), std::nullopt) << "nothing is told twice";
}

}  // namespace
}  // namespace velmora::net
