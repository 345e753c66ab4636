#pragma once
// Local play with nothing set up: the servers the settings place on this
// machine are started beside the app when nobody answers on their ports, and
// the ones this app started are stopped when it quits, unless another window
// still uses them (every window holds a shared lock on the data folder's
// "users.lock" while it runs). A second window finds them answering and
// leaves them alone. Each server's output goes to its own
// log file; a server that cannot start is reported, and the app goes on.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "shell/local_server_plan.h"

namespace velmora::shell {

// Whether something accepts TCP connections at host:port (a short wait).
bool port_answers(const std::string& host, int port);

// The shared secret of the game and score servers, made once (64 hex
// characters, owner-only); false with `error` when it cannot be.
bool ensure_service_credential(const std::filesystem::path& file, std::string& error);

class LocalServers {
 public:
  using Warn = std::function<void(const std::string&)>;
  // Starts the planned servers found in `binaries`, waits until each answers.
  LocalServers(const std::vector<LocalServer>& plan, const std::filesystem::path& binaries,
               const std::filesystem::path& data, Warn warn);
  ~LocalServers();
  LocalServers(const LocalServers&) = delete;
  LocalServers& operator=(const LocalServers&) = delete;

  // The binaries this app started and will stop.
  std::vector<std::string> started() const;
  std::vector<pid_t> started_pids() const;

 private:
  struct Child {
    std::string binary;
    std::string host;
    int port;
    pid_t pid;
    std::filesystem::path log;
  };
  void spawn(const LocalServer& server, const std::filesystem::path& binaries, const std::filesystem::path& logs);
  void await_ready();
  // Whether another window holds the users' lock (this one's is given up).
  bool others_use_them();
  Warn warn_;
  std::vector<Child> children_;
  int users_lock_ = -1;
};

// The app's own arrangement: the settings' servers, the binaries beside the
// running one, data under the XDG data folder's "servers".
std::unique_ptr<LocalServers> start_local_servers(const Settings& settings, LocalServers::Warn warn);

}  // namespace velmora::shell
