/*
 * Posts the stored status handler to the loop, if one is set.
 */
#include "platform/services/desktop_tracking.h"

namespace velmora::platform {

void DesktopTracking::request_authorisation() {
  if (handler_) loop_.post(handler_);
}

}  // namespace velmora::platform
