#pragma once
// The last opponents of online games on this device, newest first: the
// friends a private game can be offered to. They live in the local store
// beside the statistics, one list per signed-in player (two accounts on one
// device, or two windows of the app, keep their own), as one text value
// holding a JSON array of {"id", "name", "photo"}. The list is read again
// from the device before every change, so another run of the app adding an
// opponent at the same time loses nothing but the order between the two.
// A stored value that does not read as such a list counts as empty; an
// entry without an id, or with a field beyond its bound, is skipped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/key_value_store.h"

namespace velmora::platform {

struct RecentOpponent {
  std::string id;     // the opponent's login name on the game server
  std::string name;   // the name it played under
  std::string photo;  // its photo address; "" for the Apple figure
  bool operator==(const RecentOpponent&) const = default;
};

class RecentOpponents {
 public:
  static constexpr std::size_t kMaxOpponents = 20;
  static constexpr std::size_t kMaxIdBytes = 256, kMaxNameBytes = 256, kMaxPhotoBytes = 2048;

  // `owner`: the signed-in player's id, whose list this is.
  RecentOpponents(KeyValueStore& store, std::string_view owner);

  // The list as the device holds it now.
  std::vector<RecentOpponent> list();
  // Puts the opponent first (once), drops the oldest beyond kMaxOpponents
  // and flushes. The owner itself, an empty id and oversized fields are not
  // kept. False when nothing was stored or the flush failed (the change then
  // goes with the next flush of the store).
  bool add(const RecentOpponent& opponent);

  std::string key() const { return "rivalesrecientes." + owner_; }

 private:
  KeyValueStore& store_;
  std::string owner_;
};

}  // namespace velmora::platform
