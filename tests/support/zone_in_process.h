#pragma once
// The game server's real zone in the test's own process, reached by the
// app's multiplayer clients through the event loop: each client is one
// connection, its requests go to the zone on the next turn of the loop and
// the zone's events come back the same way, in order. The zone's clock is
// the loop's, so its time limits fall when the test advances the loop.
//
// The login's token is taken as proven for the name it comes with: the
// edge's token check has tests of its own, and this stands in only for the
// sockets and the check, never for what the zone decides.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/loop/event_loop.h"
#include "platform/loop/one_shot.h"
#include "platform/loop/timer.h"
#include "platform/multiplayer/message_client.h"
#include "rules/random_source.h"
#include "server/game/core/zone.h"

namespace velmora::testing {

class ZoneInProcess {
 public:
  class Client;

  explicit ZoneInProcess(platform::EventLoop& loop, server::game::ZoneSettings settings = small_zone(),
                         std::uint64_t seed = 7)
      : loop_(loop), random_(seed), zone_(std::move(settings), random_, observer_), deadline_(loop, 1) {}
  ~ZoneInProcess() { *alive_ = false; }
  ZoneInProcess(const ZoneInProcess&) = delete;
  ZoneInProcess& operator=(const ZoneInProcess&) = delete;

  // Three rooms a group, as the lobby tests expect.
  static server::game::ZoneSettings small_zone() {
    server::game::ZoneSettings s;
    s.rooms_per_group = 3;
    return s;
  }

  // A fresh client for each connection attempt, as the app asks for one.
  platform::MultiplayerClientFactory factory() {
    return [this] { return std::unique_ptr<platform::MultiplayerClient>(std::make_unique<Client>(*this)); };
  }
  server::game::Zone& zone() { return zone_; }
  // Every request the zone received, in order, with its connection.
  const std::vector<std::pair<server::game::ConnectionId, protocol::Message>>& requests() const { return requests_; }
  // The requests of the connections that logged in as `subject`, in order.
  std::vector<protocol::Message> requests_of(const std::string& subject) const {
    std::vector<protocol::Message> out;
    for (const auto& [c, m] : requests_) {
      auto it = subjects_.find(c);
      if (it != subjects_.end() && it->second == subject) out.push_back(m);
    }
    return out;
  }
  struct Event {
    server::game::TimeMs at;
    std::string to;  // the subject
    protocol::Message message;
  };
  // The events the zone sent to logged-in connections, in order.
  const std::vector<Event>& events() const { return events_; }
  // The extension requests `cmd` that reached the zone.
  std::vector<protocol::Object> extensions(std::string_view cmd) const {
    std::vector<protocol::Object> out;
    for (const auto& [c, m] : requests_)
      if (m.type == protocol::request::kExtension && protocol::get_text(m.fields, "cmd") == cmd)
        out.push_back(protocol::get_object(m.fields, "params").value_or(protocol::Object{}));
    return out;
  }

  // Every connection breaks at once, as when the network goes: the zone sees
  // drops and each client its connection lost.
  void break_connections() {
    auto clients = clients_;
    for (auto& [id, c] : clients) {
      left(id, false);
      c->hand_over({std::string(protocol::event::kConnectionLost), {{"reason", "closed"}}});
    }
  }

  // The connections of one player break, the others stay.
  void break_connection_of(const std::string& subject) {
    auto clients = clients_;
    for (auto& [id, c] : clients) {
      if (auto s = subjects_.find(id); s == subjects_.end() || s->second != subject) continue;
      left(id, false);
      c->hand_over({std::string(protocol::event::kConnectionLost), {{"reason", "closed"}}});
    }
  }

  class Client final : public platform::MessageClient {
   public:
    explicit Client(ZoneInProcess& zone) : zone_(zone), alive_(zone.alive_) {}
    ~Client() override {
      if (open_ && !alive_.expired()) zone_.closed(id_);
    }
    void set_handlers(platform::MultiplayerHandlers handlers) override { handlers_ = std::move(handlers); }
    void connect(const platform::MultiplayerAddress&) override {
      if (open_ || ended_) return;
      open_ = true;
      id_ = zone_.opened(this);
    }
    void logout() override {
      if (!connected()) return;
      zone_.left(id_, true);
      open_ = false;
      hand_over({std::string(protocol::event::kConnectionLost), {{"reason", "logout"}}});
    }
    void disconnect() override {
      if (!connected()) return;
      zone_.left(id_, false);
      open_ = false;
      hand_over({std::string(protocol::event::kConnectionLost), {{"reason", "disconnect"}}});
    }
    bool connected() const override { return open_ && !ended_; }

    // An event of the zone, on the loop.
    void hand_over(protocol::Message event) {
      zone_.loop_.post([this, alive = std::weak_ptr<bool>(life_), event = std::move(event)] {
        if (alive.expired() || ended_) return;
        const bool lost = event.type == protocol::event::kConnectionLost;
        if (!lost && !open_) return;  // nothing reaches a client after its disconnect
        if (lost) {
          ended_ = true;
          if (open_ && !alive_.expired()) zone_.forget(id_);
          open_ = false;
        }
        auto handlers = handlers_;  // a handler may destroy this client
        platform::dispatch_event(handlers, event, nullptr);
      });
    }

   private:
    void send(protocol::Message request) override {
      if (!connected()) return;
      zone_.loop_.post([z = &zone_, alive = alive_, id = id_, request = std::move(request)] {
        if (!alive.expired()) z->received(id, request);
      });
    }

    ZoneInProcess& zone_;
    std::weak_ptr<bool> alive_;
    std::shared_ptr<bool> life_ = std::make_shared<bool>(true);
    platform::MultiplayerHandlers handlers_;
    server::game::ConnectionId id_ = 0;
    bool open_ = false, ended_ = false;
  };

 private:
  struct NoRecords final : server::game::ZoneObserver {
    void game_finished(const server::game::GameRecord&) override {}
    void game_result(const server::game::GameResult&) override {}
  };

  server::game::TimeMs now() const { return loop_.now(); }

  server::game::ConnectionId opened(Client* c) {
    const auto id = next_++;
    clients_[id] = c;
    route(zone_.connected(id, now()));
    return id;
  }
  void received(server::game::ConnectionId id, const protocol::Message& m) {
    if (!clients_.count(id)) return;
    requests_.emplace_back(id, m);
    if (m.type == protocol::request::kLogin) {
      identity::VerifiedIdentity who;
      who.issuer = "https://accounts.test";
      who.subject = protocol::get_text(m.fields, "name").value_or("");
      who.name = who.subject;
      subjects_[id] = who.subject;
      return route(zone_.logged_in(id, who, protocol::get_text(m.fields, "zone").value_or(""), now()));
    }
    route(zone_.received(id, m, now()));
  }
  void left(server::game::ConnectionId id, bool deliberate) {
    if (clients_.erase(id)) route(zone_.disconnected(id, deliberate, now()));
  }
  void closed(server::game::ConnectionId id) { left(id, false); }
  // The zone ended this connection itself (connection_lost sent); the edge
  // then closes it as a drop.
  void forget(server::game::ConnectionId id) { left(id, false); }

  void route(server::game::Outgoings out) {
    for (auto& o : out) {
      if (auto s = subjects_.find(o.to); s != subjects_.end()) events_.push_back({now(), s->second, o.message});
      auto it = clients_.find(o.to);
      if (it != clients_.end()) it->second->hand_over(std::move(o.message));
    }
    arm();
  }
  // The zone's next time limit, on the loop's clock.
  void arm() {
    deadline_.stop();
    deadline_.detach_all();
    const auto due = zone_.next_deadline();
    if (!due) return;
    deadline_.set_interval(std::max<server::game::TimeMs>(1, *due - now()));
    platform::start_once(deadline_, [this] { route(zone_.tick(now())); });
  }

  platform::EventLoop& loop_;
  escoba::seeded_random random_;
  NoRecords observer_;
  server::game::Zone zone_;
  platform::Timer deadline_;
  std::map<server::game::ConnectionId, Client*> clients_;
  std::map<server::game::ConnectionId, std::string> subjects_;
  std::vector<Event> events_;
  std::vector<std::pair<server::game::ConnectionId, protocol::Message>> requests_;
  server::game::ConnectionId next_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::testing
