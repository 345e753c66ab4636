/*
 * Reads Linux's /proc to tell whether a process id still means the same process and whether that
 * process is the one listening at a port. The identity pairs the id with the start time, since ids
 * are reused. The port check collects the inodes of listening sockets, then looks for one among
 * the process's open descriptors. Data that can't be read gives no identity or no match.
 */
#include "shell/process_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace velmora::shell {
namespace {

constexpr const char* kListen = "0A";

// Inodes of the sockets listening at `port` in one of /proc/net/tcp{,6}.
void listening_inodes(const char* table, int port, std::set<std::string>& out) {
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
    if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode))
      continue;
    const auto colon = local.rfind(':');
    if (state != kListen || colon == std::string::npos) continue;
    // The port is the hexadecimal part after the last colon: an entry ending in :1F90 matches port
    // 8080.
    if (std::strtol(local.c_str() + colon + 1, nullptr, 16) == port) out.insert(inode);
  }
}

}  // namespace

std::optional<ProcessIdentity> identify_process(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return std::nullopt;
  // The command name may hold spaces and parentheses: fields count from the last ')'.
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream rest(stat.substr(close + 1));
  // Field 3 is the state (a zombie has gone already); the start time is field 22.
  std::string state, field;
  rest >> state;
  // Skips fields 4 to 21, eighteen reads, so the next value is the start time.
  for (int i = 4; i < 22; ++i) rest >> field;
  std::uint64_t started = 0;
  if (!(rest >> started) || state == "Z" || state == "X") return std::nullopt;
  return ProcessIdentity{pid, started};
}

bool is_own_process(const ProcessIdentity& process) {
  const auto now = identify_process(process.pid);
  // The same id with another start time is a later process that took the number.
  if (!now || now->started != process.started) return false;
  struct stat st {};
  // The owner of the process's /proc directory is compared with our effective user.
  return stat(("/proc/" + std::to_string(process.pid)).c_str(), &st) == 0 && st.st_uid == geteuid();
}

bool listens_at(pid_t pid, int port) {
  std::set<std::string> inodes;
  listening_inodes("/proc/net/tcp", port, inodes);
  listening_inodes("/proc/net/tcp6", port, inodes);
  if (inodes.empty()) return false;
  std::error_code ec;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    const std::string target = std::filesystem::read_symlink(fd.path(), ec).string();
    // The link reads like socket:[12345]: dropping 8 characters in front and the closing bracket
    // leaves 12345, the form the inodes were stored in. A descriptor whose link can't be read is
    // passed over.
    if (!ec && target.starts_with("socket:[") && inodes.count(target.substr(8, target.size() - 9))) return true;
  }
  return false;
}

}  // namespace velmora::shell
