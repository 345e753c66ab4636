#pragma once
// Where an issuer's published keys (its JWKS document) come from: the
// network in a server, a fixed text in a test.

#include <string>
#include <variant>

namespace velmora::identity {

struct KeyFetchFailure {
  std::string reason;
};

using KeyFetch = std::variant<std::string /* JWKS JSON */, KeyFetchFailure>;

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Thread-safe; may block up to the source's own time-out.
  virtual KeyFetch fetch(const std::string& issuer) = 0;
};

}  // namespace velmora::identity
