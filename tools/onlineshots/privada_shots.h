#pragma once
// The private games' pictures for velmora-online-shots: over the groups
// screen, the invitation panel with six friends (one playing), the waiting
// panel, a declined invitation and the accept dialog of an invited player.
#include <functional>
#include <string>

#include "platform/display/headless_stage.h"
#include "platform/display/library.h"

namespace velmora::tools {

void privada_shots(platform::HeadlessStage& h, const platform::Library& library,
                   const std::function<void(const std::string&)>& shot);

}  // namespace velmora::tools
