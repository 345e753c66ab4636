#pragma once
// A process's CPU time and thread count, read from /proc/PID/stat.

#include <optional>
#include <sys/types.h>
#include <vector>

namespace velmora::load {

struct ProcessCpu {
  double seconds = 0;  // user + system
  long threads = 0;
  long resident_kib = 0;  // VmRSS
};

std::optional<ProcessCpu> read_process_cpu(pid_t pid);
// Several processes' (a cluster's nodes) added up; nullopt if one is unreadable.
std::optional<ProcessCpu> read_processes_cpu(const std::vector<int>& pids);

}  // namespace velmora::load
