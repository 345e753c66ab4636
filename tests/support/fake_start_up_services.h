#pragma once
// Every service the app's start-up talks to, as scripted fakes sharing one
// call log, and a sound that records what it plays; fixtures of the shell and
// of the whole app derive from it.
#include "platform/services/fake/fake_device_services.h"
#include "platform/sound/recording_sound.h"
#include "shell/start_up.h"

namespace velmora::testing {

struct FakeStartUpServices : platform::fake::FakeDeviceServices {
  platform::RecordingSound sound;

  shell::StartUpServices servicios() { return {lifecycle, core, apple, ads, tracking, google}; }
};

}  // namespace velmora::testing
