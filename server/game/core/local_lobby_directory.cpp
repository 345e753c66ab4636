/*
 * Tracks lobby membership as sets of names, so repeating a call changes nothing and a group's size
 * counts distinct names. The sets are independent: going offline does not take a name out of its
 * group or its game, so callers must undo each one.
 */
#include "server/game/core/local_lobby_directory.h"

namespace velmora::server::game {

namespace {

using Names = std::set<std::string, std::less<>>;

// Guards the array index: groups_ has three slots, so a group of 3 or -1 would fall outside it.
bool public_group(int group) { return group == 1 || group == 2; }

void mark(Names& names, std::string_view name, bool in) {
  if (in)
    names.emplace(name);
  else if (auto it = names.find(name); it != names.end())
    names.erase(it);
}

}  // namespace

void LocalLobbyDirectory::set_online(std::string_view name, bool online) { mark(online_, name, online); }

bool LocalLobbyDirectory::online(std::string_view name) const { return online_.contains(name); }

void LocalLobbyDirectory::set_playing(std::string_view name, bool playing) {
  mark(playing_, name, playing);
}

bool LocalLobbyDirectory::playing(std::string_view name) const { return playing_.contains(name); }

void LocalLobbyDirectory::enter_group(int group, std::string_view name) {
  if (public_group(group)) mark(groups_[group], name, true);
}

void LocalLobbyDirectory::leave_group(int group, std::string_view name) {
  if (public_group(group)) mark(groups_[group], name, false);
}

std::int64_t LocalLobbyDirectory::group_size(int group) const {
  return public_group(group) ? static_cast<std::int64_t>(groups_[group].size()) : 0;
}

}  // namespace velmora::server::game
