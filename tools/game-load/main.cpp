// escoba-load: many simulated players against a running escoba-server on
// loopback, playing whole games with legal moves, closed loop (each answer
// as soon as the server's event arrives) or open loop (a fixed total of
// moves a second), in public rooms or private ones; optionally with idle
// players ramped in, churn (players leaving and coming back) and stalls
// (players who stop answering or reading mid-game). Prints the throughput
// per server core-second and the round trip of a move; its last two lines
// are the two headline figures.

#include <CLI/CLI.hpp>

#include <boost/asio/io_context.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "tools/game-load/churn.h"
#include "tools/game-load/load_player.h"
#include "tools/game-load/load_report.h"
#include "tools/game-load/load_verdict.h"
#include "tools/game-load/process_cpu.h"
#include "tools/game-load/rejoin_report.h"
#include "tools/game-load/token_minter.h"
#include "tools/tool_command_line.h"

namespace load = velmora::load;
using tcp = boost::asio::ip::tcp;

namespace {

std::optional<tcp::endpoint> endpoint_of(const std::string& url) {
  const std::string prefix = "ws://127.0.0.1:";
  if (!url.starts_with(prefix)) return std::nullopt;
  int port = std::atoi(url.c_str() + prefix.size());
  if (port <= 0 || port > 65535) return std::nullopt;
  return tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
}

// Game g sits in the g/2-th room of group 1 or 2, as the lobby names them.
std::string room_of(int game) {
  // Game 0 gets number 1, game 1 gets 101 and game 5, index 2 of group 2, gets 103. The numbers
  // are distinct for games 0 to 199.
  const int group = game % 2 + 1, index = game / 2;
  return "Salón " + std::to_string(index + 1 + 100 * (group - 1));
}

void add_options(CLI::App& app, load::LoadOptions& o) {
  app.add_option("--server", o.servers, "ws://127.0.0.1:PORT; more than once for a cluster's nodes, each game on one")
      ->capture_default_str();
  app.add_flag("--split", o.split, "The two players of every game connect to different nodes (of two or more)");
  app.add_option("--server-pid", o.server_pids, "The server's process id, for its CPU time; once per node")->required();
  app.add_option("--idp-data", o.idp_data, "escoba-idp's data folder (its signing key)")->required();
  app.add_option("--idp", o.idp_binary, "escoba-idp binary; default: beside escoba-load");
  app.add_option("--games", o.games, "Games at once (two players each)")->check(CLI::Range(1, 100000))->capture_default_str();
  app.add_option("--seconds", o.seconds, "Length of the measured window")->check(CLI::Range(1, 3600))->capture_default_str();
  app.add_option("--open-loop", o.open_loop, "Moves a second in all, instead of as fast as the server answers")
      ->check(CLI::PositiveNumber);
  // At least 1, since players are dealt out by i % threads and the open-loop and churn rates are
  // divided by it.
  app.add_option("--threads", o.threads, "Client threads")->check(CLI::Range(1, 256))->capture_default_str();
  app.add_option("--idle", o.idle, "Extra players who log in and stay idle")->check(CLI::Range(0, 1000000))
      ->capture_default_str();
  app.add_option("--ramp-rate", o.ramp_rate,
                 "Start the idle players at this many a second, before the games' window, and print the ramp's figures")
      ->check(CLI::Range(1.0, 100000.0));
  app.add_option("--warm-up", o.warm_up_seconds, "Seconds of play before measuring")->check(CLI::Range(0, 600))->capture_default_str();
  app.add_flag("--spin", o.spin,
               "Client threads poll instead of sleeping, so the server's sends need not wake them (on loopback the "
               "sender pays for the wake-up)");
  app.add_flag("--private", o.private_rooms, "Every game in a private room opened by invitation (no room limit)");
  app.add_option("--churn", o.churn, "Game players a second who leave (logout or dropped connection) and come back")
      ->check(CLI::Range(0.01, 100000.0));
  app.add_option("--stall", o.stall, "Chance that a player stops answering or reading in each game")
      ->check(CLI::Range(0.0, 1.0));
  app.add_flag("--rejoin", o.rejoin,
               "A player whose connection the server ended mid-game connects again through the same address and "
               "rejoins its game");
  app.add_flag("--one-game", o.one_game,
               "Each pair plays one game; the run ends once every game has ended or after --seconds, and prints the "
               "share that finished");
  // With 30, a deaf player the server never expels reads again after 30 s and is cut after 60; a
  // mute one is cut after 30.
  app.add_option("--stall-seconds", o.stall_seconds,
                 "A deaf stall stops reading this long; a stall the server has not ended after as long again is cut")
      ->check(CLI::Range(1, 600))->capture_default_str();
}

load::PlayerSetup setup_of(int i, const std::vector<tcp::endpoint>& servers, const std::vector<std::string>& subjects,
                           const std::vector<std::string>& tokens, const load::LoadOptions& o) {
  load::PlayerSetup s;
  // A pair shares a node by default: with two servers, players 4 and 5 are game 2 and both get
  // server 0. With --split the index itself is used, so they get servers 0 and 1.
  s.server = servers[static_cast<std::size_t>(o.split ? i : i / 2) % servers.size()];
  s.name = subjects[i];
  s.token = tokens[i];
  s.seed = static_cast<std::uint64_t>(i + 1);
  s.stall_share = o.stall;
  s.stall_for = std::chrono::seconds(o.stall_seconds);
  s.rejoin = o.rejoin;
  s.one_game = o.one_game;
  if (i >= 2 * o.games) return s;  // idle
  s.target = "/?pair=" + std::to_string(i / 2);  // a balancer hashing it keeps a pair on one node
  if (!o.private_rooms) {
    s.seating = load::Seating::public_room;
    s.room = room_of(i / 2);
  } else if (i % 2 == 0) {
    s.seating = load::Seating::host;
    // Hosts are even and below 2 * games, so i + 1 is in range and is the other player of the
    // pair.
    s.room = subjects[i + 1];  // the guest it invites
  } else {
    s.seating = load::Seating::guest;
  }
  return s;
}

// The load threads, their players and counts.
struct Crowd {
  // Players keep references to this flag, to their io_context and to their counts, and a raw
  // pointer to their pacer, so those must outlive them.
  std::atomic<bool> measuring{false};
  std::vector<std::unique_ptr<boost::asio::io_context>> ios;
  std::vector<load::LoadCounts> counts;
  std::vector<std::unique_ptr<load::Pacer>> pacers;
  std::vector<std::shared_ptr<load::LoadPlayer>> players;
  std::vector<std::shared_ptr<load::Churn>> churns;
  std::vector<std::thread> threads;

  // The modulo matches the one in make_players(), so a call for player i runs on the thread that
  // owns it.
  void post(std::size_t i, std::function<void()> f) { boost::asio::post(*ios[i % ios.size()], std::move(f)); }
};

void make_players(Crowd& crowd, const std::vector<tcp::endpoint>& servers, const std::vector<std::string>& subjects,
                  const std::vector<std::string>& tokens, const load::LoadOptions& o) {
  // Sized once before any player exists: players hold references into this vector, and growing it
  // later would leave them dangling.
  crowd.counts.resize(static_cast<std::size_t>(o.threads));
  for (int t = 0; t < o.threads; ++t) {
    // One io_context for each thread, so a player's callbacks run one after another without locks;
    // the 1 tells Asio to expect a single thread.
    crowd.ios.push_back(std::make_unique<boost::asio::io_context>(1));
    // The total rate is shared out: 1000 moves a second on 4 threads gives each pacer 250, one
    // move every 4 ms. Closed loop stores a null so that index t still fits.
    crowd.pacers.push_back(o.open_loop > 0 ? std::make_unique<load::Pacer>(o.open_loop / o.threads) : nullptr);
  }
  std::vector<std::vector<std::shared_ptr<load::LoadPlayer>>> game_players(static_cast<std::size_t>(o.threads));
  // Game players come first, in pairs 2g and 2g + 1, and idle ones after them; setup_of(),
  // run_ramp() and until_every_game_ended() rely on this order.
  for (int i = 0; i < 2 * o.games + o.idle; ++i) {
    const auto t = static_cast<std::size_t>(i % o.threads);
    crowd.players.push_back(std::make_shared<load::LoadPlayer>(
        *crowd.ios[t], setup_of(i, servers, subjects, tokens, o), crowd.counts[t], crowd.measuring,
        crowd.pacers[t].get()));
    // Churn is handed game players only, each list going with its own thread's io_context.
    if (i < 2 * o.games) game_players[t].push_back(crowd.players.back());
  }
  if (o.churn > 0)
    for (int t = 0; t < o.threads; ++t)
      crowd.churns.push_back(std::make_shared<load::Churn>(*crowd.ios[static_cast<std::size_t>(t)],
                                                           game_players[static_cast<std::size_t>(t)],
                                                           o.churn / o.threads));
}

// Starts the idle players (the last ones) at the ramp's rate on their
// threads, then gives the last logins two seconds to arrive.
load::RampFigures run_ramp(Crowd& crowd, const load::LoadOptions& o) {
  const auto cpu_before = load::read_processes_cpu(o.server_pids);
  const auto begin = std::chrono::steady_clock::now();
  const auto gap = std::chrono::duration<double>(1.0 / o.ramp_rate);
  for (std::size_t i = 2 * static_cast<std::size_t>(o.games); i < crowd.players.size(); ++i) {
    crowd.post(i, [p = crowd.players[i]] { p->start(); });
    // Waits for a time counted from begin, not from the last start, so small delays do not add up.
    // At 200 a second with 10 games, index 20 waits until 5 ms and index 29 until 50 ms.
    std::this_thread::sleep_until(begin + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              gap * static_cast<double>(i + 1 - 2 * o.games)));
  }
  // Taken before the two-second wait, which the CPU reading below does cover.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const auto cpu_after = load::read_processes_cpu(o.server_pids);
  return {seconds, cpu_before && cpu_after ? cpu_after->seconds - cpu_before->seconds : 0.0};
}

// Everyone plays: the ramp first if asked for (alone, so its server CPU is
// the logins'), then the games and the churn.
std::optional<load::RampFigures> start(Crowd& crowd, const load::LoadOptions& o) {
  // No thread runs yet, so the players can be started directly; after the ramp they must be posted
  // to their own threads.
  if (o.ramp_rate <= 0)
    for (auto& p : crowd.players) p->start();
  for (auto& io : crowd.ios) crowd.threads.emplace_back([&io, spin = o.spin] {
    // Keeps run() from returning, and poll() from stopping the io_context, while there is no work,
    // as before the first posted start of a ramp.
    auto guard = boost::asio::make_work_guard(*io);
    if (!spin) return static_cast<void>(io->run());
    while (!io->stopped()) io->poll();
  });
  std::optional<load::RampFigures> ramp;
  if (o.ramp_rate > 0) {
    ramp = run_ramp(crowd, o);
    for (int i = 0; i < 2 * o.games; ++i) crowd.post(static_cast<std::size_t>(i), [p = crowd.players[i]] { p->start(); });
  }
  for (std::size_t t = 0; t < crowd.churns.size(); ++t) crowd.post(t, [c = crowd.churns[t]] { c->start(); });
  return ramp;
}

// A player's flag is read off its thread: a late answer only costs a poll.
void until_every_game_ended(Crowd& crowd, const load::LoadOptions& o) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(o.seconds);
  const auto all_done = [&crowd, &o] {
    // Idle players play no game and would never be done, so only the first 2 * games are asked.
    for (int i = 0; i < 2 * o.games; ++i)
      if (!crowd.players[static_cast<std::size_t>(i)]->done()) return false;
    return true;
  };
  // Checked every 100 ms, so the window can run about that much past the last game's end.
  while (!all_done() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void finish(Crowd& crowd) {
  for (std::size_t t = 0; t < crowd.churns.size(); ++t) crowd.post(t, [c = crowd.churns[t]] { c->stop(); });
  for (std::size_t i = 0; i < crowd.players.size(); ++i) crowd.post(i, [p = crowd.players[i]] { p->stop(); });
  // The work guards would keep the threads running; stop() ends both run() and the polling loop.
  for (auto& io : crowd.ios) io->stop();
  // Only after the joins may main() read the counts, which the threads write without locks.
  for (auto& t : crowd.threads) t.join();
}

}  // namespace

int main(int argc, char** argv) {
  load::LoadOptions o;
  CLI::App app("simulated players against escoba-server on loopback", "escoba-load");
  add_options(app, o);
  if (const auto code = velmora::tools::refuse_or_help(app, argc, argv)) return *code;
  std::vector<tcp::endpoint> servers;
  for (const std::string& url : o.servers) {
    auto server = endpoint_of(url);
    if (!server) {
      std::fprintf(stderr, "escoba-load: --server must be ws://127.0.0.1:PORT (loopback only), not %s\n", url.c_str());
      return 2;
    }
    servers.push_back(*server);
  }
  if (o.idp_binary.empty()) o.idp_binary = (std::filesystem::path(argv[0]).parent_path() / "escoba-idp").string();

  std::vector<std::string> subjects;
  // Subjects, tokens and players share one index: player 3 logs in as load3 with tokens[3].
  for (int i = 0; i < 2 * o.games + o.idle; ++i) subjects.push_back("load" + std::to_string(i));
  std::string error;
  auto tokens = load::mint_tokens(o.idp_binary, o.idp_data, subjects, error);
  if (!tokens) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }

  Crowd crowd;
  make_players(crowd, servers, subjects, *tokens, o);
  const auto memory_before = load::read_processes_cpu(o.server_pids);
  const auto ramp = start(crowd, o);
  // One-game runs skip the warm-up, since games that ended in it would not count as finished.
  if (!o.one_game) std::this_thread::sleep_for(std::chrono::seconds(o.warm_up_seconds));
  // Read after any warm-up, so the server CPU spent before this point stays out of the window's
  // figures.
  const auto cpu_before = load::read_processes_cpu(o.server_pids);
  const auto wall_before = std::chrono::steady_clock::now();
  // Players read this atomic from their threads; their frame and move counts grow only while it is
  // on, whereas logins are counted throughout.
  crowd.measuring = true;
  if (o.one_game) until_every_game_ended(crowd, o);
  else std::this_thread::sleep_for(std::chrono::seconds(o.seconds));
  crowd.measuring = false;
  const auto cpu_after = load::read_processes_cpu(o.server_pids);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
  finish(crowd);
  // Checked only after finish(): returning with unjoined threads would end the process in
  // std::terminate.
  if (!cpu_before || !cpu_after) {
    std::fprintf(stderr, "cannot read /proc/PID/stat of every --server-pid\n");
    return 1;
  }

  load::LoadCounts total;
  for (auto& c : crowd.counts) total.add(c);
  if (o.idle > 0 && memory_before)
    std::printf("idle players: %d; server memory: %ld KiB before the players, %ld KiB with them\n", o.idle,
                memory_before->resident_kib, cpu_after->resident_kib);
  if (ramp) print_ramp(*ramp, total, o);
  print_scenarios(total.scenario, o);
  print_rejoins(total.rejoin, o);
  print_figures(total, {wall, cpu_after->seconds - cpu_before->seconds, cpu_after->threads}, o);
  // The figures are printed even then; the exit code 1 and the line on stderr tell a script not to
  // use them.
  if (const auto why = load::nothing_measured(total, o)) {
    std::fprintf(stderr, "escoba-load: measured nothing: %s\n", why->c_str());
    return 1;
  }
  return 0;
}
