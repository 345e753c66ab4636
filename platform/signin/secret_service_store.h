#pragma once
// The refresh token in the desktop keyring through libsecret (the Secret
// Service of the session bus), one item per issuer and client id. The calls
// block on the bus, so they run on a worker thread of their own; going away,
// the store waits for the writes already asked for. Without a session bus no
// call is made and load() says there is no keyring.

#include <memory>

#include "platform/loop/event_loop.h"
#include "platform/services/serial_worker.h"
#include "platform/signin/refresh_token_store.h"

namespace velmora::platform {

class SecretServiceStore final : public RefreshTokenStore {
 public:
  SecretServiceStore(EventLoop& loop, std::string issuer, std::string client_id);
  ~SecretServiceStore() override;

  void load(std::function<void(const KeptToken&)> done) override;
  void save(const std::string& token, std::function<void(bool)> done) override;
  void erase() override;

 private:
  template <typename Result>
  void answer(std::function<void(const Result&)> done, Result result);

  EventLoop& loop_;
  std::string issuer_, client_id_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  SerialWorker worker_;  // last: it goes first, waiting for the call under way
};

}  // namespace velmora::platform
