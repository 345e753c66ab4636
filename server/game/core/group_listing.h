#pragma once
// What one zone shows of a public group to the other zones of its lobby:
// its rooms that have players (their names, photos and whether a game
// runs) and the group's members there. Carried as a protocol object.

#include <optional>
#include <string>
#include <vector>

#include "protocol/value.h"

namespace velmora::server::game {

struct RoomListing {
  std::string room;
  protocol::TextArray names, photos;  // of its seats, in seat order
  bool started = false;
  bool operator==(const RoomListing&) const = default;
};

struct GroupListing {
  int group = 0;
  std::vector<RoomListing> rooms;
  protocol::TextArray members;  // their "nombre", in order of entry
  bool operator==(const GroupListing&) const = default;
};

protocol::Object listing_object(const GroupListing& listing);
// Nullopt for anything malformed: a peer's bad listing is dropped.
std::optional<GroupListing> listing_from(const protocol::Object& o);

}  // namespace velmora::server::game
