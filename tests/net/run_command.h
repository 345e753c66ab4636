/*
 * Forks, turns the child's standard output into a pipe, reads that pipe to its end and then reaps
 * the child, all inside one blocking call.
 */
#pragma once
// Runs a program to its end and gives its exit code and stdout.

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace velmora::testing {

struct CommandResult {
  int exit_code = -1;  // -1: did not exit normally
  std::string out;
};

inline CommandResult run_command(const std::string& binary, const std::vector<std::string>& args) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  std::vector<std::string> words{binary};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of words, so words must be complete here and stay
  // unchanged until execv.
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  CommandResult result;
  char chunk[4096];
  // Reading goes before waitpid: a child with more output than the pipe holds would block in its
  // write and never exit.
  for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) result.out.append(chunk, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  return result;
}

}  // namespace velmora::testing
