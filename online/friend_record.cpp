/*
 * Joins the parallel id and mark arrays of a message with the known friend records, giving copies
 * that do not depend on either input. find_record does the lookup for both public functions, which
 * differ on an unknown id: the list drops it, the single lookup makes up a record.
 */
#include "online/friend_record.h"

#include <algorithm>

namespace velmora::online {

namespace pr = protocol;

namespace {
const FriendRecord* find_record(const std::string& id, const std::vector<FriendRecord>& friends) {
  const auto it = std::find_if(friends.begin(), friends.end(), [&](const FriendRecord& a) { return a.id == id; });
  return it == friends.end() ? nullptr : &*it;
}
}  // namespace

std::optional<std::vector<ListedFriend>> listed_friends(const pr::Object& params,
                                                        const std::vector<FriendRecord>& Friendsprivada) {
  const auto amigos = pr::get<pr::TextArray>(params, "amigos");
  const auto jugando = pr::get<pr::BoolArray>(params, "jugando");
  if (!amigos || !jugando || amigos->size() != jugando->size()) return std::nullopt;
  std::vector<ListedFriend> out;
  for (std::size_t i = 0; i < amigos->size(); ++i) {
    const FriendRecord* a = find_record((*amigos)[i], Friendsprivada);
    // The first mention decides the mark: ids a, x, a with marks true, false, false and no record
    // for x give one entry, a, marked as playing.
    const bool ya =
        std::any_of(out.begin(), out.end(), [&](const ListedFriend& l) { return l.amigo.id == (*amigos)[i]; });
    if (a && !ya) out.push_back({*a, (*jugando)[i]});
  }
  return out;
}

FriendRecord friend_record_of(const std::string& id, const std::vector<FriendRecord>& Friendsprivada) {
  if (const FriendRecord* a = find_record(id, Friendsprivada)) return *a;
  return {id, "", "yo"};
}

}  // namespace velmora::online
