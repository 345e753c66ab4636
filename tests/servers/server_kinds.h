#pragma once
// The three servers with the arguments that start each on a free loopback
// port with data of its own under `folder`, for tests that treat them alike.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::testing {

struct ServerKind {
  std::string name;
  std::string binary;
  // Arguments before the shared ones (a subcommand), and after them.
  std::vector<std::string> args(const std::filesystem::path& folder) const;
};

inline std::vector<ServerKind> server_kinds() {
  return {{"escoba-server", ESCOBA_SERVER}, {"escoba-scores", ESCOBA_SCORES}, {"escoba-idp", ESCOBA_IDP}};
}

inline std::vector<std::string> ServerKind::args(const std::filesystem::path& folder) const {
  // No issuer is asked for its keys until a token comes, so any loopback
  // address will do.
  const std::string issuer = "http://127.0.0.1:9";
  if (name == "escoba-server") return {"--listen", "127.0.0.1:0", "--trust-google", issuer};
  if (name == "escoba-scores")
    return {"--listen", "127.0.0.1:0", "--data", (folder / "scores").string(), "--trust-google", issuer};
  return {"serve", "--listen", "127.0.0.1:0", "--data", (folder / "idp").string()};
}

}  // namespace velmora::testing
