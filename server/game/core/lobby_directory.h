#pragma once
// The lobby's directory: who is online under which login name, who is in a
// started game, and how many players each public group holds. The zone asks
// it rather than its own maps, so a later step can share one directory
// between several server processes. Names are login names (subjects); user
// ids and connections stay inside each zone.

#include <cstdint>
#include <string_view>

namespace velmora::server::game {

using UserId = std::int64_t;

class LobbyDirectory {
 public:
  virtual ~LobbyDirectory() = default;
  virtual void set_online(std::string_view name, bool online) = 0;
  virtual bool online(std::string_view name) const = 0;

  virtual void set_playing(std::string_view name, bool playing) = 0;
  virtual bool playing(std::string_view name) const = 0;

  // Group 1 or 2; anything else is ignored.
  virtual void enter_group(int group, std::string_view name) = 0;
  virtual void leave_group(int group, std::string_view name) = 0;
  virtual std::int64_t group_size(int group) const = 0;
};

}  // namespace velmora::server::game
