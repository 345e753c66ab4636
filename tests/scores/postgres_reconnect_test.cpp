// PostgreSQL connections cut by the server (a restart, an operator): a
// write that meets a cut connection fails cleanly with nothing half-done
// kept, a read runs again on a fresh connection, and later requests get
// fresh connections.

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include "server/scores/store/open_score_store.h"
#include "store_backend.h"

namespace velmora::testing {
namespace {

using scores::GameKind;
using scores::PlayerDetails;
using scores::StoreError;

void cut_store_connections(const std::string& url) {
  pqxx::connection admin(url);
  pqxx::nontransaction(admin).exec(
      "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
      "WHERE datname = current_database() AND pid <> pg_backend_pid()");
}

TEST(PostgresStore, CutConnectionsFailOneRequestEachAndAreOpenedAgain) {
  const BackendDatabase database = backend_database(Backend::postgresql);
  if (!database.skip_reason.empty()) GTEST_SKIP() << database.skip_reason;
  ASSERT_TRUE(database.error.empty()) << database.error;
  TempFolder folder;
  std::string error;
  auto store = scores::open_score_store(database.url, folder.path(), error);
  ASSERT_TRUE(store) << error;
  const PlayerDetails ana{{scores::AccountKind::google, "ana@example.com"}, "Ana", ""};
  ASSERT_TRUE(std::holds_alternative<scores::WinCount>(store->add_win(ana, GameKind::ind2j, "")));

  cut_store_connections(database.url);
  int failed = 0;
  std::int64_t wins = 0;
  // Every pooled connection may meet the cut once; none twice.
  for (int i = 0; i < 40; ++i) {
    auto counted = store->add_win(ana, GameKind::ind2j, "");
    if (std::holds_alternative<StoreError>(counted)) ++failed; else wins = std::get<scores::WinCount>(counted).wins;
  }
  EXPECT_LE(failed, 32);
  EXPECT_GT(wins, 1);
  const auto ranking = store->ranking(GameKind::ind2j, std::nullopt);
  ASSERT_TRUE(std::holds_alternative<std::vector<scores::RankedPlayer>>(ranking));
  const auto& rows = std::get<std::vector<scores::RankedPlayer>>(ranking);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].wins, 1 + 40 - failed);  // a failed request counted nothing
}

}  // namespace
}  // namespace velmora::testing
