#pragma once
// The directory of one server process, in memory: every room and player is
// here, and no other zone shows or says anything.

#include <array>
#include <set>
#include <string>

#include "server/game/core/lobby_directory.h"

namespace velmora::server::game {

class LocalLobbyDirectory final : public LobbyDirectory {
 public:
  void set_online(std::string_view name, bool online) override;
  bool online(std::string_view name) const override;
  void set_playing(std::string_view name, bool playing) override;
  bool playing(std::string_view name) const override;
  void enter_group(int group, std::string_view name) override;
  void leave_group(int group, std::string_view name) override;
  std::int64_t group_size(int group) const override;
  std::optional<Place> room_place(std::string_view, std::uint64_t) override { return Place{}; }
  void room_free(std::string_view) override {}
  std::optional<Place> player_place(std::string_view, std::uint64_t) override { return Place{}; }
  void send_away(UserMove) override {}
  void group_changed(int) override {}
  std::vector<GroupListing> group_elsewhere(int) const override { return {}; }
  void group_chat(int, const protocol::Message&) override {}

  using Names = std::set<std::string, std::less<>>;
  const Names& online_names() const { return online_; }
  const Names& playing_names() const { return playing_; }

 private:
  // The transparent comparator lets a string_view be looked up without building a std::string
  // first.
  Names online_;
  Names playing_;
  // Indexed directly by group number, which leaves slot 0 empty.
  std::array<Names, 3> groups_;  // index 1 and 2 used
};

}  // namespace velmora::server::game
