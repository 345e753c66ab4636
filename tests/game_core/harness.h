#pragma once
// A zone on a driven clock with scripted clients: each client is a
// connection id with an inbox of the events the zone sent it.

#include <deque>
#include <functional>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "server/game/core/zone.h"

namespace velmora::server::game::testing {

// Draws come from a queue the test fills (to fix a deal), then from a seed.
class ScriptedDraws final : public escoba::random_source {
 public:
  explicit ScriptedDraws(std::uint64_t seed) : fallback_(seed) {}
  double draw() override;
  void push(double d) { queue_.push_back(d); }
  // The draws that make the deal leave the deck in exactly this order
  // (40 distinct card numbers), then the salt.
  void push_deal(const std::vector<int>& order);
  // The draws of a game's start: its id, then the first deal.
  void push_game(const std::vector<int>& order);

 private:
  std::deque<double> queue_;
  escoba::seeded_random fallback_;
};

// Completes a partial deal order (mano's hand, postre's hand, table, ...)
// with the remaining cards in ascending order.
std::vector<int> deck(std::vector<int> first);

struct Observed final : ZoneObserver {
  std::vector<GameRecord> records;
  std::vector<GameResult> results;
  void game_finished(const GameRecord& r) override { records.push_back(r); }
  void game_result(const GameResult& r) override { results.push_back(r); }
};

ZoneSettings test_settings();

class Harness {
 public:
  explicit Harness(ZoneSettings settings = test_settings(), std::uint64_t seed = 7,
                   LobbyDirectory* shared = nullptr);

  // Connects and logs in `subject`; sets "grupo" 0, joins the lobby, sets
  // "nombre" and "photo" as the app does. Returns the connection.
  ConnectionId arrive(const std::string& subject, const std::string& nombre = "");
  ConnectionId connect();
  void login(ConnectionId c, const std::string& subject, const std::string& zone = "escoba");

  void request(ConnectionId c, std::string_view type, protocol::Object fields);
  void ext(ConnectionId c, std::string_view cmd, protocol::Object params = {});
  void vars(ConnectionId c, protocol::Object vars);
  void estado(ConnectionId c, int value) { vars(c, {{"estado", value}}); }
  void join(ConnectionId c, const std::string& room);
  void drop(ConnectionId c, bool deliberate = false);
  void heartbeat_missed(ConnectionId c) { route(zone_.heartbeat_missed(c, now_)); }
  void heartbeat_answered(ConnectionId c) { route(zone_.heartbeat_answered(c, now_)); }
  void advance(TimeMs ms);  // moves the clock and runs what fell due
  TimeMs now() const { return now_; }

  // Two players seated in `room` and both ready: the game has started.
  void seat_pair(ConnectionId a, ConnectionId b, const std::string& room = "Salón 1");

  std::vector<protocol::Message>& inbox(ConnectionId c) { return inbox_[c]; }
  // The extension commands received since the last clear, in order.
  std::vector<std::string> cmds(ConnectionId c) const;
  // The params of the last extension response `cmd`; fails the test if none.
  protocol::Object last(ConnectionId c, std::string_view cmd) const;
  bool got(ConnectionId c, std::string_view cmd) const;
  // The last event of this type, if any.
  const protocol::Message* last_event(ConnectionId c, std::string_view type) const;
  // The code of the last "error" response, room_join_error, login_error or
  // request_error; "" if none came.
  std::string error_code(ConnectionId c) const;
  std::string event_code(ConnectionId c, std::string_view type) const;
  void clear() { inbox_.clear(); }
  void clear(ConnectionId c) { inbox_[c].clear(); }

  // Requests handed to the zone and events it sent, since the start.
  std::int64_t requests() const { return requests_; }
  std::int64_t events() const { return events_; }

  Zone& zone() { return zone_; }
  // A call of the zone's own (an answer from its directory, a player from
  // another zone) at the harness's time; its events reach the inboxes.
  void apply(const std::function<Outgoings(Zone&, TimeMs)>& call) { route(call(zone_, now_)); }
  ScriptedDraws& draws() { return draws_; }
  Observed& observed() { return observed_; }

 private:
  void route(Outgoings out);

  ScriptedDraws draws_;
  Observed observed_;
  std::unique_ptr<Zone> zone_ptr_;
  Zone& zone_;
  TimeMs now_ = 1'000'000;
  ConnectionId next_ = 1;
  std::int64_t requests_ = 0;
  std::int64_t events_ = 0;
  std::map<ConnectionId, std::vector<protocol::Message>> inbox_;
};

identity::VerifiedIdentity identity_of(const std::string& subject);

}  // namespace velmora::server::game::testing
