/*
 * Keeps players, wins, Apple profiles and counted online games in one SQLite file. Writes share a
 * single connection and run one at a time through write_transaction, where an empty result from
 * the work means failure and prevents the commit. Reads borrow a connection from a pool and see
 * committed data. The order of a ranking comes from the win count and a stamp drawn from a shared
 * counter, and both ranking and standings depend on that same rule.
 */
#include "server/scores/sqlite_score_store.h"

#include <sqlite3.h>

#include "platform/store/sqlite_transaction.h"

namespace velmora::scores {
namespace {

using platform::SqliteDatabase;
using platform::SqliteStatement;

constexpr int kReaders = 4;

// Runs at each start, so its statements must leave existing data alone: the counter row is
// inserted just when missing, or stamps would start again from 0 and new wins would rank before
// older ones. A player has one wins row per kind, and wins_order matches the sort of the ranking.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY,
  account TEXT NOT NULL,
  key TEXT NOT NULL,
  name TEXT NOT NULL,
  photo TEXT NOT NULL,
  UNIQUE (account, key));
CREATE TABLE IF NOT EXISTS wins (
  player INTEGER NOT NULL REFERENCES players(id),
  kind INTEGER NOT NULL,
  won INTEGER NOT NULL,
  reached INTEGER NOT NULL,
  PRIMARY KEY (player, kind));
CREATE INDEX IF NOT EXISTS wins_order ON wins (kind, won DESC, reached);
CREATE TABLE IF NOT EXISTS apple_profiles (
  idapple TEXT PRIMARY KEY,
  name TEXT NOT NULL,
  email TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS online_games (game TEXT PRIMARY KEY);
CREATE TABLE IF NOT EXISTS counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT OR IGNORE INTO counters (name, value) VALUES ('reached', 0);
)sql";

// These words are stored in the account column and compared in ranking; changing one would orphan
// the existing rows.
const char* account_text(AccountKind account) {
  return account == AccountKind::apple ? "apple" : "google";
}

StoreError failure(SqliteDatabase& db) { return StoreError{db.last_error()}; }

// The connection settings every connection needs: wait for the writer
// instead of failing at once, and WAL so readers never block it.
bool configure(SqliteDatabase& db) {
  // Up to 5000 ms of waiting for a lock. In WAL mode, NORMAL does not sync on each commit, which
  // makes commits cheaper at the price that a power cut may undo the latest ones.
  sqlite3_busy_timeout(db.handle(), 5000);
  return db.execute("PRAGMA journal_mode=WAL") && db.execute("PRAGMA synchronous=NORMAL");
}

// A read transaction: one snapshot for every statement of a request.
class ReadSnapshot {
 public:
  // A plain BEGIN takes no snapshot yet; the first SELECT after it does.
  explicit ReadSnapshot(SqliteDatabase& db) : db_(db), begun_(db.execute("BEGIN")) {}
  ~ReadSnapshot() {
    if (begun_) db_.execute("COMMIT");
  }
  bool begun() const { return begun_; }

 private:
  SqliteDatabase& db_;
  bool begun_;
};

// The player's row id, creating the row or refreshing name and photo.
std::optional<std::int64_t> upsert_player(SqliteDatabase& db, const PlayerDetails& details,
                                          bool& changed) {
  // Looks before writing, so a player whose name and photo are unchanged costs no write to this
  // table. Must run inside a write transaction, or another writer could come between the look and
  // the insert.
  SqliteStatement find(db, "SELECT id, name, photo FROM players WHERE account = ? AND key = ?");
  find.bind(1, account_text(details.player.account));
  find.bind(2, details.player.key);
  if (find.next_row()) {
    const std::int64_t id = find.column_int(0);
    changed = find.column_text(1) != details.name || find.column_text(2) != details.photo;
    if (!changed) return id;
    SqliteStatement update(db, "UPDATE players SET name = ?, photo = ? WHERE id = ?");
    update.bind(1, details.name);
    update.bind(2, details.photo);
    update.bind(3, id);
    return update.run() ? std::optional(id) : std::nullopt;
  }
  // next_row is false both at the end of the rows and on an error; done tells them apart. Without
  // this check a failed read would be taken for a new player.
  if (!find.done()) return std::nullopt;
  changed = true;
  SqliteStatement insert(db,
                         "INSERT INTO players (account, key, name, photo) VALUES (?, ?, ?, ?) "
                         "RETURNING id");
  insert.bind(1, account_text(details.player.account));
  insert.bind(2, details.player.key);
  insert.bind(3, details.name);
  insert.bind(4, details.photo);
  if (!insert.next_row()) return std::nullopt;
  return insert.column_int(0);
}

// Adds one win and returns the new count. The player's row must exist, so callers upsert first.
// With the counter at 41 and 3 wins held, the counter goes to 42 and the row becomes 4 wins
// reached at 42; another player who gets to 4 at stamp 57 ranks behind.
std::optional<std::int64_t> count_win(SqliteDatabase& db, std::int64_t player, GameKind kind) {
  // Takes the next stamp from the counter shared by the kinds and players. As it is part of the
  // same transaction as the win, no two committed wins get the same one.
  SqliteStatement tick(db,
                       "UPDATE counters SET value = value + 1 WHERE name = 'reached' "
                       "RETURNING value");
  if (!tick.next_row()) return std::nullopt;
  const std::int64_t reached = tick.column_int(0);
  // The first win of a kind inserts a row with 1; later ones hit the conflict and add to it.
  // excluded.reached is the new stamp, so it tells when the present count was reached, not the
  // first win.
  SqliteStatement add(db,
                      "INSERT INTO wins (player, kind, won, reached) VALUES (?, ?, 1, ?) "
                      "ON CONFLICT (player, kind) DO UPDATE SET won = won + 1, "
                      "reached = excluded.reached RETURNING won");
  add.bind(1, player);
  add.bind(2, static_cast<std::int64_t>(kind_number(kind)));
  add.bind(3, reached);
  if (!add.next_row()) return std::nullopt;
  return add.column_int(0);
}

// Sets `ok` just when no row came back, to tell a missing player from a failed read; the caller
// must start it as true.
std::optional<std::int64_t> find_player(SqliteDatabase& db, const PlayerKey& player, bool& ok) {
  SqliteStatement find(db, "SELECT id FROM players WHERE account = ? AND key = ?");
  find.bind(1, account_text(player.account));
  find.bind(2, player.key);
  if (find.next_row()) return find.column_int(0);
  ok = find.done();
  return std::nullopt;
}

}  // namespace

std::unique_ptr<SqliteScoreStore> SqliteScoreStore::open(const std::filesystem::path& file,
                                                         std::string& error) {
  std::unique_ptr<SqliteScoreStore> store(new SqliteScoreStore());
  // The writer comes first, since it creates the file's tables and the readers expect to find
  // them.
  store->writer_ = SqliteDatabase::open(file, error);
  if (!store->writer_.is_open()) return nullptr;
  if (!configure(store->writer_) || !store->writer_.execute(kSchema)) {
    error = store->writer_.last_error();
    return nullptr;
  }
  for (int i = 0; i < kReaders; ++i) {
    auto reader = std::make_unique<SqliteDatabase>(SqliteDatabase::open(file, error));
    if (!reader->is_open() || !configure(*reader)) return nullptr;
    store->readers_.add(std::move(reader));
  }
  return store;
}

// Runs `work` on the writer connection and commits if it returned a value. The lock is declared
// before the transaction, so it is released after the transaction has ended and no other thread
// can use the connection in between. Each return reads the error text while the transaction still
// exists, before ending it could replace the message.
template <typename T, typename Work>
StoreResult<T> write_transaction(std::mutex& mutex, SqliteDatabase& db, Work work) {
  std::lock_guard lock(mutex);
  platform::SqliteTransaction transaction(db);
  if (!transaction.begun()) return failure(db);
  std::optional<T> result = work(db);
  if (!result || !transaction.commit()) return failure(db);
  return *result;
}

// Player and win are committed together, so a failed count leaves no new player or changed name
// behind.
StoreResult<WinCount> SqliteScoreStore::add_win(const PlayerDetails& player, GameKind kind) {
  return write_transaction<WinCount>(writer_mutex_, writer_, [&](SqliteDatabase& db) {
    WinCount count;
    const auto id = upsert_player(db, player, count.details_changed);
    const auto won = id ? count_win(db, *id, kind) : std::nullopt;
    if (!won) return std::optional<WinCount>();
    count.wins = *won;
    return std::optional(count);
  });
}

StoreResult<bool> SqliteScoreStore::touch_player(const PlayerDetails& player) {
  return write_transaction<bool>(writer_mutex_, writer_, [&](SqliteDatabase& db) {
    bool changed = false;
    // False is a success too: the player was known and nothing changed. A failure is the empty
    // optional.
    return upsert_player(db, player, changed) ? std::optional(changed) : std::nullopt;
  });
}

StoreResult<OnlineReport> SqliteScoreStore::add_online_win(const std::string& game_id,
                                                           const PlayerDetails& winner) {
  return write_transaction<OnlineReport>(writer_mutex_, writer_, [&](SqliteDatabase& db) {
    // The game id is the mark that a game was counted. It is written in the same transaction as
    // the win, so if the win fails the mark is not kept and the game server can report the game
    // again.
    SqliteStatement mark(db, "INSERT INTO online_games (game) VALUES (?) ON CONFLICT DO NOTHING");
    mark.bind(1, game_id);
    if (!mark.run()) return std::optional<OnlineReport>();
    // Zero changed rows means the id was already there. This has to be asked right after the
    // insert on the same connection, as the next write replaces the figure.
    if (sqlite3_changes(db.handle()) == 0) return std::optional(OnlineReport::already_counted);
    bool changed = false;
    const auto id = upsert_player(db, winner, changed);
    if (!id || !count_win(db, *id, GameKind::multi)) return std::optional<OnlineReport>();
    return std::optional(OnlineReport::counted);
  });
}

StoreResult<std::vector<RankedPlayer>> SqliteScoreStore::ranking(
    GameKind kind, std::optional<AccountKind> account) {
  // Locals are destroyed in reverse order: the statement first, then the snapshot with its COMMIT,
  // and the borrowed connection last. Keep the declarations in this order.
  auto db = readers_.acquire();
  ReadSnapshot snapshot(*db);
  SqliteStatement rows(*db,
                       "SELECT p.account, p.key, p.name, p.photo, w.won FROM wins w "
                       "JOIN players p ON p.id = w.player WHERE w.kind = ?1 "
                       "AND (?2 = '' OR p.account = ?2) ORDER BY w.won DESC, w.reached");
  rows.bind(1, static_cast<std::int64_t>(kind_number(kind)));
  // Without an account the filter's first test holds and rows of both kinds pass.
  rows.bind(2, account ? account_text(*account) : "");
  std::vector<RankedPlayer> list;
  while (rows.next_row()) {
    const AccountKind row_account =
        rows.column_text(0) == "apple" ? AccountKind::apple : AccountKind::google;
    list.push_back({{row_account, rows.column_text(1)}, rows.column_text(2), rows.column_text(3),
                    rows.column_int(4)});
  }
  // A read that broke off midway is reported as a failure, not returned as a shorter list.
  if (!rows.done()) return failure(*db);
  return list;
}

// Finds the player's place in each kind by counting who is ahead instead of reading the ranking.
// The snapshot covers the outer query and the counts, so a win committed meanwhile cannot make
// them disagree.
StoreResult<Standings> SqliteScoreStore::standings(const PlayerKey& player) {
  auto db = readers_.acquire();
  ReadSnapshot snapshot(*db);
  SqliteStatement own(*db,
                      "SELECT w.kind, w.won, w.reached FROM wins w JOIN players p "
                      "ON p.id = w.player WHERE p.account = ? AND p.key = ?");
  own.bind(1, account_text(player.account));
  own.bind(2, player.key);
  Standings standings;
  while (own.next_row()) {
    const auto kind = kind_from_number(static_cast<int>(own.column_int(0)));
    // A kind number this program does not know is passed over, and the other kinds are still
    // answered.
    if (!kind) continue;
    // Two range counts on the ordering index: more wins, or as many reached earlier.
    SqliteStatement ahead(*db,
                          "SELECT (SELECT count(*) FROM wins WHERE kind = ?1 AND won > ?2) + "
                          "(SELECT count(*) FROM wins WHERE kind = ?1 AND won = ?2 "
                          "AND reached < ?3)");
    ahead.bind(1, own.column_int(0));
    ahead.bind(2, own.column_int(1));
    ahead.bind(3, own.column_int(2));
    if (!ahead.next_row()) return failure(*db);
    // Three players with more wins and one with as many who got there earlier make 3 + 1 + 1 =
    // place 5. Kinds without a win keep the default entry.
    standings[kind_index(*kind)] = Standing{own.column_int(1), ahead.column_int(0) + 1};
  }
  if (!own.done()) return failure(*db);
  return standings;
}

StoreResult<bool> SqliteScoreStore::save_apple_profile(const std::string& idapple,
                                                     const AppleProfile& profile) {
  return write_transaction<bool>(writer_mutex_, writer_, [&](SqliteDatabase& db) {
    SqliteStatement save(db,
                         "INSERT INTO apple_profiles (idapple, name, email) VALUES (?, ?, ?) "
                         "ON CONFLICT (idapple) DO UPDATE SET name = excluded.name, "
                         "email = excluded.email");
    // A second save for the same id replaces both name and email, so an empty field in `profile`
    // overwrites a stored one.
    save.bind(1, idapple);
    save.bind(2, profile.name);
    save.bind(3, profile.email);
    return save.run() ? std::optional(true) : std::nullopt;
  });
}

StoreResult<std::optional<AppleProfile>> SqliteScoreStore::apple_profile(
    const std::string& idapple) {
  // One statement reads a consistent state by itself, so no ReadSnapshot is needed.
  auto db = readers_.acquire();
  SqliteStatement fetch(*db, "SELECT name, email FROM apple_profiles WHERE idapple = ?");
  fetch.bind(1, idapple);
  if (fetch.next_row()) return std::optional(AppleProfile{fetch.column_text(0), fetch.column_text(1)});
  if (!fetch.done()) return failure(*db);
  // An empty optional inside a successful result means there is no such profile, unlike the
  // failure above.
  return std::optional<AppleProfile>();
}

// Removes the player with their wins and, for Apple, the profile. The marks in online_games stay,
// so a game reported again after the deletion is not counted anew.
StoreResult<bool> SqliteScoreStore::delete_player(const PlayerKey& player) {
  return write_transaction<bool>(writer_mutex_, writer_, [&](SqliteDatabase& db) {
    // A profile can exist without a players row, so it goes before the lookup. If no player is
    // then found, the result is false but still commits, and the profile stays deleted.
    if (player.account == AccountKind::apple) {
      SqliteStatement profile(db, "DELETE FROM apple_profiles WHERE idapple = ?");
      profile.bind(1, player.key);
      if (!profile.run()) return std::optional<bool>();
    }
    bool ok = true;
    const auto id = find_player(db, player, ok);
    if (!ok) return std::optional<bool>();
    if (!id) return std::optional(false);
    // Wins refer to the player's row, so they are deleted first; if either delete fails, neither
    // is committed.
    SqliteStatement wins(db, "DELETE FROM wins WHERE player = ?");
    wins.bind(1, *id);
    SqliteStatement row(db, "DELETE FROM players WHERE id = ?");
    row.bind(1, *id);
    return wins.run() && row.run() ? std::optional(true) : std::nullopt;
  });
}

}  // namespace velmora::scores
