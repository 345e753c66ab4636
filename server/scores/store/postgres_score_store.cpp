/*
 * Keeps players, win counts, Apple profiles and counted online games in PostgreSQL. Store
 * operations hand a lambda to in_transaction, which borrows a pooled connection, opens it again if
 * needed and lets run_within execute the lambda under a client-side deadline; exceptions come back
 * as StoreError. Writes that change a list or a player's details send a notification in the same
 * transaction, tagged with the feed's origin so that this process skips its own. ranking() spreads
 * its query over several connections, and ping() probes from a thread of its own.
 */
#include "server/scores/store/postgres_score_store.h"

#include <pqxx/pqxx>

#include <algorithm>
#include <future>

#include <spdlog/spdlog.h>

#include "server/scores/store/postgres_change_feed.h"
#include "server/scores/store/query_deadlines.h"

namespace velmora::scores {

namespace {

// Run at each open(), so every step tolerates objects that exist already. The two DROPs are needed
// because PostgreSQL tells functions apart by their argument types: CREATE OR REPLACE would leave
// an overload with fewer parameters standing beside this one. reached_order hands out rising
// stamps, and among equal wins the lower stamp, the count reached first, ranks higher. A repeated
// submission returns the stored count and stamp, or zeros when the kind has no row yet, and still
// refreshes the name and photo.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  id BIGSERIAL PRIMARY KEY,
  account TEXT NOT NULL,
  key TEXT NOT NULL,
  name TEXT NOT NULL,
  photo TEXT NOT NULL,
  UNIQUE (account, key));
CREATE TABLE IF NOT EXISTS wins (
  player BIGINT NOT NULL REFERENCES players(id),
  kind INTEGER NOT NULL,
  won BIGINT NOT NULL,
  reached BIGINT NOT NULL,
  PRIMARY KEY (player, kind));
CREATE INDEX IF NOT EXISTS wins_order ON wins (kind, won DESC, reached);
CREATE SEQUENCE IF NOT EXISTS reached_order;
CREATE TABLE IF NOT EXISTS apple_profiles (
  idapple TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  email TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS online_games (game TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS submission_keys (
  player BIGINT NOT NULL REFERENCES players(id),
  submission TEXT NOT NULL,
  PRIMARY KEY (player, submission));
-- A win in one round trip: the player made or refreshed, then counted,
-- unless the player sent this submission key before (p_submission '' is none);
-- p_origin names the writing process in its notifications.
DROP FUNCTION IF EXISTS escoba_count_win(TEXT, TEXT, TEXT, TEXT, INTEGER);
DROP FUNCTION IF EXISTS escoba_count_win(TEXT, TEXT, TEXT, TEXT, INTEGER, TEXT);
CREATE OR REPLACE FUNCTION escoba_count_win(p_account TEXT, p_key TEXT, p_name TEXT,
    p_photo TEXT, p_kind INTEGER, p_submission TEXT, p_origin TEXT, OUT o_won BIGINT, OUT o_reached BIGINT,
    OUT o_changed BOOLEAN, OUT o_repeated BOOLEAN) AS $$
DECLARE
  v_id BIGINT;
  v_name TEXT;
  v_photo TEXT;
BEGIN
  SELECT id, name, photo INTO v_id, v_name, v_photo FROM players
    WHERE account = p_account AND key = p_key;
  o_changed := NOT FOUND OR v_name <> p_name OR v_photo <> p_photo;
  IF NOT FOUND THEN
    INSERT INTO players (account, key, name, photo) VALUES (p_account, p_key, p_name, p_photo)
      ON CONFLICT (account, key) DO UPDATE SET name = EXCLUDED.name, photo = EXCLUDED.photo
      RETURNING id INTO v_id;
  ELSIF o_changed THEN
    UPDATE players SET name = p_name, photo = p_photo WHERE id = v_id;
  END IF;
  o_repeated := FALSE;
  IF p_submission <> '' THEN
    -- A twin request still in flight holds the key: this waits for its end.
    INSERT INTO submission_keys (player, submission) VALUES (v_id, p_submission) ON CONFLICT DO NOTHING;
    o_repeated := NOT FOUND;
  END IF;
  IF o_changed THEN
    PERFORM pg_notify('escoba_scores', p_origin || ' details ' || p_account || ' ' || p_key);
  END IF;
  IF o_repeated THEN
    SELECT won, reached INTO o_won, o_reached FROM wins WHERE player = v_id AND kind = p_kind;
    o_won := coalesce(o_won, 0);
    o_reached := coalesce(o_reached, 0);
    RETURN;
  END IF;
  INSERT INTO wins AS w (player, kind, won, reached)
    VALUES (v_id, p_kind, 1, nextval('reached_order'))
    ON CONFLICT (player, kind) DO UPDATE SET won = w.won + 1, reached = EXCLUDED.reached
    RETURNING w.won, w.reached INTO o_won, o_reached;
  -- Heard by every process once this commits (docs/scores.md).
  PERFORM pg_notify('escoba_scores',
                    p_origin || ' count ' || p_kind || ' ' || o_won || ' ' || o_reached || ' ' || p_account || ' ' || p_key);
END
$$ LANGUAGE plpgsql;
)sql";

struct Statement {
  const char* name;
  const char* sql;
};

// reopen() prepares all of these on each connection, so a name passed to exec_prepared must be
// listed here, and the tables and the function must exist by then. "ahead" adds the players with
// more wins to those with equal wins and a lower stamp: if a kind holds 5 wins at stamp 3, 4 at
// stamp 2 and 4 at stamp 9, the last player has 1 + 1 = 2 ahead.
constexpr Statement kStatements[] = {
    {"player_details", "SELECT id, name, photo FROM players WHERE account = $1 AND key = $2"},
    {"update_player", "UPDATE players SET name = $2, photo = $3 WHERE id = $1"},
    // A player made meanwhile by another request is refreshed instead.
    {"insert_player",
     "INSERT INTO players (account, key, name, photo) VALUES ($1, $2, $3, $4) "
     "ON CONFLICT (account, key) DO UPDATE SET name = EXCLUDED.name, photo = EXCLUDED.photo "
     "RETURNING id"},
    {"find_player", "SELECT id FROM players WHERE account = $1 AND key = $2"},
    {"count_win_at_once",
     "SELECT o_won, o_reached, o_changed, o_repeated FROM escoba_count_win($1, $2, $3, $4, $5, $6, $7)"},
    {"count_win",
     "INSERT INTO wins (player, kind, won, reached) VALUES ($1, $2, 1, nextval('reached_order')) "
     "ON CONFLICT (player, kind) DO UPDATE SET won = wins.won + 1, reached = EXCLUDED.reached "
     "RETURNING won, reached"},
    {"all_wins",
     "SELECT p.account, p.key, w.kind, w.won, w.reached FROM wins w JOIN players p "
     "ON p.id = w.player"},
    {"mark_game", "INSERT INTO online_games (game) VALUES ($1) ON CONFLICT DO NOTHING RETURNING game"},
    // One of kRankingParts slices of a list, by player id.
    {"ranking_part",
     "SELECT p.account, p.key, p.name, p.photo, w.won, w.reached FROM wins w JOIN players p "
     "ON p.id = w.player WHERE w.kind = $1 AND ($2 = '' OR p.account = $2) "
     "AND w.player % $3 = $4 ORDER BY w.won DESC, w.reached"},
    {"own_wins",
     "SELECT w.kind, w.won, w.reached FROM wins w JOIN players p ON p.id = w.player "
     "WHERE p.account = $1 AND p.key = $2"},
    {"ahead",
     "SELECT (SELECT count(*) FROM wins WHERE kind = $1 AND won > $2) + "
     "(SELECT count(*) FROM wins WHERE kind = $1 AND won = $2 AND reached < $3)"},
    {"save_profile",
     "INSERT INTO apple_profiles (idapple, name, email) VALUES ($1, $2, $3) "
     "ON CONFLICT (idapple) DO UPDATE SET name = EXCLUDED.name, email = EXCLUDED.email"},
    {"fetch_profile", "SELECT name, email FROM apple_profiles WHERE idapple = $1"},
    {"delete_profile", "DELETE FROM apple_profiles WHERE idapple = $1"},
    {"delete_wins", "DELETE FROM wins WHERE player = $1"},
    {"delete_submission_keys", "DELETE FROM submission_keys WHERE player = $1"},
    {"notify", "SELECT pg_notify('escoba_scores', $1)"},
    {"delete_player", "DELETE FROM players WHERE id = $1"},
};

// The same two words go into players.account and into the notification text, where the change
// feed's parser accepts no others; change them together.
std::string account_text(AccountKind account) {
  return account == AccountKind::apple ? "apple" : "google";
}

// Reads first: a known player with the same name and photo takes no row lock.
std::int64_t player_id(pqxx::transaction_base& tx, const PlayerDetails& details, bool& changed) {
  const std::string account = account_text(details.player.account);
  const pqxx::result known = tx.exec_prepared("player_details", account, details.player.key);
  if (!known.empty()) {
    const std::int64_t id = known[0][0].as<std::int64_t>();
    changed = known[0][1].as<std::string>() != details.name ||
              known[0][2].as<std::string>() != details.photo;
    if (changed) tx.exec_prepared0("update_player", id, details.name, details.photo);
    return id;
  }
  // Stays true even when the insert meets a row that another request has just made with the same
  // details; the cost is one needless notification.
  changed = true;
  return tx.exec_prepared1("insert_player", account, details.player.key, details.name,
                           details.photo)[0].as<std::int64_t>();
}

void count_win(pqxx::transaction_base& tx, std::int64_t player, GameKind kind, WinCount& count) {
  const pqxx::row row = tx.exec_prepared1("count_win", player, kind_number(kind));
  count.wins = row[0].as<std::int64_t>();
  // Every win takes a new stamp: a player going from 4 wins to 5 at stamp 12 ranks behind one who
  // has had 5 since stamp 10.
  count.reached = row[1].as<std::int64_t>();
}


AccountKind account_of(const pqxx::field& field) {
  return field.as<std::string>() == "apple" ? AccountKind::apple : AccountKind::google;
}

}  // namespace

// The URL with libpq's connect timeout added (whole seconds, at least 2).
std::string with_connect_timeout(const std::string& url, int seconds) {
  // For 5 seconds a URL without a query gets "?connect_timeout=5" and one with a query gets
  // "&connect_timeout=5". A setting of 0 becomes 2, which matters because libpq takes 0 as waiting
  // without limit.
  return url + (url.find('?') == std::string::npos ? "?" : "&") +
         "connect_timeout=" + std::to_string(std::max(2, seconds));
}

// One connection with its statements prepared; opened again after a break.
// The server's own statement timeout stops a query stuck on a lock; the
// client's deadline covers a server that does not answer at all.
class PostgresConnection {
 public:
  // Connects at once, so a failure throws from the constructor and no unopened connection enters
  // the pool.
  PostgresConnection(std::string url, int statement_ms) : url_(std::move(url)), statement_ms_(statement_ms) {
    reopen();
  }
  // Opens the connection again when it broke; a failure throws.
  void ensure_open() {
    // This sees only a break the client already knows of. A connection cut silently by the server
    // passes here and fails at the next query, which in_transaction handles.
    if (!connection_ || !connection_->is_open()) reopen();
  }
  // The reference is good until drop() or the next reopening, so take it anew for each attempt.
  pqxx::connection& get() {
    ensure_open();
    return *connection_;
  }
  void drop() { connection_.reset(); }

 private:
  void reopen() {
    // The old connection goes first and the new one is stored only when fully set up, so a throw
    // in between leaves none at all, and the next ensure_open() starts over.
    connection_.reset();
    auto fresh = std::make_unique<pqxx::connection>(url_);
    // PostgreSQL reads a bare number here as milliseconds. Without LOCAL the setting lasts for the
    // whole session, so it holds for every later borrower of this connection.
    pqxx::nontransaction(*fresh).exec0("SET statement_timeout = " + std::to_string(statement_ms_));
    for (const Statement& statement : kStatements) fresh->prepare(statement.name, statement.sql);
    connection_ = std::move(fresh);
  }
  std::string url_;
  int statement_ms_;
  std::unique_ptr<pqxx::connection> connection_;
};

// The feed gets its URL and origin here but does not connect until watch_changes() starts it;
// add_win needs the origin even when nobody watches.
PostgresScoreStore::PostgresScoreStore(StoreTimeouts timeouts, const std::string& url)
    : timeouts_(timeouts), feed_(url) {}
PostgresScoreStore::~PostgresScoreStore() = default;

std::unique_ptr<PostgresScoreStore> PostgresScoreStore::open(const std::string& url, int connections,
                                                             const StoreTimeouts& timeouts, std::string& error) {
  const std::string timed_url = with_connect_timeout(url, timeouts.connect_s);
  std::unique_ptr<PostgresScoreStore> store(new PostgresScoreStore(timeouts, timed_url));
  try {
    // The schema is committed before the pool is filled, because each pooled connection prepares
    // statements that name these tables and the function, and on an empty database that would
    // fail.
    pqxx::connection setup(timed_url);
    pqxx::work tx(setup);
    tx.exec0(kSchema);
    tx.commit();
    // All connections are opened up front, so a server that cannot grant this many makes open()
    // fail rather than some later request.
    for (int i = 0; i < connections; ++i)
      store->pool_.add(std::make_unique<PostgresConnection>(timed_url, timeouts.statement_ms));
  } catch (const std::exception& failure) {
    error = std::string("PostgreSQL: ") + failure.what();
    return nullptr;
  }
  return store;
}

template <typename T, typename Work>
T PostgresScoreStore::run_within(PostgresConnection& connection, Work& work, Statements statements, int limit_ms,
                                 bool& expired) {
  // Fetched before the deadline is made, because the deadline is tied to this connection's socket.
  pqxx::connection& c = connection.get();
  const QueryDeadlines::Deadline deadline(deadlines_, c.sock(), std::chrono::milliseconds(limit_ms), expired);
  if (statements == Statements::one) {
    // A single statement is its own transaction: no BEGIN and COMMIT to wait for.
    pqxx::nontransaction tx(c);
    return work(tx);
  }
  // Made after the deadline object and so destroyed before it: the deadline also spans the COMMIT,
  // or the rollback done by the destructor when `work` throws.
  pqxx::work tx(c);
  T result = work(tx);
  // Notifications sent by `work` go out with this commit. The result is returned only after it, so
  // a caller never gets a value whose write was rolled back.
  tx.commit();
  return result;
}

// Runs `work` on a borrowed connection and turns every failure of the database into a StoreError.
// Its flag is true when time ran out or the connection was missing or lost, and false for other
// errors, such as a broken constraint. With Statements::reads `work` may run twice, so it must
// build its result afresh and not add to captured state.
template <typename T, typename Work>
StoreResult<T> PostgresScoreStore::in_transaction(Work work, Statements statements, int limit_ms) {
  // With limit_ms 0, statement_ms 3000 and pool_wait_ms 500, the wait for a connection ends after
  // 500 ms and the query then has 3000 ms of its own.
  const int limit = limit_ms > 0 ? limit_ms : timeouts_.statement_ms;
  auto connection = pool_.acquire_within(std::chrono::milliseconds(std::min(limit, timeouts_.pool_wait_ms)));
  if (!connection) return StoreError{"no free database connection in time", true};
  // A read meeting a connection the server cut is safe to run again on a fresh one.
  const int attempts = statements == Statements::reads ? 2 : 1;
  for (int attempt = 1;; ++attempt) {
    try {
      (*connection)->ensure_open();
    } catch (const std::exception& failure) {
      // Bounded by the connect timeout, and not tried twice.
      return StoreError{std::string("cannot connect: ") + failure.what(), true};
    }
    bool expired = false;
    try {
      return run_within<T>(**connection, work, statements, limit, expired);
    } catch (const pqxx::broken_connection& failure) {
      (*connection)->drop();
      // An expired deadline can surface as a broken connection too. It ends the call even for
      // reads, since another attempt would go well past the caller's limit.
      if (expired) return StoreError{"no answer within " + std::to_string(limit) + " ms", true};
      // With an attempt left the loop goes round, and ensure_open() replaces the connection
      // dropped above.
      if (attempt >= attempts) return StoreError{std::string("connection lost: ") + failure.what(), true};
    } catch (const pqxx::sql_error& failure) {
      // 57014: the server's statement timeout.
      return StoreError{failure.what(), failure.sqlstate() == "57014"};
    } catch (const std::exception& failure) {
      // In doubt (the answer to COMMIT lost) or cut short by the deadline.
      const bool lost = expired || dynamic_cast<const pqxx::in_doubt_error*>(&failure) != nullptr;
      // The state of the session is unknown now, so the pool gets back an empty holder that the
      // next borrower opens again.
      if (lost) (*connection)->drop();
      return StoreError{failure.what(), lost};
    }
  }
}

// One SELECT of escoba_count_win does it all, so the player's details, the repeat check, the count
// and the notifications commit together without a BEGIN. A lost answer is not tried again here; a
// caller that repeats the request with the same submission_key gets the stored count, not a second
// win.
StoreResult<WinCount> PostgresScoreStore::add_win(const PlayerDetails& player, GameKind kind,
                                                   const std::string& submission_key) {
  return in_transaction<WinCount>(
      [&](pqxx::transaction_base& tx) {
        const pqxx::row row =
            tx.exec_prepared1("count_win_at_once", account_text(player.player.account),
                              player.player.key, player.name, player.photo, kind_number(kind),
                              submission_key, feed_.origin());
        // The order follows the statement's columns: count, stamp, details changed, repeated.
        return WinCount{row[0].as<std::int64_t>(), row[1].as<std::int64_t>(), row[2].as<bool>(),
                        row[3].as<bool>()};
      },
      Statements::one);
}

// Sent in the write's transaction, so it is heard only if the write commits.
void PostgresScoreStore::notify(pqxx::transaction_base& tx, const StoreChange& change) {
  tx.exec_prepared("notify", change_payload(feed_.origin(), change));
}

// Makes the player or refreshes the name and photo without counting a win. The result says whether
// anything was written, and only then are other processes told.
StoreResult<bool> PostgresScoreStore::touch_player(const PlayerDetails& player) {
  return in_transaction<bool>([&](pqxx::transaction_base& tx) {
    bool changed = false;
    player_id(tx, player, changed);
    if (changed) notify(tx, {StoreChange::What::details, player.player});
    return changed;
  });
}

StoreResult<OnlineReport> PostgresScoreStore::add_online_win(const std::string& game_id,
                                                             const PlayerDetails& winner) {
  return in_transaction<OnlineReport>([&](pqxx::transaction_base& tx) {
    OnlineReport report;
    // Only the first report of a game gets a row back. A twin still in flight holds the key, so
    // this insert waits for it: if the twin commits, this report returns uncounted, and if it
    // rolls back, its mark goes too and this one counts.
    if (tx.exec_prepared("mark_game", game_id).empty()) return report;
    // player_id sets details_changed and count_win fills in the wins and the stamp, so the report
    // is complete before the notifications below read it.
    count_win(tx, player_id(tx, winner, report.count.details_changed), GameKind::multi,
              report.count);
    report.counted = true;
    if (report.count.details_changed) notify(tx, {StoreChange::What::details, winner.player});
    notify(tx, {StoreChange::What::count, winner.player, GameKind::multi, report.count.wins, report.count.reached});
    return report;
  });
}

// Reads the players whose id leaves the remainder `part` when divided by kRankingParts. If there
// were 4 parts, player 10 would be in part 2. The parts do not overlap and together make up the
// whole list.
StoreResult<std::vector<PostgresScoreStore::StampedRow>> PostgresScoreStore::ranking_part(
    GameKind kind, std::optional<AccountKind> account, int part) {
  return in_transaction<std::vector<StampedRow>>([&](pqxx::transaction_base& tx) {
    // Room to sort in memory rather than on disk.
    tx.exec0("SET LOCAL work_mem = '64MB'");
    const pqxx::result rows = tx.exec_prepared("ranking_part", kind_number(kind),
                                               account ? account_text(*account) : "",
                                               kRankingParts, part);
    std::vector<StampedRow> list;
    list.reserve(rows.size());
    for (const auto& row : rows) {
      list.push_back({{{account_of(row[0]), row[1].as<std::string>()}, row[2].as<std::string>(),
                       row[3].as<std::string>(), row[4].as<std::int64_t>()},
                      row[5].as<std::int64_t>()});
    }
    return list;
  }, Statements::reads);
}

// The slices are queried at once on their own connections, each sorted by
// its server process, then merged here: a long list sorts on several cores.
StoreResult<std::vector<RankedPlayer>> PostgresScoreStore::ranking(
    GameKind kind, std::optional<AccountKind> account) {
  // One call can hold kRankingParts pooled connections at once. The parts are separate
  // transactions, but each player belongs to exactly one, so a win committed in between cannot
  // list anyone twice.
  std::vector<std::future<StoreResult<std::vector<StampedRow>>>> parts;
  for (int part = 0; part < kRankingParts; ++part) {
    parts.push_back(std::async(std::launch::async,
                               [this, kind, account, part] { return ranking_part(kind, account, part); }));
  }
  std::vector<StampedRow> merged;
  std::optional<StoreError> error;
  for (auto& part : parts) {
    auto rows = part.get();
    if (auto* failed = std::get_if<StoreError>(&rows)) {
      // The loop goes on to collect the other parts. When several fail, the last error is the one
      // returned, and a list with a slice missing is never handed out.
      error = *failed;
      continue;
    }
    auto& slice = std::get<std::vector<StampedRow>>(rows);
    // Kept as an offset, not an iterator, because the insert may move the vector's storage.
    const auto middle = static_cast<std::ptrdiff_t>(merged.size());
    merged.insert(merged.end(), std::make_move_iterator(slice.begin()),
                  std::make_move_iterator(slice.end()));
    // Both halves must already be in this order, so the comparison has to match the ORDER BY of
    // "ranking_part". Wins of 9, 5 merged with 7, 5 give 9, 7, 5, 5, the two fives by lower stamp.
    std::inplace_merge(merged.begin(), merged.begin() + middle, merged.end(),
                       [](const StampedRow& a, const StampedRow& b) {
                         return a.row.wins != b.row.wins ? a.row.wins > b.row.wins
                                                         : a.reached < b.reached;
                       });
  }
  if (error) return *error;
  std::vector<RankedPlayer> list;
  list.reserve(merged.size());
  for (StampedRow& stamped : merged) list.push_back(std::move(stamped.row));
  return list;
}

StoreResult<Standings> PostgresScoreStore::standings(const PlayerKey& player) {
  return in_transaction<Standings>([&](pqxx::transaction_base& tx) {
    Standings standings;
    for (const auto& row : tx.exec_prepared("own_wins", account_text(player.account), player.key)) {
      const auto kind = kind_from_number(row[0].as<int>());
      // A kind number unknown to this program is passed over rather than failing the whole answer.
      if (!kind) continue;
      const std::int64_t won = row[1].as<std::int64_t>();
      const auto ahead = tx.exec_prepared1("ahead", row[0].as<int>(), won, row[2].as<std::int64_t>());
      // The place is one more than the number of players ahead, so 2 ahead means place 3. Stamps
      // come from a sequence and do not repeat, so equal wins still give different places.
      standings[kind_index(*kind)] = Standing{won, ahead[0].as<std::int64_t>() + 1};
    }
    return standings;
  }, Statements::reads);
}

// The query sets no order, so a caller that needs a ranking must sort; the stamp is included to
// settle equal wins.
StoreResult<std::vector<StampedWin>> PostgresScoreStore::all_wins() {
  return in_transaction<std::vector<StampedWin>>([&](pqxx::transaction_base& tx) {
    std::vector<StampedWin> wins;
    for (const auto& row : tx.exec_prepared("all_wins")) {
      const auto kind = kind_from_number(row[2].as<int>());
      if (!kind) continue;
      wins.push_back({{account_of(row[0]), row[1].as<std::string>()}, *kind,
                      row[3].as<std::int64_t>(), row[4].as<std::int64_t>()});
    }
    return wins;
  }, Statements::reads);
}

// Saving again replaces both the name and the email, so a caller must pass both values it wants
// kept.
StoreResult<bool> PostgresScoreStore::save_apple_profile(const std::string& idapple,
                                                         const AppleProfile& profile) {
  return in_transaction<bool>([&](pqxx::transaction_base& tx) {
    tx.exec_prepared0("save_profile", idapple, profile.name, profile.email);
    return true;
  });
}

StoreResult<std::optional<AppleProfile>> PostgresScoreStore::apple_profile(
    const std::string& idapple) {
  return in_transaction<std::optional<AppleProfile>>([&](pqxx::transaction_base& tx) {
    const pqxx::result rows = tx.exec_prepared("fetch_profile", idapple);
    // No profile is a successful answer with an empty optional, which callers can tell from a
    // query that failed.
    if (rows.empty()) return std::optional<AppleProfile>();
    return std::optional(AppleProfile{rows[0][0].as<std::string>(), rows[0][1].as<std::string>()});
  }, Statements::reads);
}

// The query runs on its own thread, so the answer comes within the limit
// even while a broken connection takes its connect timeout to open again;
// one probe at a time, and the store waits for it when it goes.
StoreResult<bool> PostgresScoreStore::ping(int limit_ms) {
  std::shared_future<StoreResult<bool>> probe;
  {
    std::lock_guard lock(ping_mutex_);
    // A probe still running is shared rather than started again, so repeated pings to a silent
    // server take up one thread and one pooled connection. Waiting zero seconds only asks whether
    // it has finished.
    if (!ping_.valid() || ping_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      ping_ = std::async(std::launch::async, [this] {
                return in_transaction<bool>(
                    [](pqxx::transaction_base& tx) {
                      tx.exec("SELECT 1");
                      return true;
                    },
                    Statements::one);
              }).share();
    }
    // Copied under the lock and waited on outside it, so a slow probe does not block other
    // callers, each of which has its own limit.
    probe = ping_;
  }
  // Only this wait is cut short. The probe goes on under the store's own timeouts, and a later
  // ping may join it while it runs.
  if (probe.wait_for(std::chrono::milliseconds(limit_ms)) != std::future_status::ready)
    return StoreError{"no answer within " + std::to_string(limit_ms) + " ms", true};
  return probe.get();
}

void PostgresScoreStore::watch_changes(ChangeHandler handler) {
  // An empty handler means stop watching, and this returns only when the listener thread has
  // ended.
  if (!handler) return feed_.stop();
  std::string error;
  if (!feed_.start(std::move(handler), error))
    spdlog::error("{}; other processes' changes will not be seen", error);
}

StoreResult<bool> PostgresScoreStore::delete_player(const PlayerKey& player) {
  return in_transaction<bool>([&](pqxx::transaction_base& tx) {
    // Profiles are keyed by the Apple key alone and do not refer to players, so this one goes even
    // when no player row exists. The result is then false, yet the removal is still committed.
    if (player.account == AccountKind::apple) tx.exec_prepared0("delete_profile", player.key);
    const pqxx::result found = tx.exec_prepared("find_player", account_text(player.account), player.key);
    if (found.empty()) return false;
    const std::int64_t id = found[0][0].as<std::int64_t>();
    // wins and submission_keys refer to players(id), so their rows must go before the player's, or
    // the foreign keys would refuse the last delete.
    tx.exec_prepared0("delete_wins", id);
    tx.exec_prepared0("delete_submission_keys", id);
    tx.exec_prepared0("delete_player", id);
    notify(tx, {StoreChange::What::deleted, player});
    return true;
  });
}

}  // namespace velmora::scores
