// The listener when the server runs out of descriptors: it pauses instead of
// spinning on the failing accept, logs the failure, and serves again once
// descriptors are free.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "tests/net/http_client.h"
#include "tests/store/temp_folder.h"
#include "tests/support/stderr_to_file.h"
#include "tests/support/eventually.h"
#include "tests/support/server_process.h"

namespace velmora::testing {
namespace {

struct Descriptors {
  std::size_t all = 0;
  std::size_t sockets = 0;
};

Descriptors open_descriptors(pid_t pid) {
  Descriptors d;
  const auto folder = std::filesystem::path("/proc") / std::to_string(pid) / "fd";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    ++d.all;
    d.sockets += std::filesystem::read_symlink(entry.path(), ec).string().rfind("socket:", 0) == 0;
  }
  return d;
}

TEST(AcceptPressure, PausesWhileOutOfDescriptorsAndServesAfterwards) {
  TempFolder folder;
  const auto log = folder.path() / "server.log";
  std::unique_ptr<ServerProcess> server;
  {
    StderrToFile redirect(log);
    server = std::make_unique<ServerProcess>(NET_ECHO_SERVER,
                                             std::vector<std::string>{"--listen", "127.0.0.1:0", "--threads", "2"});
  }
  ASSERT_TRUE(server->ready()) << server->error();

  std::vector<std::unique_ptr<HttpConnection>> held;
  for (int i = 0; i < 2; ++i) {
    held.push_back(std::make_unique<HttpConnection>(server->host(), server->port()));
    ASSERT_EQ(held.back()->get("/hello").body(), "hola");
  }
  // The budget is every descriptor the server holds once its only sockets
  // are the listener and the two held sessions (the readiness probe's
  // connection may still be closing): then no new one fits.
  ASSERT_TRUE(eventually([&] { return open_descriptors(server->pid()).sockets == 3; }))
      << "the server keeps sockets other than its listener and the held sessions";
  rlimit limit{};
  ASSERT_EQ(::prlimit(server->pid(), RLIMIT_NOFILE, nullptr, &limit), 0);
  rlimit tight = limit;
  tight.rlim_cur = open_descriptors(server->pid()).all;
  ASSERT_EQ(::prlimit(server->pid(), RLIMIT_NOFILE, &tight, nullptr), 0);

  // This one waits in the backlog while the accepts fail.
  HttpConnection waiting(server->host(), server->port());
  waiting.write_raw("GET /hello HTTP/1.1\r\nHost: x\r\n\r\n");
  EXPECT_TRUE(eventually([&] { return count_lines_with(log, "accept:") >= 1; })) << "the failure is logged";

  held.clear();  // the server closes their sessions and gets descriptors back
  EXPECT_EQ(waiting.read().body(), "hola") << "the waiting client is served once descriptors free up";
  ASSERT_EQ(::prlimit(server->pid(), RLIMIT_NOFILE, &limit, nullptr), 0);
  EXPECT_EQ(HttpConnection(server->host(), server->port()).get("/hello").body(), "hola");
  server->stop();
}

}  // namespace
}  // namespace velmora::testing
