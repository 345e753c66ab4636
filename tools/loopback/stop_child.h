#pragma once
// Ends a child process the way an operator would: SIGTERM, a wait for it to
// exit on its own, and SIGKILL once kill_after has passed.

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace velmora::tools {

// The exit status as waitpid gives it.
inline int stop_child(pid_t pid, std::chrono::seconds kill_after) {
  int status = 0;
  ::kill(pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kill_after;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

}  // namespace velmora::tools
