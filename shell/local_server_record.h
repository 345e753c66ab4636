#pragma once
// The record of this user's running local servers, kept in the runtime folder
// by the process that keeps them (the keeper): which servers, on which port,
// as which process. Another window believes it only as far as the processes
// prove it: the same processes, this user's, each holding its listening
// socket. Written whole to a temporary file and renamed, so a reader never
// sees half of one.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shell/process_identity.h"

namespace velmora::shell {

struct RecordedServer {
  std::string binary;  // file name: escoba-idp, escoba-scores, escoba-server
  std::string host;
  int port = 0;
  ProcessIdentity process;
};

struct ServerRecord {
  ProcessIdentity keeper;
  std::vector<RecordedServer> servers;
};

std::filesystem::path record_path(const std::filesystem::path& runtime);

std::optional<ServerRecord> read_record(const std::filesystem::path& file);
bool write_record(const std::filesystem::path& file, const ServerRecord& record, std::string& error);

// The keeper and every server are still the ones recorded, and each server
// listens where it says.
bool record_holds(const ServerRecord& record);

// A recorded server of that kind; null when there is none.
const RecordedServer* recorded(const ServerRecord& record, const std::string& binary);

}  // namespace velmora::shell
