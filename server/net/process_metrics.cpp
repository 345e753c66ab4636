/*
 * Reads the process's own figures afresh from /proc and the system limits at every call and
 * appends them as families with one unlabelled sample each. Most come from a single reading of the
 * stat line, picked by field number and scaled from ticks or pages to seconds or bytes. What
 * cannot be read shows as 0 or counts as 0 in a sum.
 */
#include "server/net/process_metrics.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace velmora::net {
namespace {

// The fields of /proc/self/stat after the command name, numbered as in
// proc(5) from field 3 on.
std::vector<std::string> stat_fields() {
  std::ifstream file("/proc/self/stat");
  std::string line;
  std::getline(file, line);
  // The command name may itself hold spaces and parentheses, so the last one ends it: "42 (a) b) S
  // 1" leaves "S" and "1".
  const auto close = line.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream rest(line.substr(close + 1));
  return {std::istream_iterator<std::string>(rest), {}};
}

// The list starts at field 3, so field 14 is at index 11. A number below 3 would wrap round and
// give 0, as does a field past the end.
double field(const std::vector<std::string>& fields, std::size_t number) {
  const std::size_t at = number - 3;
  return at < fields.size() ? std::stod(fields[at]) : 0;
}

double boot_time() {
  std::ifstream file("/proc/stat");
  for (std::string key; file >> key;) {
    if (key == "btime") {
      double seconds = 0;
      file >> seconds;
      return seconds;
    }
    // Drops the rest of the line, up to 65536 characters, so that the next key read is a line's
    // first word.
    file.ignore(1 << 16, '\n');
  }
  return 0;
}

double open_descriptors() {
  std::error_code ec;
  double n = 0;
  // The error_code forms keep a failure from throwing: the loop ends with what was counted so far.
  for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) ++n;
  return n;
}

void one(PrometheusText& out, const char* name, const char* help, const char* type, double value) {
  out.family(name, help, type);
  out.sample(name, {}, value);
}

}  // namespace

void write_process_metrics(PrometheusText& out) {
  const auto fields = stat_fields();
  const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
  const double page = static_cast<double>(::sysconf(_SC_PAGESIZE));
  // Zeroed first, so a failed call reports 0.
  rlimit files{};
  ::getrlimit(RLIMIT_NOFILE, &files);
  one(out, "process_cpu_seconds_total", "User and system CPU time spent in seconds", "counter",
      (field(fields, 14) + field(fields, 15)) / ticks);
  one(out, "process_resident_memory_bytes", "Resident memory size in bytes", "gauge", field(fields, 24) * page);
  one(out, "process_virtual_memory_bytes", "Virtual memory size in bytes", "gauge", field(fields, 23));
  one(out, "process_open_fds", "Number of open file descriptors", "gauge", open_descriptors());
  one(out, "process_max_fds", "Maximum number of open file descriptors", "gauge",
      static_cast<double>(files.rlim_cur));
  // Field 22 counts ticks from boot: 5000 at 100 ticks a second is 50 s after the boot time.
  one(out, "process_start_time_seconds", "Start time of the process since the Unix epoch in seconds", "gauge",
      boot_time() + field(fields, 22) / ticks);
  one(out, "process_threads", "Number of OS threads in the process", "gauge", field(fields, 20));
}

}  // namespace velmora::net
