// The shared HTTP edge: kept-alive request/answer round trips per second on
// loopback, with the server on 1 or 4 io threads and 1 or 8 clients.

#include <benchmark/benchmark.h>

#include <thread>

#include "server/net/http_server.h"
#include "tests/net/http_client.h"

namespace {

namespace net = velmora::net;

class RunningServer {
 public:
  explicit RunningServer(int threads) {
    net::HttpSettings settings;
    settings.threads = threads;
    server_ = std::make_unique<net::HttpServer>(io_, settings);
    // Echoes the body, so the handler adds next to no work of its own to the round trip.
    server_->handle([](const net::Request& r) { return net::text_response(r, net::http::status::ok, r.body()); });
    // A failed start throws before any thread exists, so there is none to join.
    if (auto error = server_->start()) throw std::runtime_error(*error);
    for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { io_.run(); });
  }
  ~RunningServer() {
    // Makes each `run` return; the joins must follow, because destroying a joinable thread ends
    // the program.
    io_.stop();
    for (auto& t : threads_) t.join();
  }
  unsigned short port() const { return server_->local_address().port; }

 private:
  // Declared first and so destroyed last, after the server built on it.
  boost::asio::io_context io_;
  std::unique_ptr<net::HttpServer> server_;
  std::vector<std::thread> threads_;
};

RunningServer& server_with(int threads) {
  // Both servers start on the first call and stay up until the program ends, so one idles while
  // the other is measured.
  static RunningServer one(1), four(4);
  return threads == 1 ? one : four;
}

void BM_RoundTrip(benchmark::State& state) {
  // Each benchmark thread opens its own connection before the timing starts and keeps it for all
  // its requests.
  velmora::testing::HttpConnection connection("127.0.0.1", server_with(static_cast<int>(state.range(0))).port());
  velmora::testing::http::request<velmora::testing::http::string_body> request{
      velmora::testing::http::verb::post, "/echo", 11};
  request.body() = std::string(200, 'a');
  for (auto _ : state) {
    auto answer = connection.send(request);
    if (answer.result_int() != 200) state.SkipWithError("bad answer");
  }
  state.SetItemsProcessed(state.iterations());
}

// Two thread settings times two client counts give four runs.
BENCHMARK(BM_RoundTrip)->ArgName("io_threads")->Arg(1)->Arg(4)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
