/*
 * Runs a detached process that starts the planned servers and stops them when nobody needs them. A
 * window writes the plan with write_keeper_plan; run_server_keeper reads and deletes it, and
 * start_all forks the servers and keeps those that come to listen. These go into the record, then
 * hold sleeps until there is a reason to end, and the servers are stopped in reverse order of the
 * plan. Detaching must come before any server is forked, because each server asks to be signalled
 * when its parent dies.
 */
#include "shell/server_keeper.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "shell/local_server_record.h"

namespace velmora::shell {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
constexpr auto kReadyWait = std::chrono::seconds(10);
constexpr auto kStopWait = std::chrono::seconds(5);
constexpr auto kPoll = std::chrono::milliseconds(25);
constexpr auto kHoldPoll = std::chrono::milliseconds(200);

// The handler only sets this flag, since few calls are allowed inside a signal handler; hold looks
// at it between sleeps.
volatile sig_atomic_t g_stop = 0;  // set by SIGTERM, SIGINT, SIGHUP

struct Child {
  KeptServer server;
  pid_t pid = 0;
  // Set once the child is reaped. From then on its pid may belong to another process and must not
  // be signalled.
  bool gone = false;
};

void report(const std::string& line) {
  const std::string text = line + "\n";
  if (write(STDOUT_FILENO, text.data(), text.size()) < 0) return;  // the window stopped listening
}

std::optional<KeptServer> kept_server(const json& s) {
  const auto text = [&s](const char* key) { return s.contains(key) && s[key].is_string(); };
  if (!s.is_object() || !text("binary") || !text("program") || !text("host") || !text("log") || !s.contains("port") ||
      !s["port"].is_number_integer() || !s.contains("args") || !s["args"].is_array())
    return std::nullopt;
  KeptServer k{s["binary"].get<std::string>(), s["program"].get<std::string>(), s["host"].get<std::string>(),
               s["port"].get<int>(), {}, s["log"].get<std::string>()};
  for (const json& a : s["args"]) {
    if (!a.is_string()) return std::nullopt;
    k.args.push_back(a.get<std::string>());
  }
  if (k.binary.empty() || k.port < 1 || k.port > 65535) return std::nullopt;
  return k;
}

// A plan that is not all well formed is no plan.
std::vector<KeptServer> read_plan(const std::filesystem::path& file) {
  std::ifstream in(file);
  // With exceptions turned off, a missing or malformed file gives a discarded value, which is not
  // an array, so the plan stays empty.
  const json j = json::parse(in, nullptr, false);
  std::vector<KeptServer> plan;
  if (!j.is_array()) return plan;
  for (const json& s : j) {
    auto k = kept_server(s);
    if (!k) return {};
    plan.push_back(std::move(*k));
  }
  return plan;
}

// Forked and exec'd rather than spawned: the child asks to die with the keeper first.
pid_t spawn(const KeptServer& s) {
  const int log = open(s.log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  std::vector<std::string> args{s.program.string()};
  args.insert(args.end(), s.args.begin(), s.args.end());
  // argv points into the strings of args, so args must be complete first and stay unchanged until
  // execv.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t keeper = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // The request comes before the parent check: a keeper that died earlier is caught by getppid,
    // one that dies later by the signal.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != keeper) _exit(127);  // the keeper died before the request counted
    // A failed open ends the child, so start_all sees a server that exited at once.
    if (log < 0 || null < 0) _exit(127);
    dup2(null, STDIN_FILENO);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    // An ignored signal stays ignored across execv, so the keeper's own SIG_IGN is undone for the
    // server.
    signal(SIGPIPE, SIG_DFL);
    execv(argv[0], argv.data());
    _exit(127);
  }
  if (log >= 0) close(log);
  if (null >= 0) close(null);
  return pid;
}

bool exited(Child& c) {
  if (!c.gone) c.gone = waitpid(c.pid, nullptr, WNOHANG) == c.pid;
  return c.gone;
}

// SIGTERM, then SIGKILL if it has not gone within the wait.
void stop(Child& c) {
  if (exited(c)) return;
  // A child not yet reaped keeps its pid, so the signal cannot reach an unrelated process.
  kill(c.pid, SIGTERM);
  for (auto until = Clock::now() + kStopWait; Clock::now() < until; std::this_thread::sleep_for(kPoll))
    if (exited(c)) return;
  kill(c.pid, SIGKILL);
  waitpid(c.pid, nullptr, 0);
  c.gone = true;
}

// A server that stops at once or never listens is reported and stopped.
std::vector<Child> start_all(const std::vector<KeptServer>& plan) {
  std::vector<Child> children;
  for (const KeptServer& s : plan) {
    const pid_t pid = spawn(s);
    if (pid < 0) report("warn " + s.binary + " could not be started");
    else children.push_back({s, pid});
  }
  // One deadline covers the whole plan: if the first server takes 8 of the 10 seconds, the second
  // has 2 left. One whose turn comes later is still checked once, and kept if it already listens.
  const auto until = Clock::now() + kReadyWait;
  std::vector<Child> ready;
  for (Child& c : children) {
    while (!exited(c) && !listens_at(c.pid, c.server.port) && Clock::now() < until) std::this_thread::sleep_for(kPoll);
    if (!c.gone && listens_at(c.pid, c.server.port)) {
      ready.push_back(c);
      continue;
    }
    report("warn " + c.server.binary + " did not start; its log: " + c.server.log.string());
    stop(c);
  }
  return ready;
}

ServerRecord record_of(const std::vector<Child>& children) {
  ServerRecord record{identify_process(getpid()).value_or(ProcessIdentity{getpid(), 0}), {}};
  for (const Child& c : children)
    record.servers.push_back({c.server.binary, c.server.host, c.server.port,
                              identify_process(c.pid).value_or(ProcessIdentity{c.pid, 0})});
  return record;
}

// Until no window holds the users' lock, every server has gone, or a signal.
void hold(int users_lock, std::vector<Child>& children) {
  while (!g_stop) {
    std::this_thread::sleep_for(kHoldPoll);
    bool any = false;
    // exited is called first so that each child is reaped, even when an earlier one is known to
    // run.
    for (Child& c : children) any = !exited(c) || any;
    // A lock won here is held until the process ends, so no window can take its shared lock while
    // the servers stop.
    if (!any || flock(users_lock, LOCK_EX | LOCK_NB) == 0) return;
  }
}

void on_signal(int) { g_stop = 1; }

void handle_signals() {
  struct sigaction a {};
  a.sa_handler = on_signal;
  sigemptyset(&a.sa_mask);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &a, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

// Out of the window's process group and session: a terminal's Ctrl-C reaches
// the window, whose lock then goes, not the servers of other windows.
void detach() {
  // The launching process ends with 0 at once, so later failures reach the window only as report
  // lines. The forked child leads no process group, which setsid requires.
  const pid_t pid = fork();
  if (pid > 0) _exit(0);
  if (pid == 0) setsid();
}

}  // namespace

std::filesystem::path keeper_plan_path(const std::filesystem::path& runtime) { return runtime / "plan.json"; }
std::filesystem::path users_lock_path(const std::filesystem::path& runtime) { return runtime / "users.lock"; }

bool write_keeper_plan(const std::filesystem::path& file, const std::vector<KeptServer>& plan, std::string& error) {
  json j = json::array();
  for (const KeptServer& s : plan)
    j.push_back({{"binary", s.binary}, {"program", s.program.string()}, {"host", s.host}, {"port", s.port},
                 {"args", s.args}, {"log", s.log.string()}});
  std::ofstream out(file, std::ios::trunc);
  // The flush brings out a write error here; in the destructor it would be lost.
  if (!(out << j.dump() << "\n") || !out.flush()) return error = "cannot write " + file.string(), false;
  return true;
}

int run_server_keeper(const std::filesystem::path& runtime) {
  detach();
  handle_signals();
  const std::vector<KeptServer> plan = read_plan(keeper_plan_path(runtime));
  std::error_code ec;
  std::filesystem::remove(keeper_plan_path(runtime), ec);
  // Close-on-exec matters: a server that inherited this descriptor would share the lock and could
  // hold it after the keeper ended.
  const int users_lock = open(users_lock_path(runtime).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (plan.empty() || users_lock < 0) return report(plan.empty() ? "warn no servers to keep" : "warn no users' lock"), 1;
  std::vector<Child> children = start_all(plan);
  std::string error;
  if (!children.empty() && !write_record(record_path(runtime), record_of(children), error)) report("warn " + error);
  report("ready");
  const int null = open("/dev/null", O_WRONLY);
  if (null >= 0) dup2(null, STDOUT_FILENO);
  if (!children.empty()) hold(users_lock, children);
  const auto record = read_record(record_path(runtime));
  // Another keeper may have written its own record meanwhile, so only one naming this pid is
  // removed.
  if (record && record->keeper.pid == getpid()) std::filesystem::remove(record_path(runtime), ec);
  for (auto it = children.rbegin(); it != children.rend(); ++it) stop(*it);
  return 0;
}

}  // namespace velmora::shell
