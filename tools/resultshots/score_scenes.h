#pragma once
// Scenes of the result screen and the rankings, built on the headless stage
// with scripted score-server answers, for pictures and review.
#include <functional>
#include <string>

#include "platform/display/headless_stage.h"
#include "platform/display/library.h"

namespace velmora::tools {

// Builds each scene on a fresh stage and hands it to `shot` with its name.
void score_scenes(const platform::Library& library,
                  const std::function<void(platform::HeadlessStage&, const std::string&)>& shot);

}  // namespace velmora::tools
