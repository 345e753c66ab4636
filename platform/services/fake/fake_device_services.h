#pragma once
// Every native service of the device as a scripted fake, all writing to one
// call log: what a test or a picture tool hands the app's start-up instead of
// the device.
#include "platform/services/fake/call_log.h"
#include "platform/services/fake/fake_advertising.h"
#include "platform/services/fake/fake_lifecycle.h"
#include "platform/services/fake/fake_notifications.h"
#include "platform/services/fake/fake_sign_in.h"
#include "platform/services/fake/fake_tracking.h"

namespace velmora::platform::fake {

struct FakeDeviceServices {
  CallLog log;
  FakeLifecycle lifecycle{log};
  FakeNativeServices core{log};
  FakeAppleSignIn apple{log};
  FakeAdvertising ads{log};
  FakeTracking tracking{log};
  FakeGoogleSignIn google{log};
  FakeNotifications notifications{log};
};

}  // namespace velmora::platform::fake
