#pragma once
// The friend record of private games, and the friends an "amigosprivada"
// message makes playable: for each listed id, in the server's order, the
// record of `Friendsprivada` with that id and its playing mark from
// "jugando". An id that matches no record is left out, and so is an id
// listed twice after its first time.

#include <optional>
#include <string>
#include <vector>

#include "protocol/value.h"

namespace velmora::online {

struct FriendRecord {
  std::string id;           // the friend's login name; its private room's name
  std::string first_name;   // the name under its avatar
  std::string picture_url;  // its picture address ("" the Apple figure)
};

struct ListedFriend {
  FriendRecord amigo;
  bool jugando = false;  // a started game holds it
};

// Null when "amigos" or "jugando" is missing, of another type, or the two
// differ in length.
std::optional<std::vector<ListedFriend>> listed_friends(const protocol::Object& params,
                                                        const std::vector<FriendRecord>& Friendsprivada);

// The record for an id: the friend's own when known, else one with the id
// alone and the anonymous figure.
FriendRecord friend_record_of(const std::string& id, const std::vector<FriendRecord>& Friendsprivada);

}  // namespace velmora::online
