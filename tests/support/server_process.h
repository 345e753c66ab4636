#pragma once
// The tests start our servers with the tools' launcher, by their own name.
#include "tools/loopback/server_process.h"

namespace velmora::testing {
using tools::ServerProcess;
}  // namespace velmora::testing
