#pragma once
// The ID token a headless online run signs in with, read from a file (as
// `escoba-idp token` prints it): one compact JWT, whose subject is the login
// name. The token is not checked here; the game server does that.
#include <filesystem>
#include <optional>
#include <string>

namespace velmora::shell {

struct IdTokenFile {
  std::string token;
  std::string subject;  // "sub"
  std::string name;     // "name", or the subject when absent
};

// Nothing, with `error` set, when the file is missing, too large, or does
// not hold one token of three parts with a readable payload naming a subject.
std::optional<IdTokenFile> read_id_token_file(const std::filesystem::path& file, std::string& error);

}  // namespace velmora::shell
