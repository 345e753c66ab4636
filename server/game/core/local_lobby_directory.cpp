#include "server/game/core/local_lobby_directory.h"

#include <algorithm>

namespace velmora::server::game {

namespace {

bool public_group(int group) { return group == 1 || group == 2; }

}  // namespace

void LocalLobbyDirectory::set_online(std::string_view name, UserId user) {
  online_[std::string(name)] = user;
}

void LocalLobbyDirectory::set_offline(std::string_view name) { online_.erase(std::string(name)); }

std::optional<UserId> LocalLobbyDirectory::find_online(std::string_view name) const {
  auto it = online_.find(std::string(name));
  if (it == online_.end()) return std::nullopt;
  return it->second;
}

void LocalLobbyDirectory::set_playing(std::string_view name, bool playing) {
  if (playing)
    playing_.emplace(name);
  else if (auto it = playing_.find(name); it != playing_.end())
    playing_.erase(it);
}

bool LocalLobbyDirectory::playing(std::string_view name) const { return playing_.contains(name); }

void LocalLobbyDirectory::enter_group(int group, UserId user) {
  if (!public_group(group)) return;
  auto& members = groups_[group];
  if (std::find(members.begin(), members.end(), user) == members.end()) members.push_back(user);
}

void LocalLobbyDirectory::leave_group(int group, UserId user) {
  if (!public_group(group)) return;
  auto& members = groups_[group];
  members.erase(std::remove(members.begin(), members.end(), user), members.end());
}

const std::vector<UserId>& LocalLobbyDirectory::group_members(int group) const {
  static const std::vector<UserId> kNone;
  return public_group(group) ? groups_[group] : kNone;
}

}  // namespace velmora::server::game
