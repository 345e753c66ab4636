// Private games: an invitation passed to a friend who is online and free,
// declined, left unanswered, or accepted by joining the inviter's room; and
// the friends available to invite.

#include "server/game/core/events.h"
#include "server/game/core/refusal.h"
#include "server/game/core/zone_state.h"

namespace velmora::server::game {

namespace {

// A longer list is cut to its first 100 names, not refused. That also bounds the directory lookups
// friends_available() makes for each name.
constexpr std::size_t kMaxFriends = 100;

}  // namespace

// Without a valid list in the request the earlier one stays; an empty list replaces it and so
// clears the friends.
void Zone::State::keep_friends(User& u, const protocol::Object& params) {
  auto friends = protocol::get<protocol::TextArray>(params, "listaamigos");
  if (!friends) return;
  if (friends->size() > kMaxFriends) friends->resize(kMaxFriends);
  u.friends = std::move(*friends);
}

// `placed` is true when the directory has already answered for this request. It keeps the friend
// from being looked up in the directory a second time if they have left meanwhile.
void Zone::State::invite(User& u, const protocol::Object& params, TimeMs now, bool placed) {
  const auto friend_name = protocol::get_text(params, "amigo");
  if (!friend_name) {
    send(u, events::refused("amigoaconectar", refusal::kBadParams));
    return;
  }
  auto local = by_name.find(*friend_name);
  // A friend logged in to another zone of the lobby is invited there.
  if (local == by_name.end() && !placed && *friend_name != u.name()) {
    const std::uint64_t ask = next_ask++;
    // The request is rebuilt whole so that it can be run again, either here once the directory
    // answers or in the friend's zone after the user has moved.
    protocol::Message again{std::string(protocol::request::kExtension),
                            {{"cmd", "amigoaconectar"}, {"params", params}}};
    // On true the request is waiting, moved or refused, and `u` may already have been removed, so
    // nothing may touch it after this.
    if (goes_elsewhere(u, directory.player_place(*friend_name, ask), ask, std::move(again))) return;
  }
  User* f = local == by_name.end() ? nullptr : user(local->second);
  if (!f || f->id == u.id) {
    // Nobody here to answer.
    send(u, events::extension("fintuinvita"));
    return;
  }
  if (directory.playing(f->name())) {
    send(u, events::extension("amigoanoconectar"));
    return;
  }
  end_invitations_of(u.id);  // one invitation of an inviter at a time
  const std::uint64_t id = next_invitation++;
  invitations[id] = Invitation{id, u.id, f->id};
  // The timer has the invitation's own id, so ending one invitation cancels just its own time
  // limit. A friend can hold invitations from several inviters at once.
  timers.set({TimerKind::invitation, id}, now + settings.invitation_limit);
  send(*f, events::extension("amigoaconectar", {{"amo", u.name()}}));
}

void Zone::State::decline(User& u, const protocol::Object& params) {
  // Here "amigo" names the inviter, whereas in an invitation it names the friend.
  const auto inviter = protocol::get_text(params, "amigo");
  Invitation* inv = inviter ? invitation_to(*inviter, u.id) : nullptr;
  if (!inv) return;  // over already, or never made
  send(inv->inviter, events::extension("noquiere"));
  // Ended without the usual messages: the inviter has just been sent "noquiere", and the friend is
  // the one who declined.
  end_invitation(inv->id, false);
}

// The pointer leads into the invitations map and is good only until that invitation is erased.
// Names are compared through the live user, so an inviter who has gone is never matched.
Invitation* Zone::State::invitation_to(std::string_view inviter_name, UserId friend_user) {
  for (auto& [id, inv] : invitations) {
    if (inv.friend_user != friend_user) continue;
    const User* inviter = user(inv.inviter);
    if (inviter && inviter->name() == inviter_name) return &inv;
  }
  return nullptr;
}

// An id that is already gone is ignored. With `tell` both sides hear that it is over, in different
// words: "fintuinvita" for the inviter, "fininvita" for the friend.
void Zone::State::end_invitation(std::uint64_t id, bool tell) {
  auto it = invitations.find(id);
  if (it == invitations.end()) return;
  if (tell) {
    send(it->second.inviter, events::extension("fintuinvita"));
    send(it->second.friend_user, events::extension("fininvita"));
  }
  timers.cancel({TimerKind::invitation, id});
  invitations.erase(it);
}

void Zone::State::end_invitations_of(UserId u) {
  // Ids are collected first because end_invitation() erases from the map, which would break a loop
  // still walking it.
  std::vector<std::uint64_t> ids;
  for (const auto& [id, inv] : invitations)
    if (inv.inviter == u || inv.friend_user == u) ids.push_back(id);
  for (std::uint64_t id : ids) {
    const Invitation inv = invitations.at(id);
    // The other side learns that the invitation is over.
    if (inv.inviter == u) send(inv.friend_user, events::extension("fininvita"));
    else send(inv.inviter, events::extension("fintuinvita"));
    end_invitation(id, false);
  }
}

void Zone::State::friends_available(User& u, const protocol::Object& params) {
  keep_friends(u, params);
  protocol::TextArray online;
  protocol::BoolArray playing;
  for (const std::string& name : u.friends) {
    // The user's own name and friends who are offline are dropped from both arrays together, so
    // playing[i] belongs to online[i].
    if (name == u.name() || !directory.online(name)) continue;
    online.push_back(name);
    playing.push_back(directory.playing(name));
  }
  send(u, events::extension("amigosprivada", {{"amigos", online}, {"jugando", playing}}));
}

}  // namespace velmora::server::game
