#pragma once
// The lobby's directory: who is online under which login name, who is in a
// started game, and the members of each public group. The zone asks it
// rather than its own maps, so a later step can share one directory between
// several server processes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::server::game {

using UserId = std::int64_t;

class LobbyDirectory {
 public:
  virtual ~LobbyDirectory() = default;
  virtual void set_online(std::string_view name, UserId user) = 0;
  virtual void set_offline(std::string_view name) = 0;
  virtual std::optional<UserId> find_online(std::string_view name) const = 0;

  virtual void set_playing(std::string_view name, bool playing) = 0;
  virtual bool playing(std::string_view name) const = 0;

  // Members of group 1 or 2, in the order they entered.
  virtual void enter_group(int group, UserId user) = 0;
  virtual void leave_group(int group, UserId user) = 0;
  virtual const std::vector<UserId>& group_members(int group) const = 0;
};

}  // namespace velmora::server::game
