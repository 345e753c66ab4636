#pragma once
// The core of the native services: initialised once, before any other
// native service is used.

namespace velmora::platform {

class NativeServicesCore {
 public:
  virtual ~NativeServicesCore() = default;
  virtual void initialise() = 0;
};

}  // namespace velmora::platform
