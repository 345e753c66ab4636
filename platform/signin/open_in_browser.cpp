#include "platform/signin/open_in_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace velmora::platform {

bool open_in_browser(const std::string& url) {
  // Only web addresses: xdg-open would also run a local file or a desktop entry.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // Reaped off the loop, so no zombie is left behind.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

}  // namespace velmora::platform
