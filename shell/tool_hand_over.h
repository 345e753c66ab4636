#pragma once
// Commands of the velmora binary that belong to a tool built beside it (the
// picture generators): the app replaces itself with the tool, so the tool's
// output and exit status are the command's own. An installed copy carries no
// tools; there the command says which one is missing.
#include <string>
#include <vector>

namespace velmora::shell {

// Runs `tool` from the running binary's folder with `arguments` (no shell in
// between); returns only when it could not, with 1 after saying why.
int hand_over_to_tool(const std::string& tool, const std::vector<std::string>& arguments);

}  // namespace velmora::shell
