// The scripted players of the load tool against the zone itself, without
// sockets: whole games to the end with no refusal and every progress signal.

#include <gtest/gtest.h>

#include <deque>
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

TEST(ScriptedPlayers, PlayWholeGamesThroughTheZone) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    escoba::seeded_random random(seed);
    NoRecords records;
    Zone zone(ZoneSettings{}, random, records);
    std::map<ConnectionId, JugadorOnline> players;
    players.emplace(1, JugadorOnline({.semilla = seed}));
    players.emplace(2, JugadorOnline({.semilla = seed + 100}));
    std::deque<Outgoing> mail;
    auto post = [&](Outgoings out) { mail.insert(mail.end(), out.begin(), out.end()); };
    TimeMs now = 0;
    for (ConnectionId c : {1, 2}) {
      post(zone.connected(c, now));
      identity::VerifiedIdentity who;
      who.issuer = "http://127.0.0.1/";
      who.subject = "sub" + std::to_string(c);
      post(zone.logged_in(c, who, "escoba", now));
      post(zone.received(c, {"join_room", {{"room", "Salón 1"}}}, now));
    }
    int steps = 0;
    while (!mail.empty() && ++steps < 200000) {
      Outgoing o = mail.front();
      mail.pop_front();
      ++now;
      for (auto& request : players.at(o.to).recibe(o.message)) post(zone.received(o.to, request, now));
    }
    std::set<int> signals;
    int claims = 0;
    for (auto& [c, p] : players) {
      EXPECT_TRUE(p.terminada()) << "connection " << c;
      EXPECT_TRUE(p.rechazos().empty()) << p.rechazos().front();
      EXPECT_GT(p.jugadas(), 10);
      signals.insert(p.estados().begin(), p.estados().end());
      claims += p.reclamaciones();
    }
    EXPECT_EQ(signals, (std::set<int>{2, 6, 8, 10}));
    EXPECT_GT(claims, 0);
    EXPECT_EQ(records.finished, 1);
  }
}

}  // namespace
}  // namespace velmora::load
