#pragma once
// The lobby's directory: who is online under which login name, who is in a
// started game, how many players each public group holds, and, when several
// zones form one lobby, where a room is played or a player is, what the
// other zones show in each group and their group chat. The zone asks it
// rather than its own maps. Questions that may need another process are
// asynchronous: an answer the directory has at once is returned, else it
// comes back later through Zone::located with the same ask number. Names
// are login names (subjects); user ids and connections stay inside each zone.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "protocol/message.h"
#include "server/game/core/group_listing.h"
#include "server/game/core/user_move.h"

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

  // Where the public room is played; claims it for this zone when nobody
  // plays it yet.
  virtual std::optional<Place> room_place(std::string_view room, std::uint64_t ask) = 0;
  // The room emptied here: another zone may claim it.
  virtual void room_free(std::string_view room) = 0;
  // Where the player is logged in; here when unknown.
  virtual std::optional<Place> player_place(std::string_view name, std::uint64_t ask) = 0;
  // The user goes on in another zone; it has left this one.
  virtual void send_away(UserMove move) = 0;

  // What this zone shows in the group changed (the directory reads it
  // back through the zone when it shares it).
  virtual void group_changed(int group) = 0;
  // What the other zones show in the group, as last heard.
  virtual std::vector<GroupListing> group_elsewhere(int group) const = 0;
  // A group chat line for the group's members in the other zones.
  virtual void group_chat(int group, const protocol::Message& line) = 0;
};

}  // namespace velmora::server::game
