// Requests of every kind with arbitrary fields, from players in and out of
// games, with time running: the zone answers or ignores them and never
// stops, and whatever games it starts keep a consistent state.

#include <random>

#include <gtest/gtest.h>

#include "harness.h"

namespace velmora::server::game::testing {
namespace {

// The seed is fixed, so a failing run can be repeated with the same draws.
struct Noise {
  std::mt19937_64 gen{12345};
  // Gives 0 to n - 1. n must be above zero, as the remainder by zero is undefined.
  int pick(int n) { return static_cast<int>(gen() % static_cast<std::uint64_t>(n)); }

  protocol::Value value() {
    switch (pick(7)) {
      // Runs from -2 to 42, so it passes both ends of the card numbers 1 to 40.
      case 0: return static_cast<std::int64_t>(pick(45)) - 2;
      case 1: return pick(2) == 0;
      case 2: return std::vector<std::string>{"", "1", "2", "3", "ok", "ana", "Salón 1"}[pick(7)];
      case 3: {
        protocol::IntArray cards;
        for (int i = pick(5); i > 0; --i) cards.push_back(pick(44) - 1);
        return cards;
      }
      case 4: return protocol::TextArray{"ana", "bea", "carla"};
      case 5: return protocol::Object{{"estado", pick(12)}, {"grupo", pick(4)}};
      default: return protocol::BoolArray{true};
    }
  }
  protocol::Object params() {
    static const char* kKeys[] = {"inGroup", "outGroup", "okready", "envcartasselecc",
                                  "envcartasrenuncio", "chatinGroup", "amigo", "listaamigos"};
    protocol::Object p;
    // Adds up to two fields. Key and value are drawn independently, so a field often has the wrong
    // type, and a key drawn twice keeps its later value.
    for (int i = pick(3); i > 0; --i) p[kKeys[pick(8)]] = value();
    return p;
  }
};

TEST(Robustness, ArbitraryRequestsNeverStopTheZone) {
  Harness h;
  Noise n;
  const char* names[] = {"ana", "bea", "carla", "dora"};
  std::vector<ConnectionId> cs;
  for (const char* who : names) cs.push_back(h.arrive(who));
  static const char* kCmds[] = {"inLobby", "inGroup", "outGroup", "ready", "echacarta",
                                "echacartarenuncio", "chatinGroup", "amigoaconectar",
                                "noquiere", "amigosprivada", "nada", "ready", "echacarta"};
  static const char* kRooms[] = {"The Lobby", "Salón 1", "Salón 2", "Salón 1",
                                 "Salón 2", "ana", "bea", ""};
  for (int i = 0; i < 100'000; ++i) {
    const ConnectionId c = cs[n.pick(static_cast<int>(cs.size()))];
    switch (n.pick(12)) {
      case 0:
        if (n.pick(4) == 0) {  // as the app does: a game room's join is followed by "ready"
          h.join(c, kRooms[n.pick(8)]);
          h.ext(c, "ready", {{"okready", "ok"}});
        }
        break;
      // Three of the twelve draws send a plausible signal. A turn passes only after both players
      // have signalled, so with fewer of these the games would hardly move.
      case 1:
      case 9:
      case 10: h.vars(c, {{"estado", std::vector<int>{2, 6, 8, 10}[n.pick(4)]}}); break;
      case 2: h.vars(c, {{"grupo", n.value()}, {"nombre", n.value()}, {"estado", n.value()}}); break;
      case 3: h.request(c, protocol::request::kPublicMessage, {{"text", n.value()}}); break;
      case 4: h.request(c, protocol::request::kRoomList, {{"group", n.value()}}); break;
      case 5: h.advance(n.pick(30'000)); break;
      case 6:
        // The name that logs in and the slot that receives it are drawn separately. A login can
        // thus replace a live connection of the same player, and a dropped connection can stay in
        // cs and go on sending.
        if (n.pick(20) == 0) {  // now and then a player drops or comes back
          h.drop(c, n.pick(2) == 0);
          const ConnectionId again = h.connect();
          h.login(again, names[n.pick(4)]);
          cs[n.pick(static_cast<int>(cs.size()))] = again;
        }
        break;
      case 7:
        if (n.pick(4) == 0) h.heartbeat_missed(c);
        break;
      case 8: {
        // One or two numbers from 1 to 40, so these requests can get past the range check. Both
        // field names are sent, and either command finds its own.
        protocol::IntArray cards{n.pick(40) + 1};
        if (n.pick(2)) cards.push_back(n.pick(40) + 1);
        h.ext(c, n.pick(4) ? "echacarta" : "echacartarenuncio",
              {{"envcartasselecc", cards}, {"envcartasrenuncio", cards}});
        break;
      }
      default: h.ext(c, kCmds[n.pick(13)], n.params()); break;
    }
    // Every 200th pass goes on to the upkeep. The inboxes are searched for lost connections before
    // they are emptied, since clearing first would leave dead slots unnoticed.
    if (i % 200 != 0) continue;
    // Whoever the zone closed comes back, as the app would.
    for (std::size_t k = 0; k < cs.size(); ++k)
      if (h.last_event(cs[k], protocol::event::kConnectionLost)) cs[k] = h.arrive(names[k]);
    h.clear();
  }
  EXPECT_GT(h.observed().records.size(), 10u) << "the noise should reach the games too";
  const ZoneMetrics m = h.zone().metrics();
  // There are four identities however many connections were opened, and a game takes two of them,
  // hence the bounds 4 and 2.
  EXPECT_LE(m.users, 4);
  EXPECT_LE(m.games, 2);
  // A game cut short leaves a record but no result, so results may be fewer than records but not
  // more.
  EXPECT_LE(h.observed().results.size(), h.observed().records.size());
}

}  // namespace
}  // namespace velmora::server::game::testing
