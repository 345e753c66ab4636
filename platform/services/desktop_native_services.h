#pragma once
// Desktop: the native services need no core of their own; initialising only
// notes that it happened.

#include "platform/services/native_services.h"

namespace velmora::platform {

class DesktopNativeServices final : public NativeServicesCore {
 public:
  void initialise() override { initialised_ = true; }
  bool initialised() const { return initialised_; }

 private:
  bool initialised_ = false;
};

}  // namespace velmora::platform
