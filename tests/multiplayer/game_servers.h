#pragma once
// escoba-idp and escoba-server on free loopback ports with their own data
// folder, for tests of the app's client; tokens come from the provider's
// own "token" command, as a signed-in app would hold them.

#include <memory>
#include <string>

#include "tests/net/run_command.h"
#include "tests/store/temp_folder.h"
#include "tests/support/server_process.h"

namespace velmora::testing {

class GameServers {
 public:
  // `extra`: more flags for escoba-server; `probe`: how it is seen ready (a
  // server that speaks only TLS answers no plain /healthz).
  explicit GameServers(std::vector<std::string> extra = {},
                       ServerProcess::Probe probe = ServerProcess::Probe::healthz) {
    idp_ = std::make_unique<ServerProcess>(ESCOBA_IDP, std::vector<std::string>{
        "serve", "--listen", "127.0.0.1:0", "--data", idp_data()});
    if (!idp_->ready()) return;
    std::vector<std::string> args{"--listen", "127.0.0.1:0", "--trust-google", issuer(), "--rate", "100000",
                                  "--burst", "100000"};
    args.insert(args.end(), extra.begin(), extra.end());
    server_ = std::make_unique<ServerProcess>(ESCOBA_SERVER, args, probe);
  }

  bool ready() const { return idp_->ready() && server_ && server_->ready(); }
  std::string error() const { return !idp_->ready() ? idp_->error() : server_ ? server_->error() : ""; }
  unsigned short port() const { return server_->port(); }
  ServerProcess& server() { return *server_; }

  std::string token(const std::string& sub, const std::string& name = "Jugador") const {
    auto out = run_command(ESCOBA_IDP, {"token", "--data", idp_data(), "--sub", sub, "--name", name, "--email",
                                        sub + "@example.org"}).out;
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  const std::filesystem::path& folder() const { return folder_.path(); }

 private:
  std::string idp_data() const { return (folder_.path() / "idp").string(); }
  std::string issuer() const { return idp_->url(""); }

  TempFolder folder_;
  std::unique_ptr<ServerProcess> idp_, server_;
};

}  // namespace velmora::testing
