// escoba-scores-load: fills a score store with many players over the five
// kinds through the server's core (32 clients at once by default) and
// prints how fast it answers: win submissions a second, a full ranking list
// rendered after a change and then from memory, a record list, a summary.
// Tokens are checked by a stand-in verifier, so the figures are the core's
// and the store's, without sockets or signature checks.

#include <CLI/CLI.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "server/scores/store/open_score_store.h"
#include "server/scores/core/scores_service.h"
#include "tests/scores/fake_verifier.h"
#include "tools/tool_command_line.h"

namespace {

using namespace velmora::scores;
using Clock = std::chrono::steady_clock;

struct LoadOptions {
  std::string database;
  int players = 100000;
  int clients = 32;
  int repeats = 20;
};

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string email_of(int player) { return "player" + std::to_string(player) + "@load.test"; }

constexpr const char* kSubmitPaths[] = {
    "/escoba/vur2edadovind2j1google.php", "/escoba/vur2edadovind2j1facilgoogle.php",
    "/escoba/vur2edadovind4j1google.php", "/escoba/vur2edadovind4j1facilgoogle.php"};

HttpRequest submission(int player, int kind) {
  HttpRequest request;
  request.method = Method::post;
  request.target = kSubmitPaths[kind];
  request.authorization = "Bearer google:" + email_of(player);
  request.body = "nombre=Jugador+" + std::to_string(player) + "&email=player" +
                 std::to_string(player) + "%40load.test&photo=https%3A%2F%2Fphotos.test%2F" +
                 std::to_string(player) + ".png";
  return request;
}

HttpRequest online_report(int player, const std::string& credential) {
  HttpRequest request;
  request.method = Method::post;
  request.target = std::string(kOnlineResultPath);
  request.authorization = "Bearer " + credential;
  request.body = "game=load-" + std::to_string(player) + "&account=google&key=player" +
                 std::to_string(player) + "%40load.test&nombre=Jugador";
  return request;
}

// Every player wins once in "2 seats, hard" (so that list holds all of them)
// and once more in a kind chosen by their number; one in five of those is
// an online win reported by the referee.
std::vector<HttpRequest> fill_requests(int players, const std::string& credential) {
  std::vector<HttpRequest> requests;
  requests.reserve(static_cast<std::size_t>(players) * 2);
  for (int p = 0; p < players; ++p) requests.push_back(submission(p, 0));
  for (int p = 0; p < players; ++p) {
    const int kind = p % 5;
    requests.push_back(kind == 4 ? online_report(p, credential) : submission(p, kind));
  }
  return requests;
}

void run_clients(ScoresService& service, const std::vector<HttpRequest>& requests, int clients,
                 std::atomic<int>& failures) {
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c) {
    threads.emplace_back([&] {
      for (std::size_t i = next++; i < requests.size(); i = next++) {
        if (service.handle(requests[i]).status != 200) ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
}

HttpRequest list_request(const std::string& path, int requester, bool gzip) {
  HttpRequest request;
  request.target = path;
  request.authorization = "Bearer google:" + email_of(requester);
  if (gzip) request.accept_encoding = "gzip";
  return request;
}

// Median of `repeats` timings of `step`, run after `before` each time.
double median_ms(int repeats, const std::function<void()>& before,
                 const std::function<void()>& step) {
  std::vector<double> times;
  for (int i = 0; i < repeats; ++i) {
    before();
    const auto start = Clock::now();
    step();
    times.push_back(ms_since(start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void measure_list(ScoresService& service, const std::string& label, const std::string& path,
                  int repeats, int kind) {
  int change = 0;
  // Another player's win of the listed kind each time: the list must be rendered again.
  const auto submit = [&] { service.handle(submission(change++ % 100, kind)); };
  const auto none = [] {};
  std::size_t bytes = 0, zipped = 0;
  for (bool gzip : {false, true}) {
    // A requester listed in this kind: every player is in kind 0, player k in kind k.
    const auto request = list_request(path, kind == 0 ? 7 : kind, gzip);
    const auto outsider = list_request(path, -1, gzip);
    const double rebuilt = median_ms(std::max(3, repeats / 4), submit, [&] { service.handle(request); });
    const double cached = median_ms(repeats, none, [&] { service.handle(outsider); });
    const double own_row = median_ms(repeats, none, [&] { service.handle(request); });
    (gzip ? zipped : bytes) = service.handle(outsider).body->size();
    std::printf("%-28s %-5s rebuilt after a change %8.1f ms   cached %7.3f ms   cached with own row %7.3f ms\n",
                label.c_str(), gzip ? "gzip" : "plain", rebuilt, cached, own_row);
  }
  std::printf("%-28s body %zu bytes, gzip %zu bytes\n", label.c_str(), bytes, zipped);
}

void measure_summary(ScoresService& service, int repeats, int players) {
  HttpRequest request;
  request.method = Method::post;
  request.target = "/escoba/vur2edadovind2j5facilgoogle.php";
  int next = 0;
  // Another player's win before each summary, so nothing is answered from a stale copy.
  const auto change_then_pick = [&] {
    service.handle(submission(next % players, 3));
    const int player = (next++ * 7919) % players;
    request.authorization = "Bearer google:" + email_of(player);
    request.body = "email=player" + std::to_string(player) + "%40load.test&photo=";
  };
  const double ms = median_ms(repeats * 10, change_then_pick, [&] { service.handle(request); });
  std::printf("%-28s %.3f ms (after a change each time)\n", "summary", ms);
}

// Where a rebuild's time goes: the store's query, then rendering and compressing.
void measure_rebuild_parts(ScoreStore& store, int repeats) {
  OpaqueKeys keys("load-secret");
  std::vector<RankedPlayer> rows;
  const double query = median_ms(repeats, [] {}, [&] {
    rows = std::get<std::vector<RankedPlayer>>(store.ranking(GameKind::ind2j, std::nullopt));
  });
  const double render = median_ms(repeats, [] {}, [&] { RenderedList(rows, ListFormat::full, keys); });
  std::printf("%-28s store query %.1f ms, rendering with gzip %.1f ms (%zu rows)\n",
              "full list rebuild parts", query, render, rows.size());
}

int run(const LoadOptions& options) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("escoba-scores-load-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::string error;
  auto store = open_score_store(options.database, folder, error);
  if (!store) {
    std::fprintf(stderr, "escoba-scores-load: %s\n", error.c_str());
    return 1;
  }
  velmora::testing::FakeVerifier verifier;
  ServiceSettings settings;
  settings.key_secret = "load-secret";
  settings.service_credential = "load-credential";
  settings.submissions_per_minute = 1e9;
  settings.submission_burst = 1e9;
  // The service stops listening to the store when it goes: it goes first.
  auto owned_service = std::make_unique<ScoresService>(*store, verifier, settings, [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch()).count();
  });
  ScoresService& service = *owned_service;
  std::printf("store %s, %u cores, %d players, %d clients\n",
              options.database.empty() ? "SQLite (WAL, synchronous=FULL)" : "PostgreSQL",
              std::thread::hardware_concurrency(), options.players, options.clients);

  const auto requests = fill_requests(options.players, settings.service_credential);
  std::atomic<int> failures{0};
  const auto start = Clock::now();
  run_clients(service, requests, options.clients, failures);
  const double seconds = ms_since(start) / 1000.0;
  std::printf("%-28s %zu in %.2f s: %.0f a second (%d failed)\n", "win submissions",
              requests.size(), seconds, static_cast<double>(requests.size()) / seconds,
              failures.load());

  measure_list(service, "full list, 2 seats hard", "/escoba/vur2edadovind2j4.php", options.repeats, 0);
  measure_list(service, "record list, 4 seats easy", "/escoba/vur2edadovind4j2facilgoogle.php",
               options.repeats, 3);
  measure_summary(service, options.repeats, options.players);
  measure_rebuild_parts(*store, std::max(3, options.repeats / 4));
  owned_service.reset();
  store.reset();
  std::filesystem::remove_all(folder);
  return failures.load() == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  LoadOptions options;
  CLI::App app{"Fills a score store and prints the score server's figures.", "escoba-scores-load"};
  app.add_option("--database", options.database,
                 "postgresql://... to measure PostgreSQL; SQLite in a temporary folder otherwise");
  app.add_option("--players", options.players, "players to fill")->check(CLI::Range(100, 10000000));
  app.add_option("--clients", options.clients, "concurrent clients")->check(CLI::Range(1, 256));
  app.add_option("--repeats", options.repeats, "timings per figure")->check(CLI::Range(4, 1000));
  if (const auto code = velmora::tools::refuse_or_help(app, argc, argv)) return *code;
  spdlog::set_level(spdlog::level::err);
  return run(options);
}
