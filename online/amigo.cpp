/*
 * Turns the ids and playing marks of a message into friend entries by looking each id up in the
 * caller's own records, and makes a stand-alone record for an id that is not among them.
 */
#include "online/amigo.h"

#include <algorithm>

namespace velmora::online {

namespace pr = protocol;

namespace {
const Amigo* busca(const std::string& id, const std::vector<Amigo>& friends) {
  const auto it = std::find_if(friends.begin(), friends.end(), [&](const Amigo& a) { return a.id == id; });
  // Points into the caller's vector, so it holds only while that vector is unchanged; both callers
  // copy the record at once.
  return it == friends.end() ? nullptr : &*it;
}
}  // namespace

std::optional<std::vector<ListedFriend>> amigos_listados(const pr::Object& params,
                                                         const std::vector<Amigo>& Friendsprivada) {
  const auto amigos = pr::get<pr::TextArray>(params, "amigos");
  const auto jugando = pr::get<pr::BoolArray>(params, "jugando");
  // One index reads both arrays below, so a mark without its id, or an id without its mark, voids
  // the whole message.
  if (!amigos || !jugando || amigos->size() != jugando->size()) return std::nullopt;
  std::vector<ListedFriend> out;
  for (std::size_t i = 0; i < amigos->size(); ++i) {
    const Amigo* a = busca((*amigos)[i], Friendsprivada);
    const bool ya =
        std::any_of(out.begin(), out.end(), [&](const ListedFriend& l) { return l.amigo.id == (*amigos)[i]; });
    if (a && !ya) out.push_back({*a, (*jugando)[i]});
  }
  return out;
}

Amigo amigo_de(const std::string& id, const std::vector<Amigo>& Friendsprivada) {
  if (const Amigo* a = busca(id, Friendsprivada)) return *a;
  return {id, "", "yo"};
}

}  // namespace velmora::online
