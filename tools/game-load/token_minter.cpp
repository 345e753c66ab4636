/*
 * Gets one login token per subject by running the idp binary and reading what it prints.
 * mint_token handles a single run through a pipe; mint_tokens has several threads call it, sharing
 * out the subjects by an atomic index. Tokens come back in the order of the subjects, and one
 * failure makes the whole batch fail.
 */
#include "tools/game-load/token_minter.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

// POSIX leaves it to the program to declare this; it passes our environment on to the child.
extern char** environ;

namespace velmora::load {

// Runs the tool without a shell, so no folder name can become a command.
std::optional<std::string> mint_token(const std::string& idp_binary, const std::string& idp_data,
                                      const std::string& subject, std::string& error) {
  std::vector<std::string> words{idp_binary, "token", "--data", idp_data, "--sub", subject,
                                 "--name", "Carga " + subject, "--email", subject + "@load.invalid"};
  // These pointers refer to the strings in words, which must stay unchanged until posix_spawn has
  // returned.
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) {
    error = "pipe failed";
    return std::nullopt;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, idp_binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string token;
  char chunk[4096];
  // Reads until end of file, which comes only because our own write end was closed above. Reading
  // must also precede waitpid: a child blocked on a full pipe would never exit.
  for (ssize_t n; spawned == 0 && (n = ::read(out[0], chunk, sizeof chunk)) > 0;) token.append(chunk, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  if (spawned == 0) ::waitpid(pid, &status, 0);
  while (!token.empty() && (token.back() == '\n' || token.back() == '\r')) token.pop_back();
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || token.empty()) {
    error = "escoba-idp token failed for " + subject;
    return std::nullopt;
  }
  return token;
}

std::optional<std::vector<std::string>> mint_tokens(const std::string& idp_binary, const std::string& idp_data,
                                                    const std::vector<std::string>& subjects, std::string& error) {
  std::vector<std::string> tokens(subjects.size());
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex error_mutex;
  auto work = [&] {
    // next++ gives each index to one worker, so the writes to tokens[i] need no lock.
    for (std::size_t i; !failed && (i = next++) < subjects.size();) {
      std::string why;
      auto token = mint_token(idp_binary, idp_data, subjects[i], why);
      if (!token) {
        std::lock_guard lock(error_mutex);
        error = why;
        failed = true;
        return;
      }
      tokens[i] = std::move(*token);
    }
  };
  std::vector<std::thread> workers;
  // hardware_concurrency() may return 0 when the count is unknown, hence the minimum of two.
  for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i) workers.emplace_back(work);
  for (auto& w : workers) w.join();
  if (failed) return std::nullopt;
  return tokens;
}

}  // namespace velmora::load
