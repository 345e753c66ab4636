#pragma once
// A refresh-token store in memory, for tests and tools that must leave the
// user's keyring alone; `keyring = false` plays a desktop without one. It
// counts its saves and erases so a caller can see what the sign-in asked.

#include <optional>
#include <string>

#include "platform/loop/event_loop.h"
#include "platform/signin/refresh_token_store.h"

namespace velmora::platform {

class MemoryTokenStore final : public RefreshTokenStore {
 public:
  explicit MemoryTokenStore(EventLoop& loop) : loop_(loop) {}
  void load(std::function<void(const KeptToken&)> done) override {
    loop_.post([this, done] { done({keyring, keyring ? token : std::nullopt}); });
  }
  void save(const std::string& t, std::function<void(bool)> done) override {
    if (keyring) token = t;
    ++saves;
    loop_.post([this, done] { done(keyring); });
  }
  void erase() override {
    token.reset();
    ++erases;
  }
  bool keyring = true;
  std::optional<std::string> token;
  int saves = 0, erases = 0;

 private:
  EventLoop& loop_;
};

}  // namespace velmora::platform
