/*
 * Packs a user who changes zones into a protocol object and unpacks it at the other end. Both
 * functions spell out the same keys, so a field added to one needs the other as well. The
 * connection and the target zone are not written, so an unpacked move holds their defaults, 0 and
 * an empty name.
 */
#include "server/game/core/user_move.h"

namespace velmora::server::game {

namespace pr = protocol;

namespace {

constexpr std::size_t kMaxRequests = 32;  // as many as wait behind a login

}  // namespace

pr::Object move_object(const UserMove& m) {
  pr::ObjectArray requests;
  for (const pr::Message& r : m.requests) requests.push_back({{"type", r.type}, {"fields", r.fields}});
  return {{"kind", m.who.kind == identity::AccountKind::apple ? "apple" : "google"},
          {"issuer", m.who.issuer},
          {"subject", m.who.subject},
          {"email", m.who.email},
          {"name", m.who.name},
          {"picture", m.who.picture},
          {"expires_at", m.who.expires_at},
          {"vars", m.vars},
          {"group", m.group},
          {"friends", m.friends},
          {"requests", requests},
          {"hops", m.hops},
          {"user", m.user}};
}

std::optional<UserMove> move_from(const pr::Object& o) {
  UserMove m;
  const auto kind = pr::get_text(o, "kind");
  auto issuer = pr::get_text(o, "issuer"), subject = pr::get_text(o, "subject");
  auto vars = pr::get_object(o, "vars");
  const auto group = pr::get_int(o, "group"), hops = pr::get_int(o, "hops");
  auto friends = pr::get<pr::TextArray>(o, "friends");
  const auto requests = pr::get<pr::ObjectArray>(o, "requests");
  // The tests for presence come before the dereferences, so their order matters. Groups 0 to 2
  // pass and 3 does not; 32 requests pass and 33 refuse the move.
  if (!kind || !issuer || !subject || subject->empty() || !vars || !group || *group < 0 || *group > 2 || !hops ||
      !friends || !requests || requests->size() > kMaxRequests)
    return std::nullopt;
  // Any text other than "apple" reads as google.
  m.who.kind = *kind == "apple" ? identity::AccountKind::apple : identity::AccountKind::google;
  m.who.issuer = std::move(*issuer);
  m.who.subject = std::move(*subject);
  // From here on a missing email, name, picture, expiry or user id falls back to "" or 0, while a
  // missing key among those tested above refuses the move.
  m.who.email = pr::get_text(o, "email").value_or("");
  m.who.name = pr::get_text(o, "name").value_or("");
  m.who.picture = pr::get_text(o, "picture").value_or("");
  m.who.expires_at = pr::get_int(o, "expires_at").value_or(0);
  m.vars = std::move(*vars);
  m.group = static_cast<int>(*group);
  m.friends = std::move(*friends);
  m.hops = static_cast<int>(*hops);
  m.user = pr::get_int(o, "user").value_or(0);
  for (const pr::Object& r : *requests) {
    auto type = pr::get_text(r, "type");
    auto fields = pr::get_object(r, "fields");
    // One malformed request refuses the whole move, so a user never arrives with only some of its
    // requests.
    if (!type || !fields) return std::nullopt;
    m.requests.push_back({std::move(*type), std::move(*fields)});
  }
  return m;
}

}  // namespace velmora::server::game
