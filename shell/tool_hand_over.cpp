/*
 * Finds the tool in the running binary's folder and replaces the process through execv, so
 * whatever follows that call runs only on failure.
 */
#include "shell/tool_hand_over.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "platform/display/asset_location.h"

namespace velmora::shell {

int hand_over_to_tool(const std::string& tool, const std::vector<std::string>& arguments) {
  const auto self = platform::running_binary_path();
  if (!self) {
    std::cerr << "velmora: this command needs the tool " << tool << " beside velmora, whose folder is unknown\n";
    return 1;
  }
  const std::filesystem::path path = self->parent_path() / tool;
  std::vector<std::string> words{path.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers reach into `words`, which must not change from here on.
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  // Output still buffered would be lost when execv replaces the process.
  std::cout.flush();
  std::fflush(nullptr);
  execv(path.c_str(), argv.data());
  // Saved at once, since writing the message may change errno.
  const int failure = errno;
  std::cerr << "velmora: this command needs the tool " << tool << ": cannot run " << path.string() << ": "
            << std::strerror(failure) << " (the picture tools are built with the game, not installed)\n";
  return 1;
}

}  // namespace velmora::shell
