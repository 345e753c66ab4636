#pragma once
// The keeper of this user's local servers, a small process of its own
// (velmora-local-servers) so that the servers outlive the window that asked
// for them while other windows use them, and no longer. It starts the servers
// of the plan a window left in the runtime folder, each told to end when the
// keeper ends however it ends (PR_SET_PDEATHSIG), waits until each listens,
// writes the record, and reports on its standard output ("warn ..." lines,
// then "ready"). Every window holds a shared lock on the runtime folder's
// users.lock while it runs; once the keeper can take that lock alone, no window
// is left (the kernel lets a killed window's lock go), and it stops the
// servers, the game server first, and removes the record.
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::shell {

struct KeptServer {
  std::string binary;  // its file name, as recorded
  std::filesystem::path program;
  std::string host;
  int port = 0;
  std::vector<std::string> args;
  std::filesystem::path log;
};

std::filesystem::path keeper_plan_path(const std::filesystem::path& runtime);
std::filesystem::path users_lock_path(const std::filesystem::path& runtime);
bool write_keeper_plan(const std::filesystem::path& file, const std::vector<KeptServer>& plan, std::string& error);

// The keeper's whole life; its exit code.
int run_server_keeper(const std::filesystem::path& runtime);

}  // namespace velmora::shell
