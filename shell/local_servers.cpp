/*
 * Runs helper servers as child processes for as long as the app needs them. The constructor
 * prepares the data folder, takes a shared lock, makes the credential, spawns the planned servers
 * whose ports are silent and waits for them to answer. children_ holds just the processes spawned
 * here that became ready, and the destructor stops those in reverse order unless the lock shows
 * another user. Failures are passed to warn_ and do not stop the app.
 */
#include "shell/local_servers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/display/asset_location.h"
#include "platform/store/store_location.h"

extern char** environ;

namespace velmora::shell {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kReadyWait = std::chrono::seconds(10);
constexpr auto kStopWait = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(25);

// WNOHANG makes this a look, not a wait. A true result also reaps the child, so a second call for
// the same pid would give false; callers must remember the first answer.
bool exited(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

// SIGTERM, then SIGKILL if it has not gone within the wait.
void stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (auto until = Clock::now() + kStopWait; Clock::now() < until; std::this_thread::sleep_for(kPoll))
    if (exited(pid)) return;
  kill(pid, SIGKILL);
  int status = 0;
  // Waits without a limit, since SIGKILL cannot be caught or ignored, and reaps the child so that
  // no zombie is left.
  waitpid(pid, &status, 0);
}

std::string random_hex(std::size_t bytes, std::string& error) {
  std::ifstream in("/dev/urandom", std::ios::binary);
  std::string raw(bytes, '\0');
  // The comma expression sets the error and returns an empty string, which the caller takes as
  // failure.
  if (!in.read(raw.data(), static_cast<std::streamsize>(bytes))) return error = "no random bytes", "";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // Two digits per byte, so 32 bytes give 64 characters. The byte 0xAF gives the indexes 10 and
  // 15, hence `af`; unsigned char keeps the shifted index from going negative.
  for (unsigned char b : raw) out += {kHex[b >> 4], kHex[b & 15]};
  return out;
}

}  // namespace

bool port_answers(const std::string& host, int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  // inet_pton takes numeric addresses only, so localhost is replaced by hand and any other name
  // gives false.
  if (inet_pton(AF_INET, host == "localhost" ? "127.0.0.1" : host.c_str(), &address.sin_addr) != 1) return false;
  // Non-blocking, so connect returns at once and the poll below can limit the wait to 200 ms.
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (!ok && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    // Being writable only means that the attempt has ended. SO_ERROR tells how: 0 for a
    // connection, or an error such as ECONNREFUSED.
    ok = poll(&p, 1, 200) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
  close(fd);
  return ok;
}

bool ensure_service_credential(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // An existing file counts as success without being read, so later runs keep the same credential.
  if (std::filesystem::exists(file, ec)) return true;
  const std::string secret = random_hex(32, error);
  if (secret.empty()) return false;
  // O_EXCL: two windows starting together keep one credential.
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  // EEXIST means another window made the file first, which is success; for other errors the comma
  // expression sets the text and gives false.
  if (fd < 0) return errno == EEXIST || (error = "cannot create " + file.string(), false);
  const std::string line = secret + "\n";
  const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  close(fd);
  if (!written) error = "cannot write " + file.string();
  return written;
}

LocalServers::LocalServers(const std::vector<LocalServer>& plan, const std::filesystem::path& binaries,
                           const std::filesystem::path& data, Warn warn)
    : warn_(std::move(warn)) {
  std::error_code ec;
  std::filesystem::create_directories(data / "logs", ec);
  // Narrows the folder to its owner, since the credential and the logs lie in it.
  std::filesystem::permissions(data, std::filesystem::perms::owner_all, ec);
  // O_CLOEXEC keeps the descriptor out of the spawned servers; an inherited one would hold the
  // lock for as long as they run.
  users_lock_ = open((data / "users.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Taken before the ports are probed. It waits while a closing window holds the lock exclusively,
  // so the probes do not find servers that are about to be stopped.
  if (users_lock_ >= 0) flock(users_lock_, LOCK_SH);
  std::string error;
  if (!ensure_service_credential(service_credential_path(data), error)) {
    warn_("local servers not started: " + error);
    return;
  }
  // A port that already answers gets no child here, so the destructor will not stop whatever
  // listens there.
  for (const LocalServer& server : plan)
    if (!port_answers(server.host, server.port)) spawn(server, binaries, data / "logs");
  await_ready();
}

LocalServers::~LocalServers() {
  if (!children_.empty() && others_use_them()) {
    warn_("local servers left running: another window still uses them");
  } else {
    // The game server first: it reports to the score server as it closes.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) stop(it->pid);
  }
  // Released only after the stops, because a window that is starting waits on this lock until
  // then.
  if (users_lock_ >= 0) close(users_lock_);
}

bool LocalServers::others_use_them() {
  if (users_lock_ < 0) return false;
  // Tries to turn the shared lock into an exclusive one, which fails with EWOULDBLOCK while
  // another window holds its own. Other errors count as no other user.
  return flock(users_lock_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

std::vector<std::string> LocalServers::started() const {
  std::vector<std::string> names;
  for (const Child& c : children_) names.push_back(c.binary);
  return names;
}

std::vector<pid_t> LocalServers::started_pids() const {
  std::vector<pid_t> pids;
  for (const Child& c : children_) pids.push_back(c.pid);
  return pids;
}

void LocalServers::spawn(const LocalServer& server, const std::filesystem::path& binaries,
                         const std::filesystem::path& logs) {
  const std::filesystem::path program = binaries / server.binary;
  if (access(program.c_str(), X_OK) != 0) return warn_(server.binary + " not found beside the app: not started");
  const std::filesystem::path log = logs / (server.binary + ".log");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // The actions run in the order added: descriptor 1 must already be the log when 2 becomes a copy
  // of it.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<std::string> args{program.string()};
  args.insert(args.end(), server.args.begin(), server.args.end());
  // These pointers lead into the strings of args, which must stay unchanged until posix_spawn
  // returns.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return warn_(server.binary + " could not be started");
  children_.push_back({server.binary, server.host, server.port, pid, log});
}

// A server that stops at once or never answers is reported and forgotten.
void LocalServers::await_ready() {
  // One deadline shared by the children together, not ten seconds for each.
  const auto until = Clock::now() + kReadyWait;
  for (auto it = children_.begin(); it != children_.end();) {
    bool gone = false;
    // `gone` keeps the answer of the call that reaped the child, because asking again would give
    // false.
    while (!(gone = exited(it->pid)) && !port_answers(it->host, it->port) && Clock::now() < until)
      std::this_thread::sleep_for(kPoll);
    if (!gone && port_answers(it->host, it->port)) {
      ++it;
      continue;
    }
    warn_(it->binary + " did not start; its log: " + it->log.string());
    // A reaped child must not be signalled, as its pid may already belong to another process.
    if (!gone) stop(it->pid);
    it = children_.erase(it);
  }
}

std::unique_ptr<LocalServers> start_local_servers(const Settings& settings, LocalServers::Warn warn) {
  const auto binary = platform::running_binary_path();
  const auto data = platform::app_data_folder(platform::process_environment());
  if (!binary || !data) return nullptr;
  const std::filesystem::path folder = *data / "servers";
  const std::vector<LocalServer> plan = plan_local_servers(settings, folder);
  // With nothing to run here, no folder, lock or credential is made.
  if (plan.empty()) return nullptr;
  return std::make_unique<LocalServers>(plan, binary->parent_path(), folder, std::move(warn));
}

}  // namespace velmora::shell
