/*
 * Shares lobby state among server nodes through Redis. On a timer each node writes its group
 * sizes, names and listings into two hashes and reads everyone's back into `nodes_`; listing
 * changes and chat also go out at once on a channel. Queries join the local state with that cache,
 * leaving out nodes whose time stamp is too old. Rooms are owned through expiring keys, which the
 * timer renews. What arrives from Redis reaches the zone through the `apply_` callback, so
 * `connect` comes before `start`.
 */
#include "server/game/cluster/cluster_lobby_directory.h"

#include <boost/asio/post.hpp>

#include <charconv>
#include <chrono>

#include "protocol/codec.h"

namespace velmora::server::game {

namespace pr = protocol;

namespace {

constexpr const char* kGroupsKey = "escoba:lobby:groups";
constexpr const char* kNodesKey = "escoba:lobby:nodes";
constexpr const char* kLobbyChannel = "escoba:lobby";
// Age in milliseconds beyond which a node's names, counts and listings are ignored; `alive` goes
// by the lease instead.
constexpr std::int64_t kStaleMs = 3000;
constexpr pr::DecodeLimits kPeerLimits{.max_bytes = 4 << 20, .max_depth = 32, .max_values = 1 << 18};

// The room's node, claiming it for ARGV[1] when nobody holds it.
constexpr const char* kClaim = R"(local owner = redis.call('GET', KEYS[1])
if not owner then redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[2]) return ARGV[1] end
if owner == ARGV[1] then redis.call('PEXPIRE', KEYS[1], ARGV[2]) end
return owner)";
// Compare and delete run as one script, so a node whose lease ran out cannot delete a key another
// node has claimed since.
constexpr const char* kUnclaim = R"(if redis.call('GET', KEYS[1]) == ARGV[1] then redis.call('DEL', KEYS[1]) end
return 1)";

std::int64_t unix_ms() {
  using namespace std::chrono;
  // Wall clock, because the stamps are compared between machines; a steady clock has no common
  // origin. Nodes' clocks must therefore agree to well within `kStaleMs`.
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string room_key(std::string_view room) { return "escoba:room:" + std::string(room); }

// "G1,G2,MS"; false for anything else.
bool read_counts(std::string_view text, std::int64_t& g1, std::int64_t& g2, std::int64_t& at) {
  // "3,5,1000" fills 3, 5 and 1000; "3,5" and "3,5,1000," are refused, as are negatives. On false
  // the outputs may be partly written.
  std::int64_t* into[] = {&g1, &g2, &at};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, ec] = std::from_chars(p, end, *into[i]);
    if (ec != std::errc{} || *into[i] < 0) return false;
    p = next;
    if (i < 2 && (p == end || *p++ != ',')) return false;
  }
  return p == end;
}

std::optional<pr::Object> object_of(std::string_view json) {
  auto decoded = pr::decode(json, kPeerLimits);
  if (auto* m = std::get_if<pr::Message>(&decoded)) return std::move(m->fields);
  return std::nullopt;
}

// The listings of groups 1 and 2 in `o`, into `node`; bad ones are skipped.
void read_listings(const pr::Object& o, std::array<GroupListing, 3>& into) {
  // A group absent from the object keeps what `into` already held, which lets a message carry just
  // one group.
  for (const pr::Object& l : pr::get<pr::ObjectArray>(o, "listings").value_or(pr::ObjectArray{}))
    if (auto listing = listing_from(l)) into[listing->group] = std::move(*listing);
}

template <typename Names>
pr::TextArray texts(const Names& names) {
  return pr::TextArray(names.begin(), names.end());
}

}  // namespace

// `redis` carries the commands and `lobby` the subscription, as a subscribed Redis connection does
// not ordinarily take other commands.
ClusterLobbyDirectory::ClusterLobbyDirectory(boost::asio::io_context& io, RedisConnection& redis,
                                             RedisConnection& lobby, std::string node_id, TimeMs lease_ms)
    : redis_(redis), lobby_(lobby), node_id_(std::move(node_id)), lease_ms_(lease_ms), io_(io), timer_(io) {}

void ClusterLobbyDirectory::connect(std::function<void(const Change&)> apply,
                                    std::function<GroupListing(int)> listing,
                                    std::function<void(UserMove)> send_away) {
  apply_ = std::move(apply);
  listing_ = std::move(listing);
  send_away_ = std::move(send_away);
}

void ClusterLobbyDirectory::start() {
  lobby_.subscribe(kLobbyChannel, [this](const std::string& m) { heard(m); });
  lobby_.start();
  tick();
}

// Age is measured from the last counts reply, not from now, so while Redis is silent ages stand
// still and nodes are not all declared dead. An unknown node gives false, and so does this node's
// own id, which never enters `nodes_`.
bool ClusterLobbyDirectory::alive(const std::string& node) const {
  auto it = nodes_.find(node);
  return it != nodes_.end() && heard_at_ - it->second.at <= lease_ms_;
}

template <typename Test>
bool ClusterLobbyDirectory::any_alive(Test test) const {
  for (const auto& [id, node] : nodes_)
    if (heard_at_ - node.at <= kStaleMs && test(node)) return true;
  return false;
}

// Changes the local record only; other nodes learn of it from the text the next `tick` writes.
void ClusterLobbyDirectory::set_online(std::string_view name, bool online) { local_.set_online(name, online); }

bool ClusterLobbyDirectory::online(std::string_view name) const {
  return local_.online(name) || any_alive([name](const Node& n) { return n.online.contains(name); });
}

void ClusterLobbyDirectory::set_playing(std::string_view name, bool playing) { local_.set_playing(name, playing); }

bool ClusterLobbyDirectory::playing(std::string_view name) const {
  return local_.playing(name) || any_alive([name](const Node& n) { return n.playing.contains(name); });
}

std::int64_t ClusterLobbyDirectory::group_size(int group) const {
  std::int64_t size = local_.group_size(group);
  // Only groups 1 and 2 are shared between nodes; for any other the local size is the whole
  // answer.
  if (group != 1 && group != 2) return size;
  for (const auto& [id, node] : nodes_)
    if (heard_at_ - node.at <= kStaleMs) size += node.counts[group];
  return size;
}

// Returns a place at once only when Redis is down, marked unavailable. Otherwise it returns
// nothing, and the answer comes later through `apply_`, matched to the question by `ask`.
std::optional<Place> ClusterLobbyDirectory::room_place(std::string_view room, std::uint64_t ask) {
  if (!redis_.up()) return Place{"", true};
  // Copied because the reply arrives after the caller's view may have gone.
  const std::string name(room);
  redis_.command({"EVAL", kClaim, "1", room_key(room), node_id_, std::to_string(lease_ms_)},
                 [this, name, ask](const RedisReply& r) {
                   Place at{"", r.type != RedisReply::Type::text};
                   // The script returned this node, so the room is held here: `zone` stays empty,
                   // and being in `claimed_` gets the key renewed by `tick`.
                   if (!at.unavailable && r.text == node_id_) claimed_.insert(name);
                   else if (!at.unavailable) at.zone = r.text;
                   apply_([ask, at](Zone& zone, TimeMs now) { return zone.located(ask, at, now); });
                 });
  return std::nullopt;
}

void ClusterLobbyDirectory::room_free(std::string_view room) {
  auto it = claimed_.find(room);
  if (it == claimed_.end()) return;
  // Dropped first so that `tick` stops renewing the key; with Redis down, the key then simply
  // expires with its lease.
  claimed_.erase(it);
  if (redis_.up()) redis_.command({"EVAL", kUnclaim, "1", room_key(room), node_id_}, [](const RedisReply&) {});
}

std::optional<Place> ClusterLobbyDirectory::player_place(std::string_view name, std::uint64_t) {
  // Looks at other nodes only and answers from the cache, so it never has to wait; an empty place
  // means none of them has the name.
  for (const auto& [id, node] : nodes_)
    if (heard_at_ - node.at <= kStaleMs && node.online.contains(name)) return Place{id};
  return Place{};
}

void ClusterLobbyDirectory::group_changed(int group) {
  if (group != 1 && group != 2) return;
  changed_[group] = true;
  // One posted run serves every change made before it, since it reads the listings when it runs.
  if (publish_posted_) return;
  publish_posted_ = true;
  boost::asio::post(io_, [this] { publish_changes(); });
}

// Once a turn of the loop, however many changes it made.
void ClusterLobbyDirectory::publish_changes() {
  publish_posted_ = false;
  // Returning here leaves `changed_` set, so those groups go out with a later publish.
  if (!redis_.up() || leaving_ || !listing_) return;
  pr::ObjectArray listings;
  for (int g = 1; g <= 2; ++g)
    if (changed_[g]) listings.push_back(listing_object(listing_(g)));
  changed_ = {};
  const std::string text = "L " + node_id_ + '\n' + pr::encode({"listings", {{"listings", listings}}});
  redis_.command({"PUBLISH", kLobbyChannel, text}, [](const RedisReply&) {});
}

std::vector<GroupListing> ClusterLobbyDirectory::group_elsewhere(int group) const {
  std::vector<GroupListing> seen;
  if (group != 1 && group != 2) return seen;
  for (const auto& [id, node] : nodes_)
    if (heard_at_ - node.at <= kStaleMs && !(node.listings[group].rooms.empty() && node.listings[group].members.empty()))
      seen.push_back(node.listings[group]);
  return seen;
}

void ClusterLobbyDirectory::group_chat(int group, const pr::Message& line) {
  // With Redis down the line is not kept for later: other nodes do not get it.
  if (!redis_.up() || leaving_) return;
  const std::string text = "C " + node_id_ + ' ' + std::to_string(group) + '\n' + pr::encode(line);
  redis_.command({"PUBLISH", kLobbyChannel, text}, [](const RedisReply&) {});
}

// "L NODE\nLISTINGS" or "C NODE GROUP\nLINE" from another node.
void ClusterLobbyDirectory::heard(const std::string& message) {
  const auto end = message.find('\n');
  // A newline before position 2 would make the length `end - 2` wrap round.
  if (end == std::string::npos || end < 2 || message[1] != ' ' || !apply_) return;
  // For "C n1 2" and a newline, `end` is 6, the head is "n1 2", the node "n1" and the group 2.
  const std::string head = message.substr(2, end - 2);
  const std::string node = head.substr(0, head.find(' '));
  // Redis also delivers a node's own publications to its subscription; they are dropped here.
  if (node == node_id_ || node.empty()) return;
  auto decoded = pr::decode(std::string_view(message).substr(end + 1), kPeerLimits);
  const auto* body = std::get_if<pr::Message>(&decoded);
  if (!body) return;
  if (message[0] == 'C') {
    const int group = head.ends_with(" 1") ? 1 : head.ends_with(" 2") ? 2 : 0;
    // `body` points into the local `decoded`, so `apply_` must run the change before it returns.
    if (group != 0) apply_([group, body](Zone& zone, TimeMs) { return zone.group_chat_heard(group, *body); });
  } else if (message[0] == 'L') {
    // A listing does not refresh the node's stamp; only `heard_counts` does that.
    take_listings(nodes_[node], body->fields);
  }
}

// The groups whose listing changed are shown again to their viewers here.
void ClusterLobbyDirectory::take_listings(Node& node, const pr::Object& o) {
  // Starting from the old listings makes a group missing from the message compare as unchanged.
  std::array<GroupListing, 3> fresh = node.listings;
  read_listings(o, fresh);
  for (int g = 1; g <= 2; ++g) {
    if (fresh[g] == node.listings[g]) continue;
    // Stored before the callback, so that `group_elsewhere` already gives the new listing when the
    // zone asks.
    node.listings[g] = std::move(fresh[g]);
    if (apply_) apply_([g](Zone& zone, TimeMs) { return zone.group_heard(g); });
  }
}

// Carries both groups in full, so a node that missed a publication catches up at its next read.
std::string ClusterLobbyDirectory::node_text() const {
  pr::ObjectArray listings;
  if (listing_)
    for (int g = 1; g <= 2; ++g) listings.push_back(listing_object(listing_(g)));
  return pr::encode({"node",
                     {{"listings", listings},
                      {"online", texts(local_.online_names())},
                      {"playing", texts(local_.playing_names())}}});
}

void ClusterLobbyDirectory::tick() {
  if (leaving_) return;
  if (redis_.up()) {
    const std::int64_t now = unix_ms();
    const std::string mine = std::to_string(local_.group_size(1)) + "," + std::to_string(local_.group_size(2)) + "," +
                             std::to_string(now);
    // The hash field has no expiry of its own; the time stamp inside is what lets others see that
    // a node has gone quiet.
    redis_.command({"HSET", kGroupsKey, node_id_, mine}, [](const RedisReply&) {});
    redis_.command({"HSET", kNodesKey, node_id_, node_text()}, [](const RedisReply&) {});
    // The claim script doubles as renewal: it extends a key this node holds and takes again one
    // that expired unclaimed.
    for (const std::string& room : claimed_)
      redis_.command({"EVAL", kClaim, "1", room_key(room), node_id_, std::to_string(lease_ms_)}, [](const RedisReply&) {});
    // Counts are asked for before node texts because `heard_nodes` relies on the stamps and
    // `heard_at_` that `heard_counts` sets.
    redis_.command({"HGETALL", kGroupsKey}, [this](const RedisReply& r) { heard_counts(r); });
    redis_.command({"HGETALL", kNodesKey}, [this](const RedisReply& r) { heard_nodes(r); });
  }
  // A third of the lease, kept within 50 to 500 ms: a lease of 900 gives 300, one of 3000 gives
  // 500. Several renewals thus normally fit in a lease.
  timer_.expires_after(std::chrono::milliseconds(std::clamp<TimeMs>(lease_ms_ / 3, 50, 500)));
  timer_.async_wait([this](boost::system::error_code ec) {
    // Cancelling the timer arrives as an error and ends the chain.
    if (!ec) tick();
  });
}

void ClusterLobbyDirectory::heard_counts(const RedisReply& all) {
  if (all.type != RedisReply::Type::array) return;  // Redis away: the last counts stand
  heard_at_ = unix_ms();
  // A node that went quiet: what it showed goes from the listings here.
  for (auto& [id, node] : nodes_)
    if (heard_at_ - node.at > kStaleMs && node.listings != std::array<GroupListing, 3>{}) {
      // Judged by the stamps of the previous reply, so after a gap of over 3 s a live node is
      // cleared too, until `heard_nodes` fills it again. Emptying first keeps the next pass from
      // notifying again.
      node.listings = {};
      for (int g = 1; g <= 2; ++g)
        if (apply_) apply_([g](Zone& zone, TimeMs) { return zone.group_heard(g); });
    }
  // HGETALL replies with field and value in turn, hence steps of two.
  for (std::size_t i = 0; i + 1 < all.elements.size(); i += 2) {
    const std::string& id = all.elements[i].text;
    std::int64_t g1 = 0, g2 = 0, at = 0;
    // A node gone without a word leaves a stale field: it counts for nothing.
    if (id == node_id_ || !read_counts(all.elements[i + 1].text, g1, g2, at)) continue;
    Node& node = nodes_[id];
    node.at = at;
    // Slot 0 is padding, so that the group number is the index.
    node.counts = {0, g1, g2};
  }
}

void ClusterLobbyDirectory::heard_nodes(const RedisReply& all) {
  if (all.type != RedisReply::Type::array) return;
  for (std::size_t i = 0; i + 1 < all.elements.size(); i += 2) {
    const std::string& id = all.elements[i].text;
    auto o = id == node_id_ ? std::nullopt : object_of(all.elements[i + 1].text);
    if (!o) continue;
    Node& node = nodes_[id];
    if (heard_at_ - node.at > kStaleMs) continue;  // what a quiet node left behind
    auto online = pr::get<pr::TextArray>(*o, "online").value_or(pr::TextArray{});
    auto playing = pr::get<pr::TextArray>(*o, "playing").value_or(pr::TextArray{});
    // Replaced whole, so names the node no longer reports drop out; a missing list counts as
    // empty.
    node.online = {online.begin(), online.end()};
    node.playing = {playing.begin(), playing.end()};
    take_listings(node, *o);
  }
}

void ClusterLobbyDirectory::leave() {
  // Stops ticks, publications and chat from here on, so nothing writes back the fields removed
  // below.
  leaving_ = true;
  timer_.cancel();
  if (!redis_.up()) return;
  redis_.command({"HDEL", kGroupsKey, node_id_}, [](const RedisReply&) {});
  redis_.command({"HDEL", kNodesKey, node_id_}, [](const RedisReply&) {});
  // Frees the rooms at once instead of leaving other nodes to wait for the leases to expire.
  for (const std::string& room : claimed_)
    redis_.command({"EVAL", kUnclaim, "1", room_key(room), node_id_}, [](const RedisReply&) {});
}

}  // namespace velmora::server::game
