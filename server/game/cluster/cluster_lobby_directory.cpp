#include "server/game/cluster/cluster_lobby_directory.h"

#include <charconv>
#include <chrono>

namespace velmora::server::game {

namespace {

constexpr const char* kGroupsKey = "escoba:lobby:groups";
constexpr auto kEvery = std::chrono::milliseconds(500);
constexpr std::int64_t kStaleMs = 3000;

std::int64_t unix_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// "G1,G2,MS"; false for anything else.
bool read_counts(std::string_view text, std::int64_t& g1, std::int64_t& g2, std::int64_t& at) {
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

}  // namespace

ClusterLobbyDirectory::ClusterLobbyDirectory(boost::asio::io_context& io, RedisConnection& redis, std::string node_id)
    : redis_(redis), node_id_(std::move(node_id)), timer_(io) {}

void ClusterLobbyDirectory::start() { tick(); }

std::int64_t ClusterLobbyDirectory::group_size(int group) const {
  const std::int64_t own = local_.group_size(group);
  return group == 1 || group == 2 ? own + others_[group] : own;
}

void ClusterLobbyDirectory::tick() {
  if (leaving_) return;
  if (redis_.up()) {
    const std::string mine = std::to_string(local_.group_size(1)) + "," + std::to_string(local_.group_size(2)) + "," +
                             std::to_string(unix_ms());
    redis_.command({"HSET", kGroupsKey, node_id_, mine}, [](const RedisReply&) {});
    redis_.command({"HGETALL", kGroupsKey}, [this](const RedisReply& r) { heard(r); });
  }
  timer_.expires_after(kEvery);
  timer_.async_wait([this](boost::system::error_code ec) {
    if (!ec) tick();
  });
}

void ClusterLobbyDirectory::heard(const RedisReply& all) {
  if (all.type != RedisReply::Type::array) return;  // Redis away: the last counts stand
  std::array<std::int64_t, 3> sum{};
  const std::int64_t now = unix_ms();
  for (std::size_t i = 0; i + 1 < all.elements.size(); i += 2) {
    const std::string& node = all.elements[i].text;
    std::int64_t g1 = 0, g2 = 0, at = 0;
    // A node gone without a word leaves a stale field: it counts for nothing.
    const bool fresh = read_counts(all.elements[i + 1].text, g1, g2, at) && now - at <= kStaleMs;
    if (!fresh || node == node_id_) continue;
    sum[1] += g1;
    sum[2] += g2;
  }
  others_ = sum;
}

void ClusterLobbyDirectory::leave() {
  leaving_ = true;
  timer_.cancel();
  if (redis_.up()) redis_.command({"HDEL", kGroupsKey, node_id_}, [](const RedisReply&) {});
}

}  // namespace velmora::server::game
