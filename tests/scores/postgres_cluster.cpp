/*
 * Runs one scratch PostgreSQL server per test process and creates numbered databases in it. The
 * first call to either public function starts the server through a shell script, and a static
 * object's destructor stops it at exit. A failed start is not retried: the URL stays empty and
 * later requests get the stored reason.
 */
#include "postgres_cluster.h"

#include <pqxx/pqxx>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace velmora::testing {
namespace {

const std::string kScript = std::string(VELMORA_SOURCE_DIR) + "/scripts/with-postgres.sh";

class Cluster {
 public:
  Cluster() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmora-pg-XXXXXX").string();
    // mkdtemp fills in the X's in place. On failure folder_ stays empty, so the destructor has
    // nothing to stop.
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    // The folder is ours (mkdtemp) and the script path fixed: nothing outside shapes the command.
    // Many test processes run a cluster at once: small buffers, no waiting on the disk.
    const std::string command =
        "VELMORA_POSTGRES_OPTIONS='-c shared_buffers=16MB -c fsync=off -c synchronous_commit=off' " +
        kScript + " start " + folder_ + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 512> line{};
    std::string output;
    while (pipe && fgets(line.data(), line.size(), pipe.get())) output += line.data();
    while (!output.empty() && output.back() == '\n') output.pop_back();
    if (output.starts_with("postgresql://")) url_ = output; else why_ = output;
  }
  ~Cluster() {
    if (!folder_.empty()) std::system((kScript + " stop " + folder_ + " >/dev/null 2>&1").c_str());
  }
  const std::string& url() const { return url_; }
  const std::string& folder() const { return folder_; }
  const std::string& why() const { return why_; }

 private:
  std::string folder_;
  std::string url_;
  std::string why_ = "no cluster";
};

Cluster& the_cluster() {
  static Cluster cluster;
  return cluster;
}

// The parent of a process, from /proc/PID/stat (after the name in brackets).
int parent_of(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name may itself hold spaces or brackets, so the last bracket counts: "42 (a) b) S 7" gives
  // state S and parent 7. A process already gone reads as empty text and yields 0, which matches
  // no postmaster.
  const auto end_of_name = text.rfind(')');
  if (end_of_name == std::string::npos) return 0;
  std::istringstream rest(text.substr(end_of_name + 1));
  std::string state;
  int parent = 0;
  rest >> state >> parent;
  return parent;
}

}  // namespace

std::vector<int> postgres_cluster_processes() {
  if (the_cluster().folder().empty()) return {};
  std::ifstream pid_file(the_cluster().folder() + "/data/postmaster.pid");
  int postmaster = 0;
  if (!(pid_file >> postmaster) || postmaster <= 0) return {};
  std::vector<int> pids{postmaster};
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    // Only all-digit entries of /proc are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (parent_of(std::stoi(name)) == postmaster) pids.push_back(std::stoi(name));
  }
  return pids;
}

std::optional<std::string> fresh_postgres_database(std::string& why) {
  Cluster& cluster = the_cluster();
  static int made = 0;
  if (cluster.url().empty()) {
    why = cluster.why();
    return std::nullopt;
  }
  const std::string name = "scores_test_" + std::to_string(++made);
  pqxx::connection admin(cluster.url());
  // CREATE DATABASE cannot run inside a transaction block, hence nontransaction.
  pqxx::nontransaction(admin).exec0("CREATE DATABASE " + name);
  // Keeps everything through the last slash, so a URL ending in /postgres becomes one ending in
  // /scores_test_1.
  const std::string base = cluster.url().substr(0, cluster.url().rfind('/') + 1);
  return base + name;
}

}  // namespace velmora::testing
