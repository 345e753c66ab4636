/*
 * Checks how the app's local servers are chosen, started, shared between windows and stopped. The
 * first tests call the planning, folder and credential functions directly; the later ones build
 * LocalServers objects, each standing for one window, over real server binaries and temporary
 * folders. They judge the outcome by the returned list, by whether ports answer and by whether the
 * recorded processes live. Servers are stopped by a separate keeper process after the last window
 * goes, so a test copies the server list before it drops the object and then polls.
 */
#include "shell/local_servers.h"

#include <netinet/in.h>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/local_play/local_play_support.h"
#include "tests/store/temp_folder.h"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;

using testing::within_bounded_wait;

// Plain HTTP on the loopback address for all three servers, which is what makes the plan start
// every one of them. The probe page shares the score server's port.
Settings loopback_settings() {
  Settings s;
  s.sign_in.issuer = "http://127.0.0.1:" + std::to_string(free_port("127.0.0.1"));
  s.score_server_base = "http://127.0.0.1:" + std::to_string(free_port("127.0.0.1"));
  s.probe_page = s.score_server_base + "/healthz";
  s.game_server_host = "127.0.0.1";
  s.game_server_port = free_port("127.0.0.1");
  return s;
}

// The three binaries linked into one folder, as they lie beside an installed app.
struct Binaries {
  // Links rather than the binaries themselves, so a test can take one away without touching the
  // build.
  testing::TempFolder folder;
  Binaries() {
    for (const char* b : {ESCOBA_IDP, ESCOBA_SCORES, ESCOBA_SERVER})
      fs::create_symlink(b, folder.path() / fs::path(b).filename());
  }
};

// One user's folders: runtime, state and data, all under one temporary folder.
struct User {
  // Two of these differ in their folders only; the processes all run under the same system user.
  // What keeps their servers apart is therefore the runtime folder, where the record and the lock
  // lie.
  testing::TempFolder home;
  LocalServerFolders folders() const {
    return {home.path() / "run", home.path() / "state" / "logs", home.path() / "data" / "servers"};
  }
  // `named` says that the server addresses come from the player's own settings. Only the runtime
  // folder is made here; the folders for logs and data are left for later.
  LocalServerSetup setup(const Binaries& bin, const Settings& settings, bool named = false) const {
    fs::create_directories(home.path() / "run");
    return {settings, named, bin.folder.path(), VELMORA_LOCAL_SERVERS, folders()};
  }
};

// Keeps the order, so comparing two lists of names compares their order too.
std::vector<std::string> names(const std::vector<LocalServer>& plan) {
  std::vector<std::string> out;
  for (const LocalServer& s : plan) out.push_back(s.binary);
  return out;
}

std::vector<std::string> names(const std::vector<RecordedServer>& servers) {
  std::vector<std::string> out;
  for (const RecordedServer& s : servers) out.push_back(s.binary);
  return out;
}

bool any_answers(const std::vector<RecordedServer>& servers) {
  for (const RecordedServer& s : servers)
    if (port_answers(s.host, s.port)) return true;
  return false;
}

bool any_alive(const std::vector<RecordedServer>& servers) {
  for (const RecordedServer& s : servers)
    if (is_own_process(s.process)) return true;
  return false;
}

// Once the last window has gone, its keeper stops them.
void expect_stopped(const std::vector<RecordedServer>& servers) {
  // Ports and processes are both watched, because a server can close its port some time before its
  // process has ended.
  EXPECT_TRUE(within_bounded_wait([&] { return !any_answers(servers) && !any_alive(servers); })) << "left running";
}

// Matches a whole argument anywhere in the list and does not look at which option it follows.
bool has_arg(const LocalServer& s, const std::string& arg) {
  return std::find(s.args.begin(), s.args.end(), arg) != s.args.end();
}

TEST(LocalServerPlan, OnlyServersOnThisMachineOverPlainHttpAreStarted) {
  const struct {
    const char* issuer;
    const char* scores;
    const char* game_host;
    std::vector<std::string> planned;
  } cases[] = {
      {"http://127.0.0.1:8790", "http://127.0.0.1:8480", "127.0.0.1", {"escoba-idp", "escoba-scores", "escoba-server"}},
      {"http://localhost:8790/", "http://127.0.0.2:8480/base", "localhost",
       {"escoba-idp", "escoba-scores", "escoba-server"}},
      {"https://accounts.google.com", "https://puntos.example.org", "juego.example.org", {}},
      {"https://127.0.0.1:8790", "http://127.0.0.1:8480", "juego.example.org", {"escoba-scores"}},
      {"http://127.0.0.1.example.org:8790", "http://127.0.0.1:99999", "127.0.0.1", {"escoba-server"}},
  };
  for (const auto& c : cases) {
    Settings s;
    s.sign_in.issuer = c.issuer;
    s.score_server_base = c.scores;
    s.game_server_host = c.game_host;
    EXPECT_EQ(names(plan_local_servers(s, "/data", "/run/secret")), c.planned) << c.issuer << " " << c.scores;
  }
}

TEST(LocalServerPlan, TheGameServerReportsWinsOnlyToAScoreServerStartedHere) {
  Settings s;
  // The plan's order is provider, score server, game server, and the indexes below rely on it. The
  // settings are the defaults, whose game port is 9933.
  auto plan = plan_local_servers(s, "/data", "/run/secret");
  ASSERT_EQ(plan.size(), 3u);
  EXPECT_EQ(plan[2].port, 9933);
  EXPECT_TRUE(has_arg(plan[2], "--scores-url"));
  EXPECT_TRUE(has_arg(plan[2], "/run/secret"));
  // The score server gets the same credential path as the game server.
  EXPECT_TRUE(has_arg(plan[1], "/run/secret"));
  EXPECT_TRUE(has_arg(plan[2], "/data/game"));  // results wait there for the score server
  EXPECT_TRUE(has_arg(plan[2], "--allow-loopback-photos"));  // the provider's avatars
  EXPECT_TRUE(has_arg(plan[0], s.sign_in.issuer));  // announced as the app will ask for it
  // With the score server elsewhere the plan has two entries, and the game server moves from index
  // 2 to index 1.
  s.score_server_base = "https://puntos.example.org";
  plan = plan_local_servers(s, "/data", "/run/secret");
  ASSERT_EQ(plan.size(), 2u);
  EXPECT_FALSE(has_arg(plan[1], "--scores-url"));
}

TEST(LocalServerPlan, MovedPortsReachTheAppTheProviderAndTheProbe) {
  Settings s;
  s.sign_in.issuer = "http://127.0.0.1:8790/realm";
  s.probe_page = "http://127.0.0.1:8480/healthz";
  // The ports are given as provider, scores, game. Only the port changes in an address: "/realm"
  // and "/healthz" stay, and the probe page follows the score server because it points at it.
  const Settings moved = with_local_ports(s, {41001, 41002, 41003});
  EXPECT_EQ(moved.sign_in.issuer, "http://127.0.0.1:41001/realm");
  EXPECT_EQ(moved.score_server_base, "http://127.0.0.1:41002");
  EXPECT_EQ(moved.probe_page, "http://127.0.0.1:41002/healthz");
  EXPECT_EQ(moved.game_server_port, 41003);
  EXPECT_TRUE(has_arg(plan_local_servers(moved, "/data", "/run/secret")[0], "http://127.0.0.1:41001/realm"));
  // Only what is here moves; a probe page elsewhere stays.
  s.score_server_base = "https://puntos.example.org";
  s.probe_page = "https://example.org/";
  // A port of 0 leaves that address alone, so the issuer stays at 8790. The 41002 has nothing to
  // apply to, since the score server is on another machine.
  const Settings partly = with_local_ports(s, {0, 41002, 41003});
  EXPECT_EQ(partly.score_server_base, "https://puntos.example.org");
  EXPECT_EQ(partly.probe_page, "https://example.org/");
  EXPECT_EQ(partly.sign_in.issuer, "http://127.0.0.1:8790/realm");
}

TEST(LocalServerFolders, TheRecordGoesToTheRuntimeFolderOrAPrivateOneInTmp) {
  // Makes a lookup over a fixed set of variables, so the result does not depend on the environment
  // of the test run. The map is captured by value and lives as long as the lookup does.
  const auto env = [](std::map<std::string, std::string> vars) -> platform::EnvironmentLookup {
    return [vars](std::string_view name) -> std::optional<std::string> {
      const auto it = vars.find(std::string(name));
      return it == vars.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
  };
  std::string error;
  auto f = local_server_folders(env({{"HOME", "/home/ana"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}}), error);
  ASSERT_TRUE(f.has_value()) << error;
  EXPECT_EQ(f->runtime, "/run/user/1000/velmora-escoba");
  EXPECT_EQ(f->logs, "/home/ana/.local/state/velmora-escoba/logs");
  EXPECT_EQ(f->data, "/home/ana/.local/share/velmora-escoba/servers");
  // A relative XDG_RUNTIME_DIR counts as not set, so the folder in /tmp is used, with the user's
  // number in its name: user 1000 gets /tmp/velmora-escoba-1000. XDG_STATE_HOME is absolute and
  // wins over the default under HOME.
  f = local_server_folders(env({{"HOME", "/home/ana"}, {"XDG_RUNTIME_DIR", "relative"}, {"XDG_STATE_HOME", "/st"}}), error);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->runtime, "/tmp/velmora-escoba-" + std::to_string(geteuid()));
  EXPECT_EQ(f->logs, "/st/velmora-escoba/logs");
  // With neither HOME nor the XDG variables there is nowhere to put the folders, and no guess is
  // made.
  EXPECT_FALSE(local_server_folders(env({}), error).has_value());
}

TEST(LocalServerFolders, APrivateFolderIsRefusedWhenItIsNotThisUsersOwn) {
  testing::TempFolder temp;
  std::string error;
  EXPECT_TRUE(secure_private_folder(temp.path() / "new", error)) << error;
  fs::create_directory(temp.path() / "open");
  // A folder of one's own that is open to others is not refused but tightened to its owner alone.
  fs::permissions(temp.path() / "open", fs::perms::all);
  EXPECT_TRUE(secure_private_folder(temp.path() / "open", error));
  EXPECT_EQ(fs::status(temp.path() / "open").permissions() & fs::perms::all, fs::perms::owner_all);
  // The link leads to the very folder accepted above; it is refused for being a link.
  fs::create_directory_symlink(temp.path() / "new", temp.path() / "link");
  EXPECT_FALSE(secure_private_folder(temp.path() / "link", error));
  EXPECT_EQ(error, (temp.path() / "link").string() + " is not a folder");
  // Another user's folder, where the system lets this test make one.
  fs::create_directory(temp.path() / "theirs");
  // Giving a folder away normally takes root, so for an ordinary user the test ends here as
  // passed.
  if (chown((temp.path() / "theirs").c_str(), geteuid() + 4242, getegid()) != 0) return;
  EXPECT_FALSE(secure_private_folder(temp.path() / "theirs", error));
  EXPECT_EQ(error, (temp.path() / "theirs").string() + " belongs to another user");
}

TEST(ServiceCredential, IsMadeOnceOwnerOnlyAndKept) {
  testing::TempFolder temp;
  const fs::path file = temp.path() / "service-credential";
  std::string error;
  ASSERT_TRUE(ensure_service_credential(file, error)) << error;
  std::string first;
  std::ifstream(file) >> first;
  EXPECT_EQ(first.size(), 64u);
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // The second call must succeed and leave the file as it is, so the text read before and after is
  // compared.
  ASSERT_TRUE(ensure_service_credential(file, error));
  std::string second;
  std::ifstream(file) >> second;
  EXPECT_EQ(first, second);
}

TEST(LocalServers, WindowsWithOtherDataFoldersShareThemAndTheLastToQuitStopsThem) {
  Binaries bin;
  User user;
  const Settings settings = loopback_settings();
  std::vector<std::string> warnings;
  auto warn = [&warnings](const std::string& w) { warnings.push_back(w); };
  // Held by pointer so that the test chooses the moment each window quits, with reset().
  auto first = std::make_unique<LocalServers>(user.setup(bin, settings), warn);
  ASSERT_TRUE(first->started_them());
  const std::vector<RecordedServer> servers = first->servers();
  // The two paths are placeholders, since only the names of the plan are compared.
  EXPECT_EQ(names(servers), names(plan_local_servers(settings, "/d", "/c")));
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  for (const RecordedServer& s : servers) EXPECT_TRUE(port_answers(s.host, s.port)) << s.binary;
  EXPECT_TRUE(fs::exists(user.folders().logs / "escoba-server.log"));
  EXPECT_EQ(fs::status(user.folders().runtime).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(first->settings().sign_in.issuer, settings.sign_in.issuer);  // free ports stay where they are
  // Another window of the same user, whose data folder is elsewhere.
  LocalServerSetup elsewhere = user.setup(bin, settings);
  testing::TempFolder other_data;
  elsewhere.folders.data = other_data.path() / "servers";
  // The second window has the same runtime folder, so it finds the first one's record and joins
  // those servers. That no credential appears in its own data folder shows that it prepared none
  // of its own.
  auto second = std::make_unique<LocalServers>(elsewhere, warn);
  EXPECT_FALSE(second->started_them());
  EXPECT_EQ(names(second->servers()), names(servers));
  EXPECT_FALSE(fs::exists(elsewhere.folders.data / "service-credential"));
  // The window that started the servers goes first: they must not depend on it.
  first.reset();
  // What the keeper waits for, the users' lock to itself, is not to be had
  // while the second window holds it.
  const int lock = open(users_lock_path(user.folders().runtime).c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  // LOCK_NB makes a held lock fail at once instead of waiting for it. This tells more than the
  // ports checked below, which could still answer just before a stop.
  EXPECT_NE(flock(lock, LOCK_EX | LOCK_NB), 0) << "nothing holds them for the second window";
  close(lock);
  for (const RecordedServer& s : servers) EXPECT_TRUE(port_answers(s.host, s.port)) << s.binary << " stopped under the second";
  second.reset();
  expect_stopped(servers);
  EXPECT_FALSE(fs::exists(record_path(user.folders().runtime)));
}

TEST(LocalServers, AnotherUsersServersOnTheSamePortsAreNotUsed) {
  Binaries bin;
  User one, two;
  const Settings settings = loopback_settings();
  auto warn = [](const std::string& w) { ADD_FAILURE() << w; };
  auto first = std::make_unique<LocalServers>(one.setup(bin, settings), warn);
  // Same settings, so the second user wants ports that the first one's servers already hold. It
  // must start its own set on other ports instead of joining.
  auto second = std::make_unique<LocalServers>(two.setup(bin, settings), warn);
  const auto ones = first->servers(), twos = second->servers();
  ASSERT_EQ(ones.size(), 3u);
  ASSERT_TRUE(second->started_them());
  ASSERT_EQ(twos.size(), 3u);
  // Compares entry by entry, which the two checks for three servers and the fixed order allow.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(twos[i].port, ones[i].port) << twos[i].binary;
    EXPECT_NE(twos[i].process.pid, ones[i].process.pid);
  }
  // The settings handed back have to name the ports really used, or the app would go on talking to
  // the first user's servers.
  const LocalPorts ports = local_ports(second->settings());
  EXPECT_EQ(ports.idp, twos[0].port);
  EXPECT_EQ(ports.scores, twos[1].port);
  EXPECT_EQ(ports.game, twos[2].port);
  EXPECT_TRUE(has_arg(plan_local_servers(second->settings(), "/d", "/c")[0], second->settings().sign_in.issuer));
  // Stopping one set must leave the other running, so the first user's processes are checked
  // before that window goes too.
  second.reset();
  expect_stopped(twos);
  for (const RecordedServer& s : ones) EXPECT_TRUE(is_own_process(s.process)) << "the other user's " << s.binary;
  first.reset();
  expect_stopped(ones);
}

// A process of ours that holds no socket (a stand-in for a recorded server).
pid_t sleeper() {
  // The process is a child of this test, so the caller has to reap it with waitpid, also after
  // something else has stopped it.
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sleep", "sleep", "600", nullptr);
    _exit(127);
  }
  // Until exec has happened /proc/<pid>/exe still names the test binary. Waiting for "sleep" makes
  // sure that callers record the finished sleeper.
  EXPECT_TRUE(within_bounded_wait([pid] {
    std::error_code ec;
    return identify_process(pid) && fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec).filename() == "sleep";
  }));
  return pid;
}

// Somebody else listens on the provider's port, where the record says ours is.
TEST(LocalServers, AServerThatDoesNotProveItselfOursIsNotUsed) {
  Binaries bin;
  User user;
  const Settings settings = loopback_settings();
  const int taken = local_ports(settings).idp;
  // Has to listen before LocalServers is made, so that the wanted port is already taken and
  // answers.
  testing::Stranger stranger(taken);
  ASSERT_TRUE(stranger.listening());
  const pid_t keeper = sleeper();
  fs::create_directories(user.folders().runtime);
  std::string error;
  const ProcessIdentity k = *identify_process(keeper);
  // One identity serves as keeper and as provider. The record looks good at first sight, with a
  // live process and a port that answers, but the socket on that port belongs to this test and not
  // to the recorded process.
  ASSERT_TRUE(write_record(record_path(user.folders().runtime), {k, {{"escoba-idp", "127.0.0.1", taken, k}}}, error));
  auto servers = std::make_unique<LocalServers>(user.setup(bin, settings), [](const std::string& w) { ADD_FAILURE() << w; });
  const auto held = servers->servers();
  EXPECT_TRUE(servers->started_them());
  // The lookup takes a whole record, so the list is wrapped in one with an empty keeper.
  const RecordedServer* idp = recorded(ServerRecord{{}, held}, "escoba-idp");
  ASSERT_NE(idp, nullptr);
  EXPECT_NE(idp->port, taken);
  // The app must be sent to the provider's new port as well, not just the server moved.
  EXPECT_EQ(local_ports(servers->settings()).idp, idp->port);
  EXPECT_EQ(waitpid(keeper, nullptr, 0), keeper) << "the record's own process was left running";
  servers.reset();
  expect_stopped(held);
}

// The same port named in the player's own settings file is used as it is.
TEST(LocalServers, ANamedServerIsUsedWhereverItRuns) {
  Binaries bin;
  User user;
  const Settings settings = loopback_settings();
  const int taken = local_ports(settings).game;
  testing::Stranger stranger(taken);
  ASSERT_TRUE(stranger.listening());
  // The last argument marks the addresses as named by the player. The taken game port is then kept
  // and no game server is started for it, while the other two start as usual. Compare the test
  // above, where a stranger on the port makes the server move.
  auto servers = std::make_unique<LocalServers>(user.setup(bin, settings, true), [](const std::string& w) { ADD_FAILURE() << w; });
  const auto held = servers->servers();
  EXPECT_EQ(names(held), (std::vector<std::string>{"escoba-idp", "escoba-scores"}));
  EXPECT_EQ(servers->settings().game_server_port, taken);
  servers.reset();
  expect_stopped(held);
}

TEST(LocalServers, LeftoversOfADeadKeeperAreStoppedAtTheNextStart) {
  Binaries bin;
  User user;
  fs::create_directories(user.folders().runtime);
  const pid_t leftover = sleeper();
  // The same pid with another start time: a check of the pid alone would take this keeper for
  // alive. The server entry below carries the true identity, so the record shows a dead keeper
  // with one process left.
  const ProcessIdentity gone{leftover, identify_process(leftover)->started + 1};  // no process is this
  std::string error;
  ASSERT_TRUE(write_record(record_path(user.folders().runtime),
                           {gone, {{"escoba-server", "127.0.0.1", 1, *identify_process(leftover)}}}, error));
  auto servers = std::make_unique<LocalServers>(user.setup(bin, loopback_settings()), [](const std::string& w) { ADD_FAILURE() << w; });
  int status = 0;
  EXPECT_EQ(waitpid(leftover, &status, 0), leftover);
  // Left alone, sleep would exit normally after its 600 seconds; ending by a signal shows that it
  // was stopped.
  EXPECT_TRUE(WIFSIGNALED(status)) << "the leftover was not stopped";
  const auto held = servers->servers();
  EXPECT_EQ(held.size(), 3u);
  servers.reset();
  expect_stopped(held);
}

TEST(LocalServers, AMissingOrFailingServerIsReportedAndTheRestGoOn) {
  Binaries bin;
  User user;
  // Removes the link only, so the score server is missing for this test alone.
  fs::remove(bin.folder.path() / "escoba-scores");
  const Settings settings = loopback_settings();
  fs::create_directories(user.folders().data);
  // The provider needs a folder at this path and finds a file, so its binary is there but its
  // start fails. That gives the second kind of trouble beside the missing binary.
  std::ofstream(user.folders().data / "idp") << "a file where the provider's folder goes\n";
  std::vector<std::string> warnings;
  auto servers = std::make_unique<LocalServers>(user.setup(bin, settings), [&warnings](const std::string& w) { warnings.push_back(w); });
  const auto held = servers->servers();
  EXPECT_EQ(names(held), std::vector<std::string>{"escoba-server"});
  // The exact count also guards the indexes below. The order is fixed: first the binary that was
  // not found, then the server that failed to start, then one line for each server that the app
  // must do without, in the plan's order.
  ASSERT_EQ(warnings.size(), 4u);
  EXPECT_EQ(warnings[0], "escoba-scores not found beside the app: not started");
  EXPECT_EQ(warnings[1], "escoba-idp did not start; its log: " + (user.folders().logs / "escoba-idp.log").string());
  EXPECT_EQ(warnings[2], "escoba-idp is not running as this user's: what needs it stays off");
  EXPECT_EQ(warnings[3], "escoba-scores is not running as this user's: what needs it stays off");
  // Whoever takes those ports later is not reached: the app goes where nobody listens.
  const LocalPorts ports = local_ports(servers->settings());
  EXPECT_NE(ports.idp, local_ports(settings).idp);
  EXPECT_NE(ports.scores, local_ports(settings).scores);
  EXPECT_FALSE(port_answers("127.0.0.1", ports.idp));
  // The game server is the only one held, so it is entry 0, and the settings must lead to it as
  // usual.
  EXPECT_EQ(ports.game, held[0].port);
  servers.reset();
  expect_stopped(held);
}

}  // namespace
}  // namespace velmora::shell
