// The /metrics page: HELP and TYPE before each family, cumulative histogram
// buckets with their sum and count, escaped label values, a capped family.

#include <gtest/gtest.h>

#include "server/net/metrics_registry.h"
#include "server/net/setting_changes.h"

namespace velmora::net {
namespace {

// Process figures vary from run to run, so the exact comparison uses only the text before them. If
// no such family is on the page, find() gives npos and the whole page is kept.
std::string before_process_figures(const std::string& page) { return page.substr(0, page.find("# HELP process_")); }

TEST(MetricsText, WritesFamiliesInThePrometheusTextFormat) {
  MetricsRegistry metrics("escoba-test", "9.9");
  metrics.counter("things_total", "Things\nseen").add(3);
  auto& latency = metrics.histograms("wait_seconds", "Waits", "endpoint", {0.1, 1});
  // 0.05 falls within 0.1, 0.5 only within 1, and 5 only within +Inf, so the cumulative buckets
  // read 1, 2, 3 and the sum is 5.55. The quote in the label has to come out escaped.
  latency.at("/a\"b").observe(0.05);
  latency.at("/a\"b").observe(0.5);
  latency.at("/a\"b").observe(5);
  metrics.read_at_scrape("users", "Users now", "gauge", [] { return 2.0; });
  EXPECT_EQ(before_process_figures(metrics.render()),
            "# HELP things_total Things\\nseen\n# TYPE things_total counter\nthings_total 3\n"
            "# HELP wait_seconds Waits\n# TYPE wait_seconds histogram\n"
            "wait_seconds_bucket{endpoint=\"/a\\\"b\",le=\"0.1\"} 1\n"
            "wait_seconds_bucket{endpoint=\"/a\\\"b\",le=\"1\"} 2\n"
            "wait_seconds_bucket{endpoint=\"/a\\\"b\",le=\"+Inf\"} 3\n"
            "wait_seconds_sum{endpoint=\"/a\\\"b\"} 5.55\n"
            "wait_seconds_count{endpoint=\"/a\\\"b\"} 3\n"
            "# HELP users Users now\n# TYPE users gauge\nusers 2\n");
  // Not part of the text compared above, so it is sought in the whole page.
  EXPECT_NE(metrics.render().find("escoba_build_info{program=\"escoba-test\",version=\"9.9\"} 1\n"),
            std::string::npos);
}

TEST(MetricsText, AFamilyStopsGrowingAtItsCap) {
  CounterFamily refusals("code");
  // The first max_members codes get members of their own; the ten beyond the cap are counted
  // together under other, hence the 10.
  for (std::size_t i = 0; i < CounterFamily::max_members + 10; ++i) refusals.at("code" + std::to_string(i)).add();
  PrometheusText out;
  refusals.write(out, "refusals_total");
  EXPECT_NE(out.text().find("refusals_total{code=\"other\"} 10\n"), std::string::npos) << out.text();
}

TEST(SettingChanges, TakesWhatChangedAndNamesWhatWaitsForARestart) {
  SettingChanges changes;
  int turn_limit = 30000, rooms = 50;
  std::string level = "info";
  changes.take("turn-limit", turn_limit, 20000);
  // The new value equals the old, so log-level must not appear in the summary.
  changes.take("log-level", level, std::string("info"));
  // at_restart() only records the name: rooms stays 50 although 10 was offered.
  changes.at_restart("rooms-per-group", rooms, 10);
  EXPECT_EQ(turn_limit, 20000);
  EXPECT_EQ(rooms, 50);
  EXPECT_EQ(changes.summary(),
            "settings reloaded: turn-limit 30000 -> 20000; changed but read only at start (restart to apply): "
            "rooms-per-group");
  EXPECT_EQ(SettingChanges().summary(), "settings reloaded: nothing changed");
}

}  // namespace
}  // namespace velmora::net
