#pragma once
// Local play with nothing set up: the servers the settings place on this
// machine run beside the app, as this user's own. Their ports, processes and
// the secret the game server shows the score server are recorded in the
// user's runtime folder; a window uses running servers only when the record
// proves them ours (the same processes, this user's, each holding its
// listening socket), or when the player's own settings file names them.
// Otherwise a keeper process (velmora-local-servers) starts them, on the
// settings' ports when free and on free ports when not, and the settings are
// pointed at them. Every window holds them through the record's lock,
// whatever its data folder; the keeper stops them once no window holds it,
// also after a window was killed. Their logs go to the XDG state folder. A
// server that cannot start is reported, and the app goes on without it: it is
// pointed away from that port rather than at whoever else may listen there.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/local_server_folders.h"
#include "shell/local_server_plan.h"
#include "shell/local_server_record.h"
#include "shell/server_keeper.h"

namespace velmora::shell {

// Whether something accepts TCP connections at host:port (a short wait).
bool port_answers(const std::string& host, int port);
// Whether this machine would let a server listen at host:port now.
bool port_free(const std::string& host, int port);
// A port the system hands out as free at host now.
int free_port(const std::string& host);

// The shared secret of the game and score servers, made once (64 hex
// characters, owner-only); false with `error` when it cannot be.
bool ensure_service_credential(const std::filesystem::path& file, std::string& error);

struct LocalServerSetup {
  Settings settings;
  // The player's own settings file: the servers it names are used where they
  // are, whoever runs them, and are started there when nobody does.
  bool settings_named = false;
  std::filesystem::path binaries;  // the servers' binaries
  std::filesystem::path keeper;    // velmora-local-servers
  LocalServerFolders folders;
};

class LocalServers {
 public:
  using Warn = std::function<void(const std::string&)>;
  // Joins the servers on record, or has the keeper start them; returns once
  // each answers or has been reported.
  LocalServers(LocalServerSetup setup, Warn warn);
  // Lets go of them: the keeper stops them when this was the last window.
  ~LocalServers();
  LocalServers(const LocalServers&) = delete;
  LocalServers& operator=(const LocalServers&) = delete;

  // The settings pointed at the servers in use.
  const Settings& settings() const { return settings_; }
  // The recorded servers this window holds (empty when none run).
  const std::vector<RecordedServer>& servers() const { return servers_; }
  // This window had the keeper start them.
  bool started_them() const { return started_; }

 private:
  bool hold(std::string& error);
  void join_or_start();
  void start(const ServerRecord* leftover);
  void run_keeper(const std::vector<KeptServer>& plan);
  void read_keeper(int from);
  void point_away_from_unheld();
  std::vector<KeptServer> keeper_plan();

  LocalServerSetup setup_;
  Warn warn_;
  Settings settings_;
  std::vector<RecordedServer> servers_;
  bool started_ = false;
  int users_lock_ = -1;
};

// The app's own arrangement: the settings file's servers, the binaries and
// the keeper beside the running one, the user's XDG folders.
std::unique_ptr<LocalServers> start_local_servers(const Settings& settings, bool settings_named,
                                                  LocalServers::Warn warn);

}  // namespace velmora::shell
