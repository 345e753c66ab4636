#pragma once
// The directory of one server process, in memory.

#include <array>
#include <set>
#include <string>
#include <unordered_map>

#include "server/game/core/lobby_directory.h"

namespace velmora::server::game {

class LocalLobbyDirectory final : public LobbyDirectory {
 public:
  void set_online(std::string_view name, UserId user) override;
  void set_offline(std::string_view name) override;
  std::optional<UserId> find_online(std::string_view name) const override;
  void set_playing(std::string_view name, bool playing) override;
  bool playing(std::string_view name) const override;
  void enter_group(int group, UserId user) override;
  void leave_group(int group, UserId user) override;
  const std::vector<UserId>& group_members(int group) const override;

 private:
  std::unordered_map<std::string, UserId> online_;
  std::set<std::string, std::less<>> playing_;
  std::array<std::vector<UserId>, 3> groups_;  // index 1 and 2 used
};

}  // namespace velmora::server::game
