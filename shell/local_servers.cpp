/*
 * Gives a game window its local servers, either by joining the ones already recorded or by having
 * a keeper process start them. The constructor prepares the folders, then decides under
 * start.lock: a record that holds is joined, otherwise leftovers are cleared, a plan is written
 * and the keeper is run and listened to until it is ready. What this window then holds is taken
 * from the record, and settings_ follows the ports found there. The shared lock on the users file
 * lasts as long as the object and marks this window as a user.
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

#include <openssl/rand.h>

#include <cerrno>
#include <chrono>
#include <set>
#include <thread>

#include "platform/display/asset_location.h"
#include "platform/store/store_location.h"
#include "shell/server_keeper.h"

extern char** environ;

namespace velmora::shell {
namespace {

using Clock = std::chrono::steady_clock;
// The keeper waits up to 10 s for each server; this covers all three.
constexpr auto kKeeperWait = std::chrono::seconds(40);
// One limit for a whole clean-up, not for each process.
constexpr auto kLeftoverWait = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(25);

// Each byte gives two digits, high half first: 0xAF becomes "af", so 32 bytes make 64 characters.
// An empty result means failure.
std::string random_hex(std::size_t bytes, std::string& error) {
  std::vector<unsigned char> raw(bytes);
  if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) return error = "no random bytes", "";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : raw) out += {kHex[b >> 4], kHex[b & 15]};
  return out;
}

// inet_pton() takes numeric addresses only, so "localhost" is replaced first and any other name
// sets `ok` to false.
sockaddr_in loopback_address(const std::string& host, int port, bool& ok) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  ok = inet_pton(AF_INET, host == "localhost" ? "127.0.0.1" : host.c_str(), &address.sin_addr) == 1;
  return address;
}

// Bound to `port` (0: any) at host, as a server would bind; -1 when refused.
int bound_socket(const std::string& host, int port) {
  bool ok = false;
  sockaddr_in address = loopback_address(host, port, ok);
  const int fd = ok ? socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0) : -1;
  if (fd < 0) return -1;
  const int on = 1;
  // Lets a port whose old connections are still in TIME_WAIT count as free, while one with a live
  // listener is still refused.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
  close(fd);
  return -1;
}

}  // namespace

// The connect does not block, so a silent port costs at most the 200 ms of the poll. The socket
// also turns writable when the connection fails, which is why SO_ERROR has to be read before
// calling it an answer.
bool port_answers(const std::string& host, int port) {
  bool valid = false;
  sockaddr_in address = loopback_address(host, port, valid);
  if (!valid) return false;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  if (!ok && errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    ok = poll(&p, 1, 200) == 1 && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
  }
  close(fd);
  return ok;
}

bool port_free(const std::string& host, int port) {
  const int fd = bound_socket(host, port);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

// Binding to port 0 lets the kernel choose, and getsockname() reads the choice back. A result of 0
// means no port was found.
int free_port(const std::string& host) {
  const int fd = bound_socket(host, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  socklen_t length = sizeof address;
  const int port = getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0 ? ntohs(address.sin_port) : 0;
  close(fd);
  return port;
}

// An existing credential is kept, since running servers may already have been started with it.
bool ensure_service_credential(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return true;
  const std::string secret = random_hex(32, error);
  if (secret.empty()) return false;
  // O_EXCL: two windows starting together keep one credential.
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  // EEXIST means another window created the file after the check above, which counts as success.
  if (fd < 0) return errno == EEXIST || (error = "cannot create " + file.string(), false);
  const std::string line = secret + "\n";
  const bool written = write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  close(fd);
  if (!written) error = "cannot write " + file.string();
  return written;
}


namespace {

// One lock file opened for this process alone (not inherited by what it starts).
int open_lock(const std::filesystem::path& file) { return open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); }

// A record the keeper left behind, or one whose servers no longer prove
// themselves: what of it is still ours is stopped (the servers follow their
// keeper), and it is removed.
void clean_up(const ServerRecord& leftover, const std::filesystem::path& file) {
  // SIGTERM goes to every process first, then they are waited for together, and what remains gets
  // SIGKILL. Identity is tested again before each signal, because a pid may have ended in the
  // meantime and been given to another process.
  std::vector<ProcessIdentity> processes{leftover.keeper};
  for (const RecordedServer& s : leftover.servers) processes.push_back(s.process);
  for (const ProcessIdentity& p : processes)
    if (is_own_process(p)) kill(p.pid, SIGTERM);
  const auto until = Clock::now() + kLeftoverWait;
  for (const ProcessIdentity& p : processes)
    while (is_own_process(p) && Clock::now() < until) std::this_thread::sleep_for(kPoll);
  for (const ProcessIdentity& p : processes)
    if (is_own_process(p)) kill(p.pid, SIGKILL);
  std::error_code ec;
  std::filesystem::remove(file, ec);
}

// Named settings take a running server only at the ports they name.
bool fits(const ServerRecord& record, const Settings& settings) {
  // A server the settings do not place here has port 0 in `wanted`, so its presence in the record
  // makes it unfit. A planned server missing from the record does not, and unknown names are
  // skipped.
  LocalPorts wanted = local_ports(settings);
  for (const RecordedServer& s : record.servers)
    if (const int* port = port_for(wanted, s.binary); port && *port != s.port) return false;
  return true;
}

// Servers not listed keep port 0, which with_local_ports() reads as "leave where it is".
LocalPorts ports_of(const std::vector<RecordedServer>& servers) {
  LocalPorts ports;
  for (const RecordedServer& s : servers)
    if (int* port = port_for(ports, s.binary)) *port = s.port;
  return ports;
}

// A line the keeper reported; false once it is ready or has gone.
bool keeper_line(const std::string& line, const LocalServers::Warn& warn) {
  // Lines other than "ready" and "warn ..." are passed over and reading goes on.
  if (line == "ready") return false;
  if (line.starts_with("warn ")) warn(line.substr(5));
  return true;
}

}  // namespace

// Failure is reported through `warn` and never thrown here; servers_ then stays empty. Settings
// the player named are left as they are, even for servers this window does not hold.
LocalServers::LocalServers(LocalServerSetup setup, Warn warn)
    : setup_(std::move(setup)), warn_(std::move(warn)), settings_(setup_.settings) {
  std::string error;
  if (hold(error)) join_or_start();
  else warn_("local servers not started: " + error);
  if (!setup_.settings_named) point_away_from_unheld();
}

// A server on this machine that this window does not hold is nobody's it can
// trust (another user's, perhaps, on the same port): what needs it is
// pointed at a port where nothing listens, so it says it cannot connect.
void LocalServers::point_away_from_unheld() {
  const LocalServerFolders& f = setup_.folders;
  // The keeper part is left blank, as recorded() looks at the server list alone.
  const ServerRecord held{{}, servers_};
  LocalPorts closed;
  for (const LocalServer& s : plan_local_servers(settings_, f.data, service_credential_path(f.runtime))) {
    if (recorded(held, s.binary)) continue;
    if (int* port = port_for(closed, s.binary)) *port = free_port(s.host);
    warn_(s.binary + " is not running as this user's: what needs it stays off");
  }
  // Held servers have 0 in `closed` and so keep their ports.
  settings_ = with_local_ports(settings_, closed);
}

LocalServers::~LocalServers() {
  // Closing the descriptor drops the shared lock. It is opened close-on-exec, so no started
  // program keeps the lock alive after this window.
  if (users_lock_ >= 0) close(users_lock_);
}

// Opens the users file without locking it; join_or_start() takes the lock. The folder check comes
// first because the lock file is created inside that folder.
bool LocalServers::hold(std::string& error) {
  const LocalServerFolders& f = setup_.folders;
  if (!secure_private_folder(f.runtime, error)) return false;
  std::error_code ec;
  std::filesystem::create_directories(f.logs, ec);
  std::filesystem::create_directories(f.data, ec);
  std::filesystem::permissions(f.data, std::filesystem::perms::owner_all, ec);
  users_lock_ = open_lock(users_lock_path(f.runtime));
  if (users_lock_ < 0) return error = "cannot open " + users_lock_path(f.runtime).string(), false;
  return true;
}

// One window at a time decides; the shared hold is taken first, so the
// keeper cannot stop what this window is about to join.
void LocalServers::join_or_start() {
  const std::filesystem::path& runtime = setup_.folders.runtime;
  const int starting = open_lock(runtime / "start.lock");
  // Blocks while another window is deciding, which can last as long as that window's wait for its
  // keeper. The loser of the race then finds a finished record and joins it.
  if (starting >= 0) flock(starting, LOCK_EX);
  flock(users_lock_, LOCK_SH);
  const auto record = read_record(record_path(runtime));
  if (record && record_holds(*record)) {
    // Settings not named by the player follow the running servers wherever they are; named ones
    // join only if the ports agree.
    if (!setup_.settings_named || fits(*record, setup_.settings)) {
      servers_ = record->servers;
      settings_ = with_local_ports(setup_.settings, ports_of(servers_));
    } else {
      warn_("local servers of other settings are running: the settings' own servers are used");
    }
  } else {
    // A record that was read but does not hold is passed on for clean-up; null means there was
    // none to read.
    start(record ? &*record : nullptr);
  }
  // Released only now, after start() has returned, so a waiting window does not start a second
  // keeper meanwhile.
  if (starting >= 0) close(starting);
}

// The leftovers go first, so that their ports are free again when keeper_plan() tests them. The
// credential must exist before the servers are run with its path.
void LocalServers::start(const ServerRecord* leftover) {
  const std::filesystem::path& runtime = setup_.folders.runtime;
  if (leftover) clean_up(*leftover, record_path(runtime));
  std::string error;
  if (!ensure_service_credential(service_credential_path(runtime), error))
    return warn_("local servers not started: " + error);
  const std::vector<KeptServer> plan = keeper_plan();
  if (plan.empty()) return;
  run_keeper(plan);
  // The record, not the keeper's messages, tells which servers run and where. Without one servers_
  // stays empty and started_ is not set.
  const auto record = read_record(record_path(runtime));
  if (!record) return;
  servers_ = record->servers;
  started_ = true;
}

// The settings' ports where they are free; a taken one is someone else's
// server: used as it is when the player's settings name it, else ours moves.
std::vector<KeptServer> LocalServers::keeper_plan() {
  const LocalServerFolders& f = setup_.folders;
  const auto credential = service_credential_path(f.runtime);
  std::set<std::string> theirs;
  LocalPorts moved;
  // First pass, to find the taken ports. If the score server's 8081 is taken and 40123 is free,
  // `moved.scores` becomes 40123.
  for (const LocalServer& s : plan_local_servers(setup_.settings, f.data, credential)) {
    if (port_free(s.host, s.port)) continue;
    if (setup_.settings_named) theirs.insert(s.binary);
    else if (int* port = port_for(moved, s.binary)) *port = free_port(s.host);
  }
  settings_ = with_local_ports(setup_.settings, moved);
  std::vector<KeptServer> plan;
  // Planned a second time from the moved settings, because a new port also changes other servers'
  // arguments: the game server's --scores-url and the trusted issuer follow it.
  for (const LocalServer& s : plan_local_servers(settings_, f.data, credential)) {
    // Left out of the plan but not moved, so the settings still lead to the server already on that
    // port.
    if (theirs.count(s.binary)) continue;
    const std::filesystem::path program = setup_.binaries / s.binary;
    if (access(program.c_str(), X_OK) != 0) {
      warn_(s.binary + " not found beside the app: not started");
      continue;
    }
    plan.push_back({s.binary, program, s.host, s.port, s.args, f.logs / (s.binary + ".log")});
  }
  return plan;
}

void LocalServers::run_keeper(const std::vector<KeptServer>& plan) {
  const std::filesystem::path& runtime = setup_.folders.runtime;
  std::string error;
  if (access(setup_.keeper.c_str(), X_OK) != 0)
    return warn_(setup_.keeper.filename().string() + " not found beside the app: local servers not started");
  // The plan must be on disk before the spawn: the keeper is given nothing but the runtime folder
  // on its command line.
  if (!write_keeper_plan(keeper_plan_path(runtime), plan, error)) return warn_("local servers not started: " + error);
  int out[2];
  // Both ends are close-on-exec; the copy made as descriptor 1 is not, so the keeper inherits the
  // write end as its standard output and nothing else of the pipe.
  if (pipe2(out, O_CLOEXEC) != 0) return warn_("local servers not started: no pipe to their keeper");
  const std::filesystem::path log = setup_.folders.logs / (setup_.keeper.filename().string() + ".log");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  std::vector<std::string> args{setup_.keeper.string(), "--runtime", runtime.string()};
  std::vector<char*> argv;
  // These pointers lead into `args`, which must not change or go away before posix_spawn()
  // returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, setup_.keeper.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Our copy of the write end has to go before reading, or read_keeper() would never see the end
  // of the pipe when the keeper closes its side.
  close(out[1]);
  if (rc != 0) warn_("local servers not started: their keeper could not be started");
  else read_keeper(out[0]);
  close(out[0]);
  if (rc == 0) waitpid(pid, nullptr, 0);  // it leaves at once, the keeper going on detached
}

// Reads the keeper's lines until "ready", the end of the pipe or the time limit. Only the time
// limit warns here; in each case start() goes on to look at the record.
void LocalServers::read_keeper(int from) {
  std::string pending;
  for (const auto until = Clock::now() + kKeeperWait; Clock::now() < until;) {
    pollfd p{from, POLLIN, 0};
    // Short waits, so the time limit is looked at about every 100 ms even if nothing arrives.
    if (poll(&p, 1, 100) <= 0) continue;
    char chunk[512];
    const ssize_t got = read(from, chunk, sizeof chunk);
    if (got <= 0) return;
    pending.append(chunk, static_cast<std::size_t>(got));
    // A read may end in the middle of a line: "rea" stays in `pending` until "dy\n" completes it.
    // One read may also bring several lines.
    for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (!keeper_line(line, warn_)) return;
    }
  }
  warn_("the local servers' keeper did not answer in time");
}

// Null means there is nothing to hold: no local server in the settings, or the binary's path or
// the folders could not be found. An object that is returned may still hold no servers.
std::unique_ptr<LocalServers> start_local_servers(const Settings& settings, bool settings_named,
                                                  LocalServers::Warn warn) {
  const auto binary = platform::running_binary_path();
  std::string error;
  const auto folders = local_server_folders(platform::process_environment(), error);
  if (!binary) return nullptr;
  if (!folders) return warn("local servers not started: " + error), nullptr;
  // Only whether the plan is empty matters here, so the runtime folder stands in for the
  // credential's path.
  if (plan_local_servers(settings, folders->data, folders->runtime).empty()) return nullptr;
  const std::filesystem::path dir = binary->parent_path();
  return std::make_unique<LocalServers>(LocalServerSetup{settings, settings_named, dir, dir / "velmora-local-servers", *folders},
                                        std::move(warn));
}

}  // namespace velmora::shell
