#pragma once
// Where the desktop sign-in keeps its refresh token between runs. Answers
// arrive on the event loop.

#include <functional>
#include <optional>
#include <string>

namespace velmora::platform {

struct KeptToken {
  bool keyring = true;               // false: there is no keyring to ask
  std::optional<std::string> token;  // empty: nothing kept
};

class RefreshTokenStore {
 public:
  virtual ~RefreshTokenStore() = default;
  virtual void load(std::function<void(const KeptToken&)> done) = 0;
  // `done` gets false when the token could not be kept.
  virtual void save(const std::string& token, std::function<void(bool)> done) = 0;
  virtual void erase() = 0;
};

}  // namespace velmora::platform
