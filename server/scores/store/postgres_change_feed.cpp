/*
 * Turns store changes into one-line payloads and back, and runs the thread that listens for them.
 * start() opens the first connection on the caller's thread and hands it to run(), which waits for
 * notifications; the receiver parses each one, drops those with this process's origin and passes
 * the rest to deliver(). After a lost connection run() listens again and delivers a default
 * StoreChange to the handler. The handler is shared between threads under handler_mutex_, and
 * stopping_ ends the loop.
 */
#include "server/scores/store/postgres_change_feed.h"

#include <pqxx/pqxx>
#include <spdlog/spdlog.h>

#include <chrono>
#include <random>
#include <sstream>

namespace velmora::scores {
namespace {

// The key goes last because read_player takes the rest of the line for it, so spaces inside a key
// survive.
std::string player_part(const PlayerKey& player) {
  return std::string(player.account == AccountKind::apple ? "apple " : "google ") + player.key;
}

bool read_player(std::istringstream& in, PlayerKey& player) {
  std::string account;
  in >> account;
  if (account != "apple" && account != "google") return false;
  player.account = account == "apple" ? AccountKind::apple : AccountKind::google;
  in >> std::ws;
  std::getline(in, player.key);
  return !player.key.empty();
}

std::string change_text(const StoreChange& change) {
  switch (change.what) {
    case StoreChange::What::count:
      return "count " + std::to_string(kind_number(change.kind)) + " " + std::to_string(change.wins) + " " +
             std::to_string(change.reached) + " " + player_part(change.player);
    case StoreChange::What::details: return "details " + player_part(change.player);
    case StoreChange::What::deleted: return "deleted " + player_part(change.player);
    case StoreChange::What::unknown: break;
  }
  return "unknown";
}

// Random enough to tell the processes on one database apart.
std::string new_origin() {
  std::random_device random;
  return fmt::format("{:08x}{:08x}", random(), random());
}

class Receiver final : public pqxx::notification_receiver {
 public:
  Receiver(pqxx::connection_base& c, std::function<void(const std::string&)> on_payload)
      : notification_receiver(c, kChangeChannel), on_payload_(std::move(on_payload)) {}
  void operator()(const std::string& payload, int) override { on_payload_(payload); }

 private:
  std::function<void(const std::string&)> on_payload_;
};

}  // namespace

std::string change_payload(const std::string& origin, const StoreChange& change) {
  return origin + " " + change_text(change);
}

// With "ab12 count 2 7 90 apple k1", origin becomes ab12 and the change holds the kind numbered 2,
// 7 wins, stamp 90 and the Apple player k1. `origin` may be written even when nothing is returned.
std::optional<StoreChange> parse_change(const std::string& payload, std::string& origin) {
  std::istringstream in(payload);
  std::string what;
  in >> origin >> what;
  StoreChange change;
  if (what == "count") {
    int kind = 0;
    in >> kind >> change.wins >> change.reached;
    const auto known = kind_from_number(kind);
    // A missing or non-numeric field leaves the stream failed, so one test covers all three
    // numbers.
    if (!in || !known) return std::nullopt;
    change.what = StoreChange::What::count;
    change.kind = *known;
  } else if (what == "details" || what == "deleted") {
    change.what = what == "details" ? StoreChange::What::details : StoreChange::What::deleted;
  } else {
    return std::nullopt;
  }
  if (!read_player(in, change.player)) return std::nullopt;
  return change;
}

// A connection with its receiver: LISTEN is sent as the receiver is made.
struct PostgresChangeFeed::Listening {
  std::unique_ptr<pqxx::connection> connection;
  // Declared after the connection so that it is destroyed first: the receiver unregisters itself
  // from a connection that must still exist.
  std::unique_ptr<pqxx::notification_receiver> receiver;
};

std::unique_ptr<PostgresChangeFeed::Listening> PostgresChangeFeed::listen() {
  auto listening = std::make_unique<Listening>();
  listening->connection = std::make_unique<pqxx::connection>(url_);
  listening->receiver = std::make_unique<Receiver>(*listening->connection, [this](const std::string& payload) {
    std::string origin;
    const auto change = parse_change(payload, origin);
    if (!change) spdlog::warn("change feed: a notification not understood, ignored");
    else if (origin != origin_) deliver(*change);  // this process's own writes are applied already
  });
  return listening;
}

bool PostgresChangeFeed::start(ChangeHandler handler, std::string& error) {
  stop();
  {
    std::lock_guard lock(handler_mutex_);
    handler_ = std::move(handler);
  }
  std::unique_ptr<Listening> listening;
  try {
    listening = listen();
  } catch (const std::exception& failure) {
    error = std::string("PostgreSQL change feed: ") + failure.what();
    return false;
  }
  stopping_ = false;
  listener_ = std::thread([this, l = std::move(listening)]() mutable { run(std::move(l)); });
  return true;
}

PostgresChangeFeed::PostgresChangeFeed(std::string url) : url_(std::move(url)), origin_(new_origin()) {}

PostgresChangeFeed::~PostgresChangeFeed() { stop(); }

void PostgresChangeFeed::stop() {
  // Call this from another thread than the listener's, since it joins that one. The join comes
  // before the handler is cleared, so no delivery is cut off halfway.
  stopping_ = true;
  if (listener_.joinable()) listener_.join();
  std::lock_guard lock(handler_mutex_);
  handler_ = nullptr;
}

void PostgresChangeFeed::deliver(const StoreChange& change) {
  std::lock_guard lock(handler_mutex_);
  if (handler_) handler_(change);
}

void PostgresChangeFeed::run(std::unique_ptr<Listening> listening) {
  while (!stopping_) {
    try {
      if (!listening) {
        listening = listen();
        spdlog::info("change feed: listening again; reading every list and place again");
        // Sent only once LISTEN is in force again, so a change committed while the handler catches
        // up is still heard.
        deliver(StoreChange{});
      }
      while (!stopping_) listening->connection->await_notification(0, 250'000);
    } catch (const std::exception& failure) {
      spdlog::warn("change feed lost: {}; listening again in 1 s", failure.what());
      listening.reset();
      // Four short naps instead of one long one, so stop() waits about 250 ms at most here.
      for (int i = 0; i < 4 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

}  // namespace velmora::scores
