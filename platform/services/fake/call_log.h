#pragma once
// The calls the scripted fakes received, in order, one line each, shared by
// every fake of a test so a test can check the order across services.

#include <string>
#include <vector>

namespace velmora::platform::fake {

struct CallLog {
  std::vector<std::string> calls;
  void add(std::string call) { calls.push_back(std::move(call)); }
  bool has(const std::string& call) const;
  // Position of the first such call, or -1.
  int index_of(const std::string& call) const;
};

}  // namespace velmora::platform::fake
