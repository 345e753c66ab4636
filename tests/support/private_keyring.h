#pragma once
// A private session bus with an unlocked keyring of its own, for tests of
// code that keeps secrets through the Secret Service: a dbus-daemon and a
// gnome-keyring-daemon in a temporary folder, the password given on stdin.
// Starting it points this process's DBUS_SESSION_BUS_ADDRESS at the private
// bus. libsecret keeps its first bus for the whole process, so tests share
// one keyring a process through shared(), which lasts until the process
// ends; stopping ends both daemons and removes the folder.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace velmora::testing {

class PrivateKeyring {
 public:
  ~PrivateKeyring() { stop(); }

  // The process's keyring, started on first use; the reason when it could not be.
  static std::optional<std::string> shared() {
    static PrivateKeyring keyring;
    static const std::optional<std::string> problem = keyring.start();
    return problem;
  }

  // The reason when it could not be started (daemons missing...).
  std::optional<std::string> start() {
    char pattern[] = "/tmp/velmora-keyring-XXXXXX";
    if (!mkdtemp(pattern)) return "no temporary folder";
    folder_ = pattern;
    std::filesystem::create_directories(folder_ / "data");
    std::filesystem::create_directories(folder_ / "run");
    std::filesystem::permissions(folder_ / "run", std::filesystem::perms::owner_all);
    auto address = start_bus();
    if (!address) return "dbus-daemon did not start";
    setenv("DBUS_SESSION_BUS_ADDRESS", address->c_str(), 1);
    if (!start_keyring()) return "gnome-keyring-daemon did not start";
    for (int i = 0; i < 100 && !secrets_on_bus(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!secrets_on_bus()) return "the keyring did not appear on the bus";
    return std::nullopt;
  }

  void stop() {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
      kill(*it, SIGTERM);
      waitpid(*it, nullptr, 0);
    }
    children_.clear();
    if (!folder_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder_, ignored);
      folder_.clear();
    }
  }

 private:
  // Spawns `argv` with its stdin and stdout on the given descriptors (-1: left alone).
  pid_t spawn(std::vector<std::string> argv, const std::vector<std::string>& extra_env, int in, int out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0) posix_spawn_file_actions_adddup2(&actions, in, 0);
    if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
    std::vector<std::string> env_text(extra_env);
    for (char** e = environ; *e; ++e) env_text.emplace_back(*e);
    std::vector<char*> args, env;
    for (auto& a : argv) args.push_back(a.data());
    for (auto& e : env_text) env.push_back(e.data());
    args.push_back(nullptr);
    env.push_back(nullptr);
    pid_t child = -1;
    if (posix_spawnp(&child, args[0], &actions, nullptr, args.data(), env.data()) != 0) child = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (child > 0) children_.push_back(child);
    return child;
  }

  std::optional<std::string> start_bus() {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t bus = spawn({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, {}, -1, out[1]);
    close(out[1]);
    std::string address;
    char c;
    while (bus > 0 && read(out[0], &c, 1) == 1 && c != '\n') address.push_back(c);
    close(out[0]);
    if (address.empty()) return std::nullopt;
    return address;
  }

  bool start_keyring() {
    int in[2];
    // Close-on-exec, so no child holds the write end and the password reaches its end of file.
    if (pipe2(in, O_CLOEXEC) != 0) return false;
    const std::string home = folder_.string();
    const pid_t keyring = spawn({"gnome-keyring-daemon", "--unlock", "--components=secrets", "--foreground"},
                                {"HOME=" + home, "XDG_DATA_HOME=" + home + "/data", "XDG_RUNTIME_DIR=" + home + "/run"},
                                in[0], -1);
    close(in[0]);
    const std::string password = "velmora-test";
    const bool written = write(in[1], password.data(), password.size()) == static_cast<ssize_t>(password.size());
    close(in[1]);
    return keyring > 0 && written;
  }

  bool secrets_on_bus() {
    const pid_t probe = fork();
    if (probe == 0) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      // NameHasOwner prints "boolean true"; grep's status is the answer.
      execlp("sh", "sh", "-c",
             "dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus "
             "org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q 'boolean true'",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(probe, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  std::filesystem::path folder_;
  std::vector<pid_t> children_;
};

}  // namespace velmora::testing
