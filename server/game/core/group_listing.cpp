/*
 * Converts a group listing to the object zones exchange and back. The reader treats its input as
 * foreign: one bad room, such as one with three names, discards the whole listing, never just that
 * room.
 */
#include "server/game/core/group_listing.h"

namespace velmora::server::game {

namespace pr = protocol;

namespace {

// More than a group can hold: a bigger listing is a peer's fault.
constexpr std::size_t kMaxListed = 1000;

}  // namespace

pr::Object listing_object(const GroupListing& listing) {
  pr::ObjectArray rooms;
  for (const RoomListing& r : listing.rooms)
    rooms.push_back({{"room", r.room}, {"names", r.names}, {"photos", r.photos}, {"started", r.started}});
  return {{"group", listing.group}, {"rooms", rooms}, {"members", listing.members}};
}

std::optional<GroupListing> listing_from(const pr::Object& o) {
  const auto group = pr::get_int(o, "group");
  const auto rooms = pr::get<pr::ObjectArray>(o, "rooms");
  auto members = pr::get<pr::TextArray>(o, "members");
  // Only the public groups 1 and 2 are listed, so a 3 is refused here although a game's start may
  // carry it. Exactly 1000 rooms or members still pass.
  if (!group || (*group != 1 && *group != 2) || !rooms || !members || rooms->size() > kMaxListed ||
      members->size() > kMaxListed)
    return std::nullopt;
  GroupListing listing{static_cast<int>(*group), {}, std::move(*members)};
  for (const pr::Object& r : *rooms) {
    auto room = pr::get_text(r, "room");
    auto names = pr::get<pr::TextArray>(r, "names");
    auto photos = pr::get<pr::TextArray>(r, "photos");
    const auto started = pr::get_bool(r, "started");
    // A room has two seats; one or none filled is fine.
    if (!room || !names || !photos || !started || names->size() > 2 || photos->size() > 2) return std::nullopt;
    listing.rooms.push_back({std::move(*room), std::move(*names), std::move(*photos), *started});
  }
  return listing;
}

}  // namespace velmora::server::game
