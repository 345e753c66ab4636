// escoba-load: many simulated players against a running escoba-server on
// loopback, playing whole games with legal moves, closed loop (each answer
// as soon as the server's event arrives) or open loop (a fixed total of
// moves a second). Prints the throughput per server core-second and the
// round trip of a move; its last two lines are the two headline figures.

#include <CLI/CLI.hpp>

#include <boost/asio/io_context.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "tools/game-load/load_player.h"
#include "tools/game-load/process_cpu.h"
#include "tools/game-load/token_minter.h"

namespace load = velmora::load;
using tcp = boost::asio::ip::tcp;

namespace {

struct Options {
  std::string server = "ws://127.0.0.1:9933";
  int server_pid = 0;
  std::string idp_data;
  std::string idp_binary;
  int games = 50;
  int seconds = 10;
  double open_loop = 0;  // moves a second in all; 0: closed loop
  int threads = 4;
  int warm_up_seconds = 2;
  int idle = 0;  // players who log in and do nothing
  double ramp_rate = 0;  // idle players started a second; 0: all at once
};

std::optional<tcp::endpoint> endpoint_of(const std::string& url) {
  const std::string prefix = "ws://127.0.0.1:";
  if (!url.starts_with(prefix)) return std::nullopt;
  int port = std::atoi(url.c_str() + prefix.size());
  if (port <= 0 || port > 65535) return std::nullopt;
  return tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
}

// Game g sits in the g/2-th room of group 1 or 2, as the lobby names them.
std::string room_of(int game) {
  const int group = game % 2 + 1, index = game / 2;
  return "Salón " + std::to_string(index + 1 + 100 * (group - 1));
}

void print_figures(load::LoadCounts& c, double wall, double cpu, long threads, const Options& o) {
  const double messages = static_cast<double>(c.frames_sent + c.frames_received);
  const double moves = static_cast<double>(c.moves_relayed);
  std::printf("mode: %s\n", o.open_loop > 0 ? ("open loop, " + std::to_string(o.open_loop) + " moves/s").c_str()
                                            : "closed loop");
  std::printf("games at once: %d (%d players), finished in the window: %llu, refusals: %llu\n", o.games,
              2 * o.games, static_cast<unsigned long long>(c.games_finished),
              static_cast<unsigned long long>(c.refusals));
  std::printf("window: %.2f s; server CPU: %.2f s; server threads: %ld; cores here: %u\n", wall, cpu, threads,
              std::thread::hardware_concurrency());
  std::printf("relayed moves/s: %.0f\n", moves / wall);
  std::printf("WebSocket messages (in + out)/s: %.0f\n", messages / wall);
  std::printf("move round trip: p50 %.0f us, p99 %.0f us, p999 %.0f us\n", load::quantile_us(c.round_trips_us, 0.5),
              load::quantile_us(c.round_trips_us, 0.99), load::quantile_us(c.round_trips_us, 0.999));
  std::printf("moves per server core-second: %.0f\n", cpu > 0 ? moves / cpu : 0.0);
  std::printf("messages per server core-second: %.0f\n", cpu > 0 ? messages / cpu : 0.0);
}

struct RampFigures {
  double seconds = 0;
  double server_cpu = 0;
};

// Starts the idle players (the last ones in players) at the ramp's rate on
// their threads, then gives the last logins two seconds to arrive.
RampFigures run_ramp(const std::vector<std::shared_ptr<load::LoadPlayer>>& players,
                     const std::vector<std::unique_ptr<boost::asio::io_context>>& ios, const Options& o) {
  const auto cpu_before = load::read_process_cpu(o.server_pid);
  const auto begin = std::chrono::steady_clock::now();
  const auto gap = std::chrono::duration<double>(1.0 / o.ramp_rate);
  for (std::size_t i = 2 * static_cast<std::size_t>(o.games); i < players.size(); ++i) {
    boost::asio::post(*ios[i % ios.size()], [p = players[i]] { p->start(); });
    std::this_thread::sleep_until(begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              gap * static_cast<double>(i + 1 - 2 * o.games)));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const auto cpu_after = load::read_process_cpu(o.server_pid);
  return {seconds, cpu_before && cpu_after ? cpu_after->seconds - cpu_before->seconds : 0.0};
}

void print_ramp(const RampFigures& ramp, load::LoadCounts& c, const Options& o) {
  const auto logged_in = c.logins_us.size() - std::min<std::size_t>(c.logins_us.size(), 2 * o.games);  // the game players logged in too
  std::printf("ramp: %d idle players at %.0f a second over %.2f s; logged in: %zu\n", o.idle, o.ramp_rate,
              ramp.seconds, logged_in);
  std::printf("ramp: server CPU %.2f s, %.3f ms per login\n", ramp.server_cpu,
              logged_in ? 1000.0 * ramp.server_cpu / static_cast<double>(logged_in) : 0.0);
  std::printf("login round trip (all players): p50 %.0f us, p99 %.0f us, p999 %.0f us\n",
              load::quantile_us(c.logins_us, 0.5), load::quantile_us(c.logins_us, 0.99),
              load::quantile_us(c.logins_us, 0.999));
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app("escoba-load: simulated players against escoba-server on loopback");
  app.add_option("--server", o.server, "ws://127.0.0.1:PORT")->capture_default_str();
  app.add_option("--server-pid", o.server_pid, "The server's process id, for its CPU time")->required();
  app.add_option("--idp-data", o.idp_data, "escoba-idp's data folder (its signing key)")->required();
  app.add_option("--idp", o.idp_binary, "escoba-idp binary; default: beside escoba-load");
  app.add_option("--games", o.games, "Games at once (two players each)")->check(CLI::Range(1, 100000))->capture_default_str();
  app.add_option("--seconds", o.seconds, "Length of the measured window")->check(CLI::Range(1, 3600))->capture_default_str();
  app.add_option("--open-loop", o.open_loop, "Moves a second in all, instead of as fast as the server answers")
      ->check(CLI::PositiveNumber);
  app.add_option("--threads", o.threads, "Client threads")->check(CLI::Range(1, 256))->capture_default_str();
  app.add_option("--idle", o.idle, "Extra players who log in and stay idle")->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  app.add_option("--ramp-rate", o.ramp_rate,
                 "Start the idle players at this many a second, before the games' window, and print the ramp's figures")
      ->check(CLI::Range(1.0, 100000.0));
  app.add_option("--warm-up", o.warm_up_seconds, "Seconds of play before measuring")->check(CLI::Range(0, 600))->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  auto server = endpoint_of(o.server);
  if (!server) {
    std::fprintf(stderr, "--server must be ws://127.0.0.1:PORT (loopback only)\n");
    return 2;
  }
  if (o.idp_binary.empty()) o.idp_binary = (std::filesystem::path(argv[0]).parent_path() / "escoba-idp").string();

  std::vector<std::string> subjects;
  for (int i = 0; i < 2 * o.games + o.idle; ++i) subjects.push_back("load" + std::to_string(i));
  std::string error;
  auto tokens = load::mint_tokens(o.idp_binary, o.idp_data, subjects, error);
  if (!tokens) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  std::atomic<bool> measuring{false};
  std::vector<std::unique_ptr<boost::asio::io_context>> ios;
  std::vector<load::LoadCounts> counts(static_cast<std::size_t>(o.threads));
  std::vector<std::unique_ptr<load::Pacer>> pacers;
  std::vector<std::shared_ptr<load::LoadPlayer>> players;
  for (int t = 0; t < o.threads; ++t) {
    ios.push_back(std::make_unique<boost::asio::io_context>(1));
    pacers.push_back(o.open_loop > 0 ? std::make_unique<load::Pacer>(o.open_loop / o.threads) : nullptr);
  }
  auto memory_before = load::read_process_cpu(o.server_pid);
  for (int i = 0; i < 2 * o.games + o.idle; ++i) {
    const auto t = static_cast<std::size_t>(i % o.threads);
    const std::string room = i < 2 * o.games ? room_of(i / 2) : "";
    load::PlayerSetup setup{*server, subjects[i], (*tokens)[i], room, static_cast<std::uint64_t>(i + 1)};
    players.push_back(std::make_shared<load::LoadPlayer>(*ios[t], setup, counts[t], measuring, pacers[t].get()));
    if (o.ramp_rate <= 0) players.back()->start();
  }
  std::vector<std::thread> threads;
  for (auto& io : ios) threads.emplace_back([&io] {
    auto guard = boost::asio::make_work_guard(*io);
    io->run();
  });
  std::optional<RampFigures> ramp;
  if (o.ramp_rate > 0) {
    ramp = run_ramp(players, ios, o);  // alone, so its server CPU is the logins'
    for (int i = 0; i < 2 * o.games; ++i)
      boost::asio::post(*ios[static_cast<std::size_t>(i) % ios.size()], [p = players[i]] { p->start(); });
  }

  std::this_thread::sleep_for(std::chrono::seconds(o.warm_up_seconds));
  auto cpu_before = load::read_process_cpu(o.server_pid);
  auto wall_before = std::chrono::steady_clock::now();
  measuring = true;
  std::this_thread::sleep_for(std::chrono::seconds(o.seconds));
  measuring = false;
  auto cpu_after = load::read_process_cpu(o.server_pid);
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();

  for (std::size_t i = 0; i < players.size(); ++i)
    boost::asio::post(*ios[i % ios.size()], [p = players[i]] { p->stop(); });
  for (auto& io : ios) io->stop();
  for (auto& t : threads) t.join();
  if (!cpu_before || !cpu_after) {
    std::fprintf(stderr, "cannot read /proc/%d/stat\n", o.server_pid);
    return 1;
  }

  load::LoadCounts total;
  for (auto& c : counts) total.add(c);
  if (o.idle > 0 && memory_before)
    std::printf("idle players: %d; server memory: %ld KiB before the players, %ld KiB with them\n", o.idle,
                memory_before->resident_kib, cpu_after->resident_kib);
  if (ramp) print_ramp(*ramp, total, o);
  print_figures(total, wall, cpu_after->seconds - cpu_before->seconds, cpu_after->threads, o);
  return 0;
}
