/*
 * Keeps scores in one SQLite file, with a single writing connection and a small pool of reading
 * ones. A write hands a piece of work to write(), which queues it; one of the waiting threads runs
 * the whole queue through commit_batch on the Writer, and the others sleep until their entry is
 * done. Work returns an empty optional to say that the database failed, which undoes that piece
 * alone. Reads borrow a pooled connection and never enter the queue. Every counted win takes a
 * rising stamp, and the lower stamp wins a tie in the ranking.
 */
#include "server/scores/store/sqlite_score_store.h"

#include <sqlite3.h>

#include "sqlite/sqlite_transaction.h"

namespace velmora::scores {
namespace {

using sqlite::SqliteDatabase;
using sqlite::SqliteStatement;

constexpr int kReaders = 4;

// Run at every open, so each statement has to accept a database that already has it; a column
// added to one of these tables would not reach an existing file. wins_order serves both the sorted
// ranking and the range counts of standings, and wins_reached gives open() the highest stamp
// without a scan.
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
CREATE INDEX IF NOT EXISTS wins_reached ON wins (reached);
CREATE TABLE IF NOT EXISTS submission_keys (
  player INTEGER NOT NULL REFERENCES players(id),
  submission TEXT NOT NULL,
  PRIMARY KEY (player, submission));
)sql";

const char* account_text(AccountKind account) {
  return account == AccountKind::apple ? "apple" : "google";
}

// Reads the connection's latest error, so call it before anything else runs on that connection, as
// commit_batch does ahead of its rollback.
StoreError failure(SqliteDatabase& db) { return StoreError{db.last_error()}; }

// The connection settings every connection needs: wait for the writer
// instead of failing at once, WAL so readers never block it, and FULL so a
// commit is on the disk before its win is answered (NORMAL may lose the last
// commits to a power cut).
bool configure(SqliteDatabase& db) {
  // Set first, so that the switch to WAL below also waits for a lock, up to 5000 ms.
  sqlite3_busy_timeout(db.handle(), 5000);
  // A negative cache_size counts KiB: 65536 KiB is 64 MiB for each connection, so up to 320 MiB
  // for the writer and four readers.
  return db.execute("PRAGMA journal_mode=WAL") && db.execute("PRAGMA synchronous=FULL") &&
         db.execute("PRAGMA cache_size=-65536");
}

// A read transaction: one snapshot for every statement of a request.
class ReadSnapshot {
 public:
  // A plain BEGIN is deferred: the snapshot is fixed by the first SELECT that follows, not here.
  explicit ReadSnapshot(SqliteDatabase& db) : db_(db), begun_(db.execute("BEGIN")) {}
  ~ReadSnapshot() {
    if (begun_) db_.execute("COMMIT");
  }
  bool begun() const { return begun_; }

 private:
  SqliteDatabase& db_;
  bool begun_;
};

// An empty result means either no such player or a failed lookup, and `ok` tells them apart. It is
// left untouched when a row is found, so the caller must start it as true.
std::optional<std::int64_t> find_player(SqliteDatabase& db, const PlayerKey& player, bool& ok) {
  SqliteStatement find(db, "SELECT id FROM players WHERE account = ? AND key = ?");
  find.bind(1, account_text(player.account));
  find.bind(2, player.key);
  if (find.next_row()) return find.column_int(0);
  ok = find.done();
  return std::nullopt;
}

}  // namespace

// Leaves a kept statement reset on every way out, so no statement is still
// in progress when the transaction commits.
class ResetOnExit {
 public:
  // Also reset on the way in, since SQLite refuses to bind to a statement that is still in
  // progress. Old bindings survive a reset, so each use binds all its parameters again.
  explicit ResetOnExit(SqliteStatement& statement) : statement_(statement) { statement_.reset(); }
  ~ResetOnExit() { statement_.reset(); }

 private:
  SqliteStatement& statement_;
};

// The one writing connection with the statements every write uses prepared
// once, and the order stamp of the next count reached (only this connection
// writes, so a counter in memory is enough).
struct SqliteScoreStore::Writer {
  // The initializers prepare against the member `db`, not the emptied parameter, and need the
  // tables to exist, so open() runs the schema first. A statement that fails to prepare shows up
  // only in ready().
  explicit Writer(SqliteDatabase opened)
      : db(std::move(opened)),
        find(db, "SELECT id, name, photo FROM players WHERE account = ? AND key = ?"),
        update(db, "UPDATE players SET name = ?, photo = ? WHERE id = ?"),
        insert(db, "INSERT INTO players (account, key, name, photo) VALUES (?, ?, ?, ?) "
                   "RETURNING id"),
        add(db, "INSERT INTO wins (player, kind, won, reached) VALUES (?, ?, 1, ?) "
                "ON CONFLICT (player, kind) DO UPDATE SET won = won + 1, "
                "reached = excluded.reached RETURNING won"),
        keep_key(db, "INSERT INTO submission_keys (player, submission) VALUES (?, ?) ON CONFLICT DO NOTHING"),
        current(db, "SELECT won, reached FROM wins WHERE player = ? AND kind = ?") {}

  bool ready() const {
    return find.ok() && update.ok() && insert.ok() && add.ok() && keep_key.ok() && current.ok();
  }
  std::optional<std::int64_t> upsert_player(const PlayerDetails& details, bool& changed);
  bool count_win(std::int64_t player, GameKind kind, WinCount& count);
  std::optional<bool> key_is_new(std::int64_t player, const std::string& key);
  bool current_count(std::int64_t player, GameKind kind, WinCount& count);

  // Declared before the statements so that it is opened before them and closed after them.
  SqliteDatabase db;
  SqliteStatement find, update, insert, add, keep_key, current;
  // The stamp for the next counted win. open() moves it past the stored ones, and commit_batch
  // puts it back when a write or a whole batch is undone.
  std::int64_t next_reached = 1;
};

// The player's row id, creating the row or refreshing name and photo.
std::optional<std::int64_t> SqliteScoreStore::Writer::upsert_player(const PlayerDetails& details,
                                                                    bool& changed) {
  // An empty result means that the database failed. `changed` comes back true for a new row as
  // well as for a new name or photo.
  ResetOnExit finding(find);
  find.bind(1, account_text(details.player.account));
  find.bind(2, details.player.key);
  if (find.next_row()) {
    const std::int64_t id = find.column_int(0);
    changed = find.column_text(1) != details.name || find.column_text(2) != details.photo;
    if (!changed) return id;
    update.bind(1, details.name);
    update.bind(2, details.photo);
    update.bind(3, id);
    return update.run() ? std::optional(id) : std::nullopt;
  }
  // No row can also mean that the lookup broke off; inserting is right only after it ran to its
  // end.
  if (!find.done()) return std::nullopt;
  changed = true;
  // RETURNING makes this statement yield a row, so it is still in progress when the id is read;
  // the guard resets it after that.
  ResetOnExit inserting(insert);
  insert.bind(1, account_text(details.player.account));
  insert.bind(2, details.player.key);
  insert.bind(3, details.name);
  insert.bind(4, details.photo);
  if (!insert.next_row()) return std::nullopt;
  return insert.column_int(0);
}

// The first win inserts 1 and a later one adds to it. With 4 wins stored and next_reached at 12,
// the row becomes 5 wins with stamp 12, and next_reached goes to 13. A failure leaves the stamp
// unused.
bool SqliteScoreStore::Writer::count_win(std::int64_t player, GameKind kind, WinCount& count) {
  ResetOnExit adding(add);
  add.bind(1, player);
  add.bind(2, static_cast<std::int64_t>(kind_number(kind)));
  add.bind(3, next_reached);
  if (!add.next_row()) return false;
  count.wins = add.column_int(0);
  count.reached = next_reached++;
  return true;
}

// Kept in the win's transaction: false when the player sent this key before.
std::optional<bool> SqliteScoreStore::Writer::key_is_new(std::int64_t player, const std::string& key) {
  // Keys are unique per player, so two players may send the same one. An empty result is a
  // database failure, not a repeat.
  keep_key.bind(1, player);
  keep_key.bind(2, key);
  if (!keep_key.run()) return std::nullopt;
  // A new key changes one row, a known one hits DO NOTHING and changes none. The number belongs to
  // the connection's last write, so no other write may come between.
  return sqlite3_changes(db.handle()) > 0;
}

// The count as it stands, for a submission seen before.
bool SqliteScoreStore::Writer::current_count(std::int64_t player, GameKind kind, WinCount& count) {
  ResetOnExit reading(current);
  current.bind(1, player);
  current.bind(2, static_cast<std::int64_t>(kind_number(kind)));
  if (current.next_row()) {
    count.wins = current.column_int(0);
    count.reached = current.column_int(1);
  }
  count.repeated = true;
  // After a row was read the statement has not reached its end, so a positive count is the sign of
  // success then. No row is fine too: a key is not tied to a kind, and a repeat may name a kind
  // the player never won.
  return current.done() || count.wins > 0;
}

SqliteScoreStore::SqliteScoreStore() = default;
SqliteScoreStore::~SqliteScoreStore() = default;

std::unique_ptr<SqliteScoreStore> SqliteScoreStore::open(const std::filesystem::path& file,
                                                         std::string& error) {
  std::unique_ptr<SqliteScoreStore> store(new SqliteScoreStore());
  SqliteDatabase db = SqliteDatabase::open(file, error);
  if (!db.is_open()) return nullptr;
  if (!configure(db) || !db.execute(kSchema)) {
    error = db.last_error();
    return nullptr;
  }
  store->writer_ = std::make_unique<Writer>(std::move(db));
  // New stamps go on above the highest one stored: 41 gives 42, and an empty table gives 0 and so
  // 1. Starting again at 1 would place new wins ahead of older ones in a tie.
  SqliteStatement last(store->writer_->db, "SELECT coalesce(max(reached), 0) FROM wins");
  if (!store->writer_->ready() || !last.next_row()) {
    error = store->writer_->db.last_error();
    return nullptr;
  }
  store->writer_->next_reached = last.column_int(0) + 1;
  // Opened after the writer, so the file and its tables are there before the first reader.
  for (int i = 0; i < kReaders; ++i) {
    auto reader = std::make_unique<SqliteDatabase>(SqliteDatabase::open(file, error));
    if (!reader->is_open() || !configure(*reader)) return nullptr;
    store->readers_.add(std::move(reader));
  }
  return store;
}

// One write waiting for its batch: run by whichever request leads the batch.
struct SqliteScoreStore::QueuedWrite {
  // Lives on the stack of the write() call that waits for it, and the queue holds only its
  // address, so that call must not return before `done`.
  std::function<bool(Writer&)> work;
  bool done = false;
  std::optional<StoreError> error;
};

// Group commit: every write that arrives while a batch commits joins the
// next one, and a batch is one transaction with one fsync; each write runs
// in a savepoint of its own, so one that fails leaves the others whole.
template <typename T, typename Work>
StoreResult<T> SqliteScoreStore::write(Work work) {
  std::optional<T> result;
  QueuedWrite mine;
  // The result stays in this frame, typed; the batch learns only whether there is one, and an
  // empty one makes it undo the savepoint.
  mine.work = [&](Writer& writer) { return (result = work(writer)).has_value(); };
  std::unique_lock lock(queue_mutex_);
  queue_.push_back(&mine);
  while (!mine.done) {
    // Only one thread leads at a time, and that alone keeps the Writer to one thread, since the
    // batch runs without the mutex. A woken waiter finds its write done or takes the lead for the
    // next batch.
    if (leading_) {
      batch_done_.wait(lock);
      continue;
    }
    leading_ = true;
    std::vector<QueuedWrite*> batch;
    // Takes everything queued, this write included. If A commits alone while B, C and D arrive,
    // one of those three then leads a single commit for all of them.
    batch.swap(queue_);
    lock.unlock();
    commit_batch(batch);
    lock.lock();
    leading_ = false;
    batch_done_.notify_all();
  }
  // Checked before the result, which may hold a value even so: the work succeeded and the commit
  // after it failed.
  if (mine.error) return *mine.error;
  return *result;
}

void SqliteScoreStore::commit_batch(const std::vector<QueuedWrite*>& batch) {
  SqliteDatabase& db = writer_->db;
  const std::int64_t batch_reached = writer_->next_reached;
  // For a batch that did not reach the disk: writes that had succeeded fail as well, and their
  // stamps are free again. A batch that began at 20 and counted three wins goes back from 23 to
  // 20.
  const auto fail_all = [&] {
    writer_->next_reached = batch_reached;
    for (QueuedWrite* write : batch) write->error = failure(db);
  };
  {
    sqlite::SqliteTransaction transaction(db);
    if (!transaction.begun()) {
      fail_all();
      return mark_done(batch);
    }
    for (QueuedWrite* write : batch) {
      const std::int64_t reached = writer_->next_reached;
      if (!db.execute("SAVEPOINT one_write")) {
        write->error = failure(db);
        continue;
      }
      if (write->work(*writer_)) {
        db.execute("RELEASE one_write");
        continue;
      }
      write->error = failure(db);
      writer_->next_reached = reached;
      // ROLLBACK TO undoes the changes but keeps the savepoint open, so it still needs a RELEASE,
      // or the next write would nest inside it.
      db.execute("ROLLBACK TO one_write");
      db.execute("RELEASE one_write");
    }
    if (!transaction.commit()) fail_all();
  }
  mark_done(batch);
}

// Failed writes are marked too: `done` means that the outcome is settled, not that it is good.
void SqliteScoreStore::mark_done(const std::vector<QueuedWrite*>& batch) {
  for (QueuedWrite* write : batch) write->done = true;
}

StoreResult<WinCount> SqliteScoreStore::add_win(const PlayerDetails& player, GameKind kind,
                                                 const std::string& submission_key) {
  return write<WinCount>([&](Writer& writer) {
    WinCount count;
    // The player comes first because the key and the count are stored under the row id. A repeated
    // submission therefore still refreshes name and photo, but a count of 7 stays 7.
    const auto id = writer.upsert_player(player, count.details_changed);
    if (!id) return std::optional<WinCount>();
    // Without a key there is nothing to compare, so each such call counts.
    const auto fresh = submission_key.empty() ? std::optional(true) : writer.key_is_new(*id, submission_key);
    if (!fresh) return std::optional<WinCount>();
    const bool done = *fresh ? writer.count_win(*id, kind, count) : writer.current_count(*id, kind, count);
    return done ? std::optional(count) : std::nullopt;
  });
}

StoreResult<bool> SqliteScoreStore::touch_player(const PlayerDetails& player) {
  return write<bool>([&](Writer& writer) {
    bool changed = false;
    return writer.upsert_player(player, changed) ? std::optional(changed) : std::nullopt;
  });
}

StoreResult<OnlineReport> SqliteScoreStore::add_online_win(const std::string& game_id,
                                                           const PlayerDetails& winner) {
  return write<OnlineReport>([&](Writer& writer) {
    SqliteDatabase& db = writer.db;
    SqliteStatement mark(db, "INSERT INTO online_games (game) VALUES (?) ON CONFLICT DO NOTHING");
    mark.bind(1, game_id);
    if (!mark.run()) return std::optional<OnlineReport>();
    OnlineReport report;
    // The game was reported before, so neither the player nor the count is touched. If a later
    // step fails instead, the savepoint takes the game's mark back too, and a new report can still
    // count.
    if (sqlite3_changes(db.handle()) == 0) return std::optional(report);
    const auto id = writer.upsert_player(winner, report.count.details_changed);
    if (!id || !writer.count_win(*id, GameKind::multi, report.count)) {
      return std::optional<OnlineReport>();
    }
    report.counted = true;
    return std::optional(report);
  });
}

StoreResult<std::vector<RankedPlayer>> SqliteScoreStore::ranking(
    GameKind kind, std::optional<AccountKind> account) {
  auto db = readers_.acquire();
  // Declared after the borrowed connection and before the statement, so on the way out the
  // statement closes first, then the snapshot ends, and only then is the connection given back.
  ReadSnapshot snapshot(*db);
  SqliteStatement rows(*db,
                       "SELECT p.account, p.key, p.name, p.photo, w.won FROM wins w "
                       "JOIN players p ON p.id = w.player WHERE w.kind = ?1 "
                       "AND (?2 = '' OR p.account = ?2) ORDER BY w.won DESC, w.reached");
  rows.bind(1, static_cast<std::int64_t>(kind_number(kind)));
  rows.bind(2, account ? account_text(*account) : "");
  std::vector<RankedPlayer> list;
  while (rows.next_row()) {
    // Any text but "apple" reads as google, which fits the two texts account_text writes; a third
    // account kind would need a change here and in all_wins.
    const AccountKind row_account =
        rows.column_text(0) == "apple" ? AccountKind::apple : AccountKind::google;
    list.push_back({{row_account, rows.column_text(1)}, rows.column_text(2), rows.column_text(3),
                    rows.column_int(4)});
  }
  // The loop ends on an error as well as on the last row; without this check a cut-off list would
  // pass for the full ranking.
  if (!rows.done()) return failure(*db);
  return list;
}

StoreResult<Standings> SqliteScoreStore::standings(const PlayerKey& player) {
  auto db = readers_.acquire();
  // The player's counts and the ranks come from separate statements; the snapshot keeps a win
  // committed in between from making them disagree.
  ReadSnapshot snapshot(*db);
  SqliteStatement own(*db,
                      "SELECT w.kind, w.won, w.reached FROM wins w JOIN players p "
                      "ON p.id = w.player WHERE p.account = ? AND p.key = ?");
  own.bind(1, account_text(player.account));
  own.bind(2, player.key);
  Standings standings;
  while (own.next_row()) {
    const auto kind = kind_from_number(static_cast<int>(own.column_int(0)));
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
    // The rank is one more than the players ahead. With 5 wins at stamp 9, two players above 5 and
    // one who reached 5 at stamp 4, that is 3 + 1 = 4, the same place that ranking gives without
    // an account filter.
    standings[kind_index(*kind)] = Standing{own.column_int(1), ahead.column_int(0) + 1};
  }
  if (!own.done()) return failure(*db);
  return standings;
}

StoreResult<std::vector<StampedWin>> SqliteScoreStore::all_wins() {
  auto db = readers_.acquire();
  ReadSnapshot snapshot(*db);
  SqliteStatement rows(*db,
                       "SELECT p.account, p.key, w.kind, w.won, w.reached FROM wins w "
                       "JOIN players p ON p.id = w.player");
  std::vector<StampedWin> wins;
  while (rows.next_row()) {
    const auto kind = kind_from_number(static_cast<int>(rows.column_int(2)));
    // A kind number this program does not know is left out instead of failing the whole call.
    if (!kind) continue;
    const AccountKind account =
        rows.column_text(0) == "apple" ? AccountKind::apple : AccountKind::google;
    wins.push_back({{account, rows.column_text(1)}, *kind, rows.column_int(3), rows.column_int(4)});
  }
  if (!rows.done()) return failure(*db);
  return wins;
}

StoreResult<bool> SqliteScoreStore::save_apple_profile(const std::string& idapple,
                                                     const AppleProfile& profile) {
  return write<bool>([&](Writer& writer) {
    SqliteStatement save(writer.db,
                         "INSERT INTO apple_profiles (idapple, name, email) VALUES (?, ?, ?) "
                         "ON CONFLICT (idapple) DO UPDATE SET name = excluded.name, "
                         "email = excluded.email");
    save.bind(1, idapple);
    save.bind(2, profile.name);
    save.bind(3, profile.email);
    return save.run() ? std::optional(true) : std::nullopt;
  });
}

StoreResult<std::optional<AppleProfile>> SqliteScoreStore::apple_profile(
    const std::string& idapple) {
  auto db = readers_.acquire();
  // One statement sees one state of the database by itself, so no ReadSnapshot is needed. No
  // profile is a success with an empty optional inside, apart from a failure.
  SqliteStatement fetch(*db, "SELECT name, email FROM apple_profiles WHERE idapple = ?");
  fetch.bind(1, idapple);
  if (fetch.next_row()) return std::optional(AppleProfile{fetch.column_text(0), fetch.column_text(1)});
  if (!fetch.done()) return failure(*db);
  return std::optional<AppleProfile>();
}

StoreResult<bool> SqliteScoreStore::ping(int limit_ms) {
  // The limit covers the wait for a free reader. The write queue is not tried, so a long batch
  // does not fail a ping.
  auto db = readers_.acquire_within(std::chrono::milliseconds(limit_ms));
  if (!db) return StoreError{"no free reader in time", true};
  SqliteStatement one(**db, "SELECT 1");
  if (!one.next_row()) return failure(**db);
  return true;
}

StoreResult<bool> SqliteScoreStore::delete_player(const PlayerKey& player) {
  return write<bool>([&](Writer& writer) {
    SqliteDatabase& db = writer.db;
    // Done before the player is looked up, because a profile can exist without a player row. The
    // answer is then still false, as it speaks of the player only.
    if (player.account == AccountKind::apple) {
      SqliteStatement profile(db, "DELETE FROM apple_profiles WHERE idapple = ?");
      profile.bind(1, player.key);
      if (!profile.run()) return std::optional<bool>();
    }
    bool ok = true;
    const auto id = find_player(db, player, ok);
    if (!ok) return std::optional<bool>();
    if (!id) return std::optional(false);
    SqliteStatement wins(db, "DELETE FROM wins WHERE player = ?");
    wins.bind(1, *id);
    SqliteStatement keys(db, "DELETE FROM submission_keys WHERE player = ?");
    keys.bind(1, *id);
    SqliteStatement row(db, "DELETE FROM players WHERE id = ?");
    row.bind(1, *id);
    // Wins and keys refer to the player row, so they go first. The chain stops at the first
    // failure, and the empty result brings everything back, the Apple profile included.
    return wins.run() && keys.run() && row.run() ? std::optional(true) : std::nullopt;
  });
}

}  // namespace velmora::scores
