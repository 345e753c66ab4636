#pragma once
// HAProxy of the test's own, in front of the given loopback ports, with the
// configuration that scripts/cluster.sh writes; on a free loopback port,
// its files in the test's folder; stopped on destruction.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <linux/close_range.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/net/run_command.h"
#include "tests/support/redis_process.h"

namespace velmora::testing {

class HaproxyProcess {
 public:
  // `balance`: HAProxy's balance in place of leastconn (the script's BALANCE).
  HaproxyProcess(const std::string& cluster_script, const std::filesystem::path& folder,
                 const std::vector<unsigned short>& nodes, const std::string& balance = "")
      : port_(free_loopback_port()) {
    std::vector<std::string> args{"BALANCE=" + balance, cluster_script, "haproxy-config", std::to_string(port_)};
    for (unsigned short p : nodes) args.push_back(std::to_string(p));
    const auto config = folder / "haproxy.cfg";
    std::ofstream(config) << run_command("/usr/bin/env", args).out;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close_range(3, ~0U, 0);
      ::execlp("haproxy", "haproxy", "-f", config.c_str(), "-db", "-q", static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~HaproxyProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  HaproxyProcess(const HaproxyProcess&) = delete;
  HaproxyProcess& operator=(const HaproxyProcess&) = delete;

  unsigned short port() const { return port_; }

 private:
  unsigned short port_;
  pid_t pid_ = -1;
};

}  // namespace velmora::testing
