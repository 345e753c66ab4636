#pragma once
// The sign-in flows' account requests, made through the score client. With
// no score client (no HTTP in this build of the app) nothing is sent: the
// deletions and the save are traced, and the Apple data fetch fails.

#include <functional>

#include "accounts/account_requests.h"
#include "accounts/score_client.h"

namespace velmora::accounts {

class ServerAccountRequests final : public AccountRequests {
 public:
  ServerAccountRequests(std::function<ScoreClient*()> client, std::function<void(const std::string&)> trace)
      : client_(std::move(client)), trace_(std::move(trace)) {}

  void grabadatosapple(const std::string& idapple, const std::string& email, const std::string& nombre) override;
  void recuperadatosapple(const std::string& idapple, std::function<void(const std::vector<AppleProfile>&)> llega,
                          std::function<void()> fallo) override;
  void borradatosgoogle(const std::string& email) override;
  void borradatosapple(const std::string& idapple) override;

 private:
  ScoreClient* client(const char* request) const;
  std::function<ScoreClient*()> client_;
  std::function<void(const std::string&)> trace_;
};

}  // namespace velmora::accounts
