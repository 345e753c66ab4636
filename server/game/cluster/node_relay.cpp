#include "server/game/cluster/node_relay.h"

#include <boost/asio/post.hpp>
#include <spdlog/spdlog.h>

#include <charconv>
#include <chrono>

#include "protocol/codec.h"

namespace velmora::server::game {

namespace pr = protocol;

namespace {

// Items: to a host  R HOME CONN FRAME | G HOME CONN | T HOME CONN 0|1 |
//                   A HOME CONN AT MOVE | L HOME CONN AT LOGIN
//        to a home  K CONN | E CONN FRAME | C CONN 0|1 | X CONN
constexpr pr::DecodeLimits kPeerLimits{.max_bytes = 1 << 20, .max_depth = 32, .max_values = 1 << 16};

std::string channel_of(const std::string& node) { return "escoba:node:" + node; }

TimeMs unix_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The next space-separated word of `rest`, which keeps what follows it.
std::string_view word(std::string_view& rest) {
  const auto space = rest.find(' ');
  const std::string_view w = rest.substr(0, space);
  rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  return w;
}

std::optional<std::int64_t> number(std::string_view text) {
  std::int64_t n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::optional<pr::Object> object_of(std::string_view json) {
  auto decoded = pr::decode(json, kPeerLimits);
  if (auto* m = std::get_if<pr::Message>(&decoded)) return std::move(m->fields);
  return std::nullopt;
}

}  // namespace

NodeRelay::NodeRelay(boost::asio::io_context& io, RedisConnection& redis, RedisConnection& mailbox, GameHub& hub,
                     std::string node_id, TimeMs lease_ms, Alive alive)
    : io_(io),
      redis_(redis),
      mailbox_(mailbox),
      hub_(hub),
      node_id_(std::move(node_id)),
      lease_ms_(lease_ms),
      alive_(std::move(alive)),
      watch_timer_(io) {}

void NodeRelay::start() {
  mailbox_.subscribe(channel_of(node_id_), [this](const std::string& m) { heard(m); });
  mailbox_.start();
  watch();
}

bool NodeRelay::alive(const std::string& node) const {
  if (alive_(node)) return true;
  auto it = heard_from_.find(node);
  return it != heard_from_.end() && unix_ms() - it->second <= lease_ms_;
}

std::string NodeRelay::key(const RemoteConnection::Home& home) const {
  return home.node + '/' + std::to_string(home.connection);
}

std::optional<ConnectionId> NodeRelay::hosted_for(const RemoteConnection::Home& home) const {
  auto it = by_home_.find(key(home));
  if (it == by_home_.end()) return std::nullopt;
  return it->second;
}

void NodeRelay::send_away(UserMove move) {
  const std::string json = pr::encode({"move", move_object(move)});
  const std::string at = std::to_string(unix_ms());
  auto hosted = hosted_.find(move.connection);
  if (hosted == hosted_.end()) {
    // One of this node's own players: its socket stays here.
    put(move.to, {"A ", node_id_, " ", std::to_string(move.connection), " ", at, " ", json});
    carried_[move.connection] = Carried{move.to, false, unix_ms(), std::move(move), {}};
    return;
  }
  // Held here for another node: it goes on, and its home learns of it
  // from the next host's acknowledgement.
  const RemoteConnection::Home home = hosted->second.session->home();
  put(move.to, {"A ", home.node, " ", std::to_string(home.connection), " ", at, " ", json});
  hosted->second.session->silence();
  moved_on_[key(home)] = {move.to, unix_ms()};
  by_home_.erase(key(home));
  hosted_.erase(hosted);
  const ConnectionId c = move.connection;
  boost::asio::post(io_, [this, c] { hub_.let_go(c); });
}

void NodeRelay::log_in_at(ConnectionId c, const identity::VerifiedIdentity& who, const std::string& zone,
                          const std::string& owner, std::function<void()> fallback) {
  UserMove as{};
  as.who = who;
  pr::Object o = move_object(as);
  o.emplace("zone", zone);
  put(owner, {"L ", node_id_, " ", std::to_string(c), " ", std::to_string(unix_ms()), " ",
              pr::encode({"login", std::move(o)})});
  carried_[c] = Carried{owner, false, unix_ms(), std::nullopt, std::move(fallback)};
}

bool NodeRelay::carry_request(ConnectionId c, const pr::Message& request) {
  auto it = carried_.find(c);
  if (it == carried_.end()) return false;
  put(it->second.host, {"R ", node_id_, " ", std::to_string(c), " ", pr::encode(request)});
  return true;
}

bool NodeRelay::carry_frame(ConnectionId c, std::string_view frame) {
  // A line break would end the item early: such a frame is read here first
  // and goes on encoded, without one.
  auto it = carried_.find(c);
  if (it == carried_.end() || frame.find('\n') != std::string_view::npos) return false;
  put(it->second.host, {"R ", node_id_, " ", std::to_string(c), " ", frame});
  return true;
}

bool NodeRelay::carry_close(ConnectionId c, bool) {
  if (auto it = carried_.find(c); it != carried_.end()) {
    put(it->second.host, {"G ", node_id_, " ", std::to_string(c)});
    carried_.erase(it);
    return true;
  }
  // A hosted player's connection ended here: the zone hears of it as of any.
  if (auto it = hosted_.find(c); it != hosted_.end()) {
    by_home_.erase(key(it->second.session->home()));
    hosted_.erase(it);
  }
  return false;
}

bool NodeRelay::carry_heartbeat(ConnectionId c, bool missed) {
  auto it = carried_.find(c);
  if (it == carried_.end()) return false;
  put(it->second.host, {"T ", node_id_, " ", std::to_string(c), missed ? " 1" : " 0"});
  return true;
}

void NodeRelay::heard(const std::string& message) {
  const auto first = message.find('\n');
  if (first == std::string::npos) return;
  const std::string from = message.substr(0, first);
  heard_from_[from] = unix_ms();
  std::string_view rest = std::string_view(message).substr(first + 1);
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    heard_item(from, rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
}

void NodeRelay::heard_item(const std::string& from, std::string_view item) {
  const std::string_view kind = word(item);
  if (kind.size() != 1) return;
  if (kind == "K" || kind == "E" || kind == "C" || kind == "X") {
    if (auto c = number(word(item))) from_host(from, kind[0], static_cast<ConnectionId>(*c), item);
    return;
  }
  RemoteConnection::Home home;
  home.node = std::string(word(item));
  const auto c = number(word(item));
  if (home.node.empty() || !c) return;
  home.connection = static_cast<ConnectionId>(*c);
  if (kind == "A" || kind == "L") return adopt(home, kind, item);
  to_host(kind, home, item);
}

// Requests, ends and heartbeats of a player held here.
void NodeRelay::to_host(std::string_view kind, const RemoteConnection::Home& home, std::string_view rest) {
  const auto c = hosted_for(home);
  if (!c) {
    if (auto on = moved_on_.find(key(home)); on != moved_on_.end()) {
      put(on->second.first,
          {kind, " ", home.node, " ", std::to_string(home.connection), rest.empty() ? "" : " ", rest});
    } else if (kind == "R") {
      spdlog::warn("node {}: a request for connection {} that nobody here holds", home.node, home.connection);
      put(home.node, {"X ", std::to_string(home.connection)});
    }
    return;
  }
  if (kind == "R") return hub_.received(*c, rest);
  if (kind == "G") return hub_.closed(*c);
  if (kind == "T") return rest == "1" ? hub_.heartbeat_missed(*c) : hub_.heartbeat_answered(*c);
}

void NodeRelay::adopt(const RemoteConnection::Home& home, std::string_view kind, std::string_view rest) {
  const auto at = number(word(rest));
  // Sent before this node stalled: its home has given up on it meanwhile.
  if (!at || unix_ms() - *at > lease_ms_) return;
  if (home.node == node_id_) return arrive(home, rest);
  auto o = object_of(rest);
  auto move = o ? move_from(*o) : std::nullopt;
  if (!move) return spdlog::warn("node {}: a player carried here was unreadable; ignored", home.node);
  if (auto old = hosted_for(home)) hub_.closed(*old);
  auto session = std::make_shared<RemoteConnection>(
      home, [this](const RemoteConnection::Home& h, const Frame& f) { send_home(h, f); },
      [this](const RemoteConnection::Home& h, Connection::Farewell farewell) { close_home(h, farewell); });
  const ConnectionId c = hub_.adopt(session);
  hosted_[c] = Hosted{session};
  by_home_[key(home)] = c;
  moved_on_.erase(key(home));
  put(home.node, {"K ", std::to_string(home.connection)});
  if (kind == "L") return hub_.log_in_adopted(c, move->who, pr::get_text(*o, "zone").value_or(""));
  hub_.apply([c, &move](Zone& zone, TimeMs now) { return zone.arrived(c, *move, now); });
}

void NodeRelay::send_home(const RemoteConnection::Home& home, const Frame& frame) {
  put(home.node, {"E ", std::to_string(home.connection), " ", *frame});
}

// The zone here ended the player's connection: its home closes the socket.
void NodeRelay::close_home(const RemoteConnection::Home& home, Connection::Farewell farewell) {
  const bool restart = farewell == Connection::Farewell::service_restart;
  put(home.node, {"C ", std::to_string(home.connection), restart ? " 1" : " 0"});
  if (auto c = hosted_for(home)) boost::asio::post(io_, [this, c = *c] { hub_.closed(c); });
}

// One of this node's players comes back from the node that held it.
void NodeRelay::arrive(const RemoteConnection::Home& home, std::string_view rest) {
  auto o = object_of(rest);
  auto move = o ? move_from(*o) : std::nullopt;
  carried_.erase(home.connection);
  if (!move) return;
  const ConnectionId c = home.connection;
  hub_.apply([c, &move](Zone& zone, TimeMs now) { return zone.arrived(c, *move, now); });
}

void NodeRelay::from_host(const std::string& from, char kind, ConnectionId c, std::string_view rest) {
  auto it = carried_.find(c);
  const bool ours = it != carried_.end() && (it->second.host == from || kind == 'K');
  if (!ours) {
    // A node holding a player this node no longer sends there: it lets go.
    if (kind == 'E' || kind == 'K') put(from, {"G ", node_id_, " ", std::to_string(c)});
    return;
  }
  Carried& carried = it->second;
  switch (kind) {
    case 'K': {
      carried.host = from;
      carried.acknowledged = true;
      carried.move.reset();
      auto login = std::move(carried.fallback);
      carried.fallback = nullptr;
      if (login) hub_.login_carried(c);
      return;
    }
    case 'E': return hub_.carry_frame(c, std::make_shared<const std::string>(rest));
    case 'C':
      carried_.erase(it);
      return hub_.close_carried(c, rest == "1" ? Connection::Farewell::service_restart : Connection::Farewell::normal);
    case 'X':
      spdlog::warn("connection {}: node {} no longer holds its player; it is sent to come back", c, from);
      give_up(c);
      return;
  }
}

// The host lost the player: its connection ends, and the app comes back.
void NodeRelay::give_up(ConnectionId c) {
  carried_.erase(c);
  hub_.carry_frame(c, std::make_shared<const std::string>(
                          pr::encode({std::string(pr::event::kConnectionLost), {{"reason", "handed_over"}}})));
  hub_.close_carried(c, Connection::Farewell::service_restart);
}

void NodeRelay::put(const std::string& node, std::initializer_list<std::string_view> words) {
  std::string& items = outbox_[node];
  for (std::string_view w : words) items.append(w);
  items.push_back('\n');
  if (flush_posted_) return;
  flush_posted_ = true;
  boost::asio::post(io_, [this] { flush(); });
}

// One message per node and turn of the loop. Without Redis, or while the
// other node's channel has no listener (its connection is coming back), the
// items wait and go again in order.
void NodeRelay::flush() {
  flush_posted_ = false;
  if (!redis_.up()) return;
  std::map<std::string, std::string> due;
  due.swap(outbox_);
  for (auto& [node, items] : unsent_) due[node].insert(0, items);
  unsent_.clear();
  for (auto& [node, items] : due) {
    items.pop_back();
    redis_.command({"PUBLISH", channel_of(node), node_id_ + '\n' + items},
                   [this, node = node, items](const RedisReply& r) {
                     if (r.type == RedisReply::Type::integer && r.integer > 0) return;
                     unsent_[node].append(items).push_back('\n');
                   });
  }
}

// Hosts that did not answer in time, and peers that died.
void NodeRelay::watch() {
  const TimeMs now = unix_ms();
  std::vector<ConnectionId> silent, orphaned, lost;
  // Without Redis nothing is heard of anyone, and once it is back the others
  // need a while to write again: nobody is judged gone meanwhile.
  if (!redis_.up()) up_since_.reset();
  else if (!up_since_) up_since_ = now;
  const bool judging = up_since_ && now - *up_since_ > 2 * lease_ms_;
  for (const auto& [c, carried] : carried_) {
    if (!carried.acknowledged && now - carried.asked_at > lease_ms_) silent.push_back(c);
    else if (judging && carried.acknowledged && !alive(carried.host)) lost.push_back(c);
  }
  for (const auto& [c, hosted] : hosted_)
    if (judging && !alive(hosted.session->home().node)) orphaned.push_back(c);
  for (ConnectionId c : silent) {
    Carried carried = std::move(carried_.at(c));
    carried_.erase(c);
    spdlog::warn("node {} did not take a player in time; it stays here", carried.host);
    if (carried.fallback) {
      carried.fallback();
    } else if (carried.move) {
      // Back here, where a room claimed by a silent node is refused.
      carried.move->hops = kMaxHops;
      hub_.apply([c, &carried](Zone& zone, TimeMs t) { return zone.arrived(c, *carried.move, t); });
    }
  }
  for (ConnectionId c : lost) {
    spdlog::warn("connection {}: node {} that held its player is gone; it is sent to come back", c, carried_.at(c).host);
    give_up(c);
  }
  for (ConnectionId c : orphaned) hub_.closed(c);  // its seat, if any, waits for it to come back
  std::erase_if(moved_on_, [now, this](const auto& m) { return now - m.second.second > 10 * lease_ms_; });
  // Items for a node that is gone go nowhere.
  if (judging) {
    std::erase_if(unsent_, [this](const auto& u) { return !alive(u.first); });
    std::erase_if(outbox_, [this](const auto& u) { return !alive(u.first); });
  }
  if (!unsent_.empty() || !outbox_.empty()) flush();
  watch_timer_.expires_after(std::chrono::milliseconds(std::max<TimeMs>(lease_ms_ / 4, 50)));
  watch_timer_.async_wait([this](boost::system::error_code ec) {
    if (!ec) watch();
  });
}

}  // namespace velmora::server::game
