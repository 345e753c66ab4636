#pragma once
// The headless backend: a stage on the virtual clock with no pixels. Game tests
// build one, touch objects at their stage positions and advance the clock.
#include "platform/display/stage.h"
#include "platform/loop/virtual_event_loop.h"

namespace velmora::platform {

struct HeadlessStage {
  explicit HeadlessStage(LoopSettings settings = {}, StageSettings stage_settings = {})
      : loop(settings), stage(loop, stage_settings) {}
  VirtualEventLoop loop;
  Stage stage;
};

}  // namespace velmora::platform
