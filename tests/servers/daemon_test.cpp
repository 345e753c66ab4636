// The three servers as an operator runs them: a settings key that names no
// flag stops the start with 2 and names the key; SIGHUP rereads the settings
// (the log level, the limits), says what changed, keeps what it cannot read,
// and never ends the server; under the journal each line carries its
// priority and "listening on" is written once; /metrics passes promtool.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "tests/net/http_client.h"
#include "tests/servers/server_kinds.h"
#include "tests/store/temp_folder.h"
#include "tests/support/eventually.h"
#include "tests/support/server_process.h"
#include "tests/support/stderr_to_file.h"

namespace velmora::testing {
namespace {

// Opens the file afresh on each call, so polling sees what a server has added since. A file that
// cannot be opened reads as empty text, which lets a caller poll before the server has created it.
std::string read_all(const std::filesystem::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// Replaces the whole content. The stream closes at the end of the statement, so the text is in the
// file before a signal sent next can make the server read it.
void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// Starts `binary args` with stdout and stderr on `file`; `journal` sets
// JOURNAL_STREAM to name that file, as systemd does for its stream.
pid_t start_on_file(std::string binary, std::vector<std::string> args, const std::filesystem::path& file,
                    bool journal) {
  // The parent gets the pid and has to collect it with wait_exit. The child never returns into the
  // test: it becomes the server, or exits with 127 if the binary cannot be run.
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Opened once and duplicated, so both streams share one file position and do not overwrite each
  // other.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(fd, STDOUT_FILENO);
  ::dup2(fd, STDERR_FILENO);
  struct stat st {};
  ::fstat(fd, &st);
  // The value is the file's device and inode joined by a colon. Without the journal the variable
  // is removed, since the test run may itself have inherited one.
  if (journal) ::setenv("JOURNAL_STREAM", (std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino)).c_str(), 1);
  else ::unsetenv("JOURNAL_STREAM");
  // The pointers lead into this function's own copies of binary and args, which stay alive until
  // execv replaces the process.
  std::vector<char*> argv{binary.data()};
  for (auto& a : args) argv.push_back(a.data());
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  ::execv(binary.c_str(), argv.data());
  ::_exit(127);
}

// Gives the exit code, or 128 plus the signal number as a shell does: a server killed by signal 9
// gives 137, which no check here takes for an orderly end.
int wait_exit(pid_t pid) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Works on a copy and puts the extra arguments last, after a subcommand such as the identity
// server's "serve".
std::vector<std::string> with(std::vector<std::string> args, std::initializer_list<std::string> more) {
  args.insert(args.end(), more);
  return args;
}

TEST(ServerDaemon, AnUnknownSettingsKeyStopsTheStartWithTwoAndNamesTheKey) {
  for (const ServerKind& kind : server_kinds()) {
    TempFolder folder;
    const auto settings = folder.path() / "settings.ini";
    // The misspelt key is deliberate. The valid log-level before it shows that the file is read
    // and that only the second line is at fault.
    write(settings, "log-level = \"info\"\nturn-limt = 20000\n");
    const auto log = folder.path() / "out.txt";
    // Started directly because this server is expected to end by itself and never to become ready.
    const pid_t pid = start_on_file(kind.binary, with(kind.args(folder.path()), {"--settings", settings.string()}),
                                    log, false);
    EXPECT_EQ(wait_exit(pid), 2) << kind.name;
    EXPECT_NE(read_all(log).find(settings.string() + ": unknown key turn-limt"), std::string::npos)
        << kind.name << ": " << read_all(log);
  }
}

struct Reload {
  std::string server;
  std::string more_settings;  // added to the second reading
  std::string expected;       // in the SIGHUP line
};

TEST(ServerDaemon, SighupRereadsTheSettingsSaysWhatChangedAndKeepsServing) {
  // The old values in the expected lines, such as 30000 and 10, are the servers' defaults, since
  // the first reading sets only the log level. A key read only at start is named without values.
  const std::vector<Reload> cases = {
      {"escoba-server", "turn-limit = 20000\nrooms-per-group = 10\n",
       "log-level info -> debug; turn-limit 30000 -> 20000; changed but read only at start (restart to apply): "
       "rooms-per-group"},
      {"escoba-scores", "submissions-per-minute = 3\n", "log-level info -> debug; submissions-per-minute 10 -> 3"},
      {"escoba-idp", "", "settings reloaded: log-level info -> debug"},
  };
  for (const ServerKind& kind : server_kinds()) {
    // Matched by name and used without a check, so every server in server_kinds needs a row in the
    // table above.
    const Reload& c = *std::find_if(cases.begin(), cases.end(), [&](const Reload& r) { return r.server == kind.name; });
    TempFolder folder;
    const auto settings = folder.path() / "settings.ini", log = folder.path() / "server.log";
    write(settings, "log-level = \"info\"\n");
    std::unique_ptr<ServerProcess> server;
    {
      // The redirect has to cover only the start: the server keeps the stderr it inherited, and
      // its later lines still reach the log.
      StderrToFile redirect(log);
      server = std::make_unique<ServerProcess>(kind.binary,
                                               with(kind.args(folder.path()), {"--settings", settings.string()}));
    }
    ASSERT_TRUE(server->ready()) << kind.name << ": " << server->error();
    write(settings, "log-level = \"debug\"\n" + c.more_settings);
    ::kill(server->pid(), SIGHUP);
    // The signal is handled in the server's own time, so the test waits for the line rather than
    // reading the log at once.
    EXPECT_TRUE(eventually([&] { return read_all(log).find("SIGHUP: ") != std::string::npos; })) << kind.name;
    EXPECT_NE(read_all(log).find(c.expected), std::string::npos) << kind.name << ": " << read_all(log);

    // A reading that fails keeps what runs.
    write(settings, "log-level = \"info\"\nno-such-key = 1\n");
    ::kill(server->pid(), SIGHUP);
    // One unknown key rejects the whole reading, even though its log-level line is valid.
    EXPECT_TRUE(eventually([&] { return read_all(log).find("settings kept as they were") != std::string::npos; }))
        << kind.name << ": " << read_all(log);
    // Answering after both a good and a failed reading shows that neither SIGHUP ended the server,
    // which is the signal's default effect.
    EXPECT_EQ(HttpConnection(server->host(), server->port()).get("/healthz").body(), "ok") << kind.name;
    // This is the raw wait status, not an exit code, hence the macros below.
    const int status = server->stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << kind.name << " ended with " << status;
  }
}

TEST(ServerDaemon, UnderTheJournalEachLineCarriesItsPriorityAndListeningIsWrittenOnce) {
  for (const ServerKind& kind : server_kinds()) {
    TempFolder folder;
    const auto file = folder.path() / "journal.txt";
    const pid_t pid = start_on_file(kind.binary, kind.args(folder.path()), file, true);
    ASSERT_TRUE(eventually([&] { return read_all(file).find("listening on") != std::string::npos; })) << kind.name;
    ::kill(pid, SIGTERM);
    // The process has ended after this, so the text read next is complete.
    EXPECT_EQ(wait_exit(pid), 0) << kind.name;
    const std::string text = read_all(file);
    std::size_t listening = 0;
    // Searching on from one past the last match counts each occurrence once and ends when none is
    // left.
    for (std::size_t at = text.find("listening on"); at != std::string::npos; at = text.find("listening on", at + 1))
      ++listening;
    EXPECT_EQ(listening, 1u) << kind.name << ": " << text;
    // <6> is the syslog priority for information and 15 is SIGTERM. The line breaks on both sides
    // make sure the prefix opens the line.
    EXPECT_NE(text.find("\n<6>signal 15: stopping\n"), std::string::npos) << kind.name << ": " << text;
    // "[20" would be the start of a bracketed date in this century.
    EXPECT_EQ(text.find("[20"), std::string::npos) << "the journal stamps the time itself: " << text;
  }
}

TEST(ServerDaemon, MetricsPassPromtool) {
  if (std::string(PROMTOOL).empty()) GTEST_SKIP() << "promtool not found (Debian package prometheus)";
  for (const ServerKind& kind : server_kinds()) {
    TempFolder folder;
    ServerProcess server(kind.binary, kind.args(folder.path()));
    ASSERT_TRUE(server.ready()) << kind.name << ": " << server.error();
    HttpConnection client(server.host(), server.port());
    // This refusal is what gives http_refusals_total its count of 1 for code 404, checked below.
    EXPECT_EQ(client.get("/no-such-page").result_int(), 404u);
    const std::string page = client.get("/metrics").body();
    const auto file = folder.path() / "metrics.txt";
    write(file, page);
    // promtool reads the page from standard input and exits with 0 only if it accepts it.
    const std::string check = std::string(PROMTOOL) + " check metrics < '" + file.string() + "' 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0) << kind.name << ":\n" << page;
    // The last entry stops right after the opening quote of the version, so a new version does not
    // break the test.
    for (const std::string& line : std::vector<std::string>{"# TYPE http_request_duration_seconds histogram", "http_refusals_total{code=\"404\"} 1",
          "# TYPE process_cpu_seconds_total counter",
          "escoba_build_info{program=\"" + kind.name + "\",version=\""})
      EXPECT_NE(page.find(line), std::string::npos) << kind.name << " lacks " << line << ":\n" << page;
  }
}

}  // namespace
}  // namespace velmora::testing
