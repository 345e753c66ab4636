#pragma once
// Telling a process of ours from whatever later took its number or its port,
// from /proc: a process is known by its id and its start time (clock ticks
// after boot), and a server proves itself by holding the listening socket.
#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace velmora::shell {

struct ProcessIdentity {
  pid_t pid = 0;
  std::uint64_t started = 0;
};

// The running process with that id, as it is now; nothing when there is none.
std::optional<ProcessIdentity> identify_process(pid_t pid);

// Still the same process, and this user's.
bool is_own_process(const ProcessIdentity& process);

// The process holds a TCP socket listening at that port (IPv4 or IPv6).
bool listens_at(pid_t pid, int port);

}  // namespace velmora::shell
