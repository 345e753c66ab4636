#pragma once
// Nodes of one cluster for a test: escoba-idp and Redis of the test's own,
// and escoba-server nodes on them, each on a free loopback port with its
// own folder; scripted devices that play on a node.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "test_client.h"
#include "tests/net/run_command.h"
#include "tests/store/temp_folder.h"
#include "tests/support/redis_process.h"
#include "tests/support/server_process.h"
#include "tools/game-load/jugador_online.h"

namespace velmora::testing::cluster_nodes {

namespace pr = protocol;

inline std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

inline std::vector<std::string> lines_of(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void wait_for(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// One player's device: its scripted player, and what it saw.
struct Seat {
  std::string name, token;
  load::JugadorOnline player;
  std::atomic<int> moves{0};
  std::atomic<bool> hold{false};  // the test pauses the device
  std::vector<std::string> seen{};  // "type:cmd" of every event
  std::uint16_t close_code = 0;
};

// Logs in on `port` (joining `room` when given) and plays until the game
// ends or the connection does.
inline void play_on(unsigned short port, Seat& s, const std::string& room) {
  TestClient c(port);
  c.next();
  c.send(login(s.name, s.token));
  if (!room.empty()) c.send({"join_room", {{"room", room}}});
  while (!s.player.terminada()) {
    auto event = c.next();
    if (!event) break;
    s.seen.push_back(event->type + ":" + pr::get_text(event->fields, "cmd").value_or(""));
    auto answers = s.player.recibe(*event);
    for (int i = 0; s.hold && i < 3000; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (const auto& request : answers) c.send(request);
    s.moves = s.player.jugadas();
  }
  s.close_code = c.close_code();
}

class Cluster : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(redis_.ready()) << "redis-server did not start";
    idp_ = std::make_unique<ServerProcess>(ESCOBA_IDP, std::vector<std::string>{
        "serve", "--listen", "127.0.0.1:0", "--data", (folder_.path() / "idp").string()});
    ASSERT_TRUE(idp_->ready()) << idp_->error();
  }

  std::unique_ptr<ServerProcess> node(const std::string& id, const std::vector<std::string>& more = {}) {
    const auto logs = folder_.path() / ("games-" + id);
    std::filesystem::create_directories(logs);
    std::vector<std::string> args{
        "--listen", "127.0.0.1:0", "--trust-google", trimmed(idp_->url("")), "--game-logs", logs.string(),
        "--rate", "100000", "--burst", "100000", "--cluster", redis_.url(3), "--node-id", id, "--lease-ms", "1000"};
    args.insert(args.end(), more.begin(), more.end());
    return std::make_unique<ServerProcess>(ESCOBA_SERVER, args);
  }
  std::filesystem::path games(const std::string& id) const { return folder_.path() / ("games-" + id); }

  std::string token(const std::string& sub) const {
    return trimmed(run_command(ESCOBA_IDP, {"token", "--data", (folder_.path() / "idp").string(), "--sub", sub,
                                            "--name", "Jugador " + sub, "--email", sub + "@example.org"})
                       .out);
  }

  TempFolder folder_;
  RedisProcess redis_{folder_.path() / "redis"};
  std::unique_ptr<ServerProcess> idp_;
};

}  // namespace velmora::testing::cluster_nodes
