#pragma once
// The error a native service reports: a number and a text, as it gives them.

#include <functional>
#include <string>

namespace velmora::platform {

struct ServiceError {
  int code = 0;
  std::string message;
};

using ErrorHandler = std::function<void(const ServiceError&)>;

}  // namespace velmora::platform
