/*
 * Writes and reads the JSON record of the keeper and its servers, and tests it against the live
 * processes. Reading checks form only; record_holds() must be asked before a record is relied on,
 * since the file can outlast the processes it names.
 */
#include "shell/local_server_record.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

namespace velmora::shell {
namespace {

using nlohmann::json;

json process_json(const ProcessIdentity& p) { return {{"pid", p.pid}, {"started", p.started}}; }

// Types are checked before get(), which would throw on a wrong one. A negative start value is
// refused, as it is not stored as unsigned.
std::optional<ProcessIdentity> process_from(const json& j) {
  if (!j.is_object() || !j.contains("pid") || !j["pid"].is_number_integer() || !j.contains("started") ||
      !j["started"].is_number_unsigned())
    return std::nullopt;
  return ProcessIdentity{j["pid"].get<pid_t>(), j["started"].get<std::uint64_t>()};
}

std::optional<RecordedServer> server_from(const json& j) {
  if (!j.is_object() || !j.contains("binary") || !j["binary"].is_string() || !j.contains("host") ||
      !j["host"].is_string() || !j.contains("port") || !j["port"].is_number_integer() || !j.contains("process"))
    return std::nullopt;
  const auto process = process_from(j["process"]);
  const int port = j["port"].get<int>();
  if (!process || port < 1 || port > 65535) return std::nullopt;
  return RecordedServer{j["binary"].get<std::string>(), j["host"].get<std::string>(), port, *process};
}

}  // namespace

std::filesystem::path record_path(const std::filesystem::path& runtime) { return runtime / "servers.json"; }

std::optional<ServerRecord> read_record(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  // With exceptions off, broken JSON gives a discarded value, which is no object and so fails the
  // next check.
  const json j = json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("keeper") || !j.contains("servers") || !j["servers"].is_array())
    return std::nullopt;
  const auto keeper = process_from(j["keeper"]);
  if (!keeper) return std::nullopt;
  ServerRecord record{*keeper, {}};
  for (const json& s : j["servers"]) {
    const auto server = server_from(s);
    // One bad entry voids the whole record, so a caller never takes a partial list for the full
    // set of servers.
    if (!server) return std::nullopt;
    record.servers.push_back(*server);
  }
  return record;
}

bool write_record(const std::filesystem::path& file, const ServerRecord& record, std::string& error) {
  json servers = json::array();
  for (const RecordedServer& s : record.servers)
    servers.push_back({{"binary", s.binary}, {"host", s.host}, {"port", s.port}, {"process", process_json(s.process)}});
  const json j = {{"keeper", process_json(record.keeper)}, {"servers", servers}};
  // Beside the target, so that both are on the same file system and rename() can replace the old
  // record in one step.
  const std::filesystem::path temporary = file.string() + ".new";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temporary, std::ios::trunc);
    if (!(out << j.dump(2) << "\n") || !out.flush()) return error = "cannot write " + temporary.string(), false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file, ec);
  if (ec) error = "cannot write " + file.string() + ": " + ec.message();
  return !ec;
}

// A single server that has gone or no longer listens fails the whole record, even if the others
// still run. With no servers listed, the keeper alone decides.
bool record_holds(const ServerRecord& record) {
  if (!is_own_process(record.keeper)) return false;
  for (const RecordedServer& s : record.servers)
    if (!is_own_process(s.process) || !listens_at(s.process.pid, s.port)) return false;
  return true;
}

// The pointer leads into `record`, so it is valid only while that record lives and its list is
// unchanged.
const RecordedServer* recorded(const ServerRecord& record, const std::string& binary) {
  for (const RecordedServer& s : record.servers)
    if (s.binary == binary) return &s;
  return nullptr;
}

}  // namespace velmora::shell
