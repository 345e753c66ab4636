// The listener when the server runs out of descriptors: it pauses instead of
// spinning on the failing accept, logs a bounded number of lines, and
// serves again once descriptors are free.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "tests/net/http_client.h"
#include "tests/store/temp_folder.h"
#include "tests/support/stderr_to_file.h"
#include "tests/support/server_process.h"

namespace velmora::testing {
namespace {

std::size_t open_descriptors(pid_t pid) {
  const auto folder = std::filesystem::path("/proc") / std::to_string(pid) / "fd";
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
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

  // Room for two more connections, then every accept fails.
  rlimit limit{};
  ASSERT_EQ(::prlimit(server->pid(), RLIMIT_NOFILE, nullptr, &limit), 0);
  rlimit tight = limit;
  tight.rlim_cur = open_descriptors(server->pid()) + 2;
  ASSERT_EQ(::prlimit(server->pid(), RLIMIT_NOFILE, &tight, nullptr), 0);
  std::vector<std::unique_ptr<HttpConnection>> held;
  for (int i = 0; i < 2; ++i) {
    held.push_back(std::make_unique<HttpConnection>(server->host(), server->port()));
    ASSERT_EQ(held.back()->get("/hello").body(), "hola");
  }
  // These wait in the backlog while the accepts fail.
  HttpConnection waiting(server->host(), server->port());
  waiting.write_raw("GET /hello HTTP/1.1\r\nHost: x\r\n\r\n");
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));

  held.clear();  // the server closes their sessions and gets descriptors back
  EXPECT_EQ(waiting.read().body(), "hola") << "the waiting client is served once descriptors free up";
  ASSERT_EQ(::prlimit(server->pid(), RLIMIT_NOFILE, &limit, nullptr), 0);
  EXPECT_EQ(HttpConnection(server->host(), server->port()).get("/hello").body(), "hola");
  server->stop();

  const int warnings = count_lines_with(log, "accept:");
  EXPECT_GE(warnings, 1) << "the failure is logged";
  EXPECT_LE(warnings, 4) << "about one line a second, not one per failed try";
}

}  // namespace
}  // namespace velmora::testing
