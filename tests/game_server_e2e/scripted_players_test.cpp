// The scripted players of the load tool against the zone itself, without
// sockets: whole games to the end with no refusal and every progress signal,
// also for a player who drops mid-game and comes back.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <set>

#include "rules/random_source.h"
#include "server/game/core/zone.h"
#include "tools/game-load/jugador_online.h"

namespace velmora::load {
namespace {

using namespace velmora::server::game;

struct NoRecords : ZoneObserver {
  int finished = 0;
  void game_finished(const GameRecord&) override { ++finished; }
  void game_result(const GameResult&) override {}
};

// Two scripted players seated in one room of a zone, and the mail between
// them delivered in order, one millisecond a message.
struct ZoneTable {
  explicit ZoneTable(std::uint64_t seed) : random(seed), zone(ZoneSettings{}, random, records) {
    players.emplace(1, JugadorOnline({.semilla = seed}));
    players.emplace(2, JugadorOnline({.semilla = seed + 100}));
    for (ConnectionId c : {1, 2}) sit(c, "sub" + std::to_string(c));
  }

  void post(Outgoings out) { mail.insert(mail.end(), out.begin(), out.end()); }

  void sit(ConnectionId c, const std::string& subject) {
    post(zone.connected(c, now));
    identity::VerifiedIdentity who;
    who.issuer = "http://127.0.0.1/";
    who.subject = subject;
    post(zone.logged_in(c, who, "escoba", now));
    post(zone.received(c, {"join_room", {{"room", "Salón 1"}}}, now));
  }

  // Delivers until the mail runs out or `stop` holds.
  void run(const std::function<bool()>& stop = {}) {
    int steps = 0;
    while (!mail.empty() && ++steps < 200000 && !(stop && stop())) {
      Outgoing o = mail.front();
      mail.pop_front();
      ++now;
      auto it = players.find(o.to);
      if (it == players.end()) continue;  // a connection that is gone
      for (auto& request : it->second.recibe(o.message)) post(zone.received(o.to, request, now));
    }
  }

  escoba::seeded_random random;
  NoRecords records;
  Zone zone;
  std::map<ConnectionId, JugadorOnline> players;
  std::deque<Outgoing> mail;
  TimeMs now = 0;
};

TEST(ScriptedPlayers, PlayWholeGamesThroughTheZone) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ZoneTable table(seed);
    table.run();
    std::set<int> signals;
    int claims = 0;
    for (auto& [c, p] : table.players) {
      EXPECT_TRUE(p.terminada()) << "connection " << c;
      EXPECT_TRUE(p.rechazos().empty()) << p.rechazos().front();
      EXPECT_GT(p.jugadas(), 10);
      signals.insert(p.estados().begin(), p.estados().end());
      claims += p.reclamaciones();
    }
    EXPECT_EQ(signals, (std::set<int>{2, 6, 8, 10}));
    EXPECT_GT(claims, 0);
    EXPECT_EQ(table.records.finished, 1);
  }
}

// A player whose connection drops at some point of the game logs in again
// on a new connection with a fresh device: it redraws from "reanuda",
// answers what the server waits for, and the game ends as any other, with
// no refusal on either side. The drop points land on turns, on relayed
// moves and between deals.
TEST(ScriptedPlayers, ARejoinedPlayerRedrawsAndPlaysTheGameOut) {
  for (int drop_after : {1, 3, 7, 16, 40, 95}) {
    SCOPED_TRACE("dropped after " + std::to_string(drop_after) + " messages to it");
    ZoneTable table(7);
    int delivered = 0;
    table.run([&] { return table.mail.front().to == 1 && ++delivered > drop_after && table.players.at(1).empezada(); });
    ASSERT_FALSE(table.players.at(1).terminada());
    table.players.erase(1);
    table.post(table.zone.disconnected(1, /*deliberate=*/false, table.now));
    table.players.emplace(3, JugadorOnline({.semilla = 77}));
    table.sit(3, "sub1");
    table.run();
    EXPECT_TRUE(table.players.at(3).terminada());
    EXPECT_TRUE(table.players.at(2).terminada());
    for (auto& [c, p] : table.players) EXPECT_TRUE(p.rechazos().empty()) << c << ": " << p.rechazos().front();
    EXPECT_EQ(table.records.finished, 1);
  }
}

}  // namespace
}  // namespace velmora::load
