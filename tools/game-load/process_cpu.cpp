/*
 * Takes a reading of a process from Linux's /proc, or the sum over several. read_processes_cpu
 * calls read_process_cpu once per pid. The seconds count from each process's start, so use over an
 * interval is the difference of two readings.
 */
#include "tools/game-load/process_cpu.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace velmora::load {

std::optional<ProcessCpu> read_process_cpu(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  // The command name may hold spaces and parentheses: fields start after the last ')'.
  auto close = line.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  ProcessCpu cpu;
  double utime = 0, stime = 0;
  // Field 3 (state) comes first here; utime is field 14, stime 15, threads 20.
  for (int n = 3; n <= 20 && fields >> field; ++n) {
    if (n == 14) utime = std::stod(field);
    if (n == 15) stime = std::stod(field);
    if (n == 20) cpu.threads = std::stol(field);
  }
  // Both times are in clock ticks: 250 + 50 at 100 ticks a second give 3.0 s.
  cpu.seconds = (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  // Without a VmRSS line, or when status cannot be opened, resident_kib stays 0 and the reading
  // still counts.
  while (std::getline(status, line))
    if (line.starts_with("VmRSS:")) cpu.resident_kib = std::stol(line.substr(6));
  return cpu;
}

std::optional<ProcessCpu> read_processes_cpu(const std::vector<int>& pids) {
  ProcessCpu total;
  for (int pid : pids) {
    const auto one = read_process_cpu(pid);
    // One unreadable process voids the whole sum; an empty list gives zeros, not nullopt.
    if (!one) return std::nullopt;
    total.seconds += one->seconds;
    total.threads += one->threads;
    total.resident_kib += one->resident_kib;
  }
  return total;
}

}  // namespace velmora::load
