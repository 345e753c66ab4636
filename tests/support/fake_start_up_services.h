#pragma once
// Every service the app's start-up talks to, as scripted fakes sharing one
// call log; fixtures of the shell and of the whole app derive from it.
#include "platform/services/fake/fake_advertising.h"
#include "platform/services/fake/fake_lifecycle.h"
#include "platform/services/fake/fake_notifications.h"
#include "platform/services/fake/fake_sign_in.h"
#include "platform/services/fake/fake_tracking.h"
#include "platform/sound/recording_sound.h"
#include "shell/arranque.h"

namespace velmora::testing {

struct FakeStartUpServices {
  platform::fake::CallLog log;
  platform::fake::FakeLifecycle lifecycle{log};
  platform::fake::FakeNativeServices core{log};
  platform::fake::FakeAppleSignIn apple{log};
  platform::fake::FakeAdvertising ads{log};
  platform::fake::FakeTracking tracking{log};
  platform::fake::FakeGoogleSignIn google{log};
  platform::fake::FakeNotifications notifications{log};
  platform::RecordingSound sound;

  shell::ServiciosArranque servicios() { return {lifecycle, core, apple, ads, tracking, google}; }
};

}  // namespace velmora::testing
