/*
 * Finds a logged line by exact comparison from the start; has() rests on index_of(), where
 * position 0 counts as found.
 */
#include "platform/services/fake/call_log.h"

#include <algorithm>

namespace velmora::platform::fake {

bool CallLog::has(const std::string& call) const { return index_of(call) >= 0; }

int CallLog::index_of(const std::string& call) const {
  auto it = std::find(calls.begin(), calls.end(), call);
  return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
}

}  // namespace velmora::platform::fake
