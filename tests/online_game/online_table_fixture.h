#pragma once
// One device at an online table, with the test playing the server's part
// by hand: a deal is sent, the device deals it and signals, "repartido"
// opens play.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "table_device.h"

namespace velmora::online::testing {

struct OnlineTableFixture : ::testing::Test {
  OnlineTableFixture() : library(platform::Library::default_asset_root()) { library.load_all(); }

  TableDevice& device(std::int64_t user_id = 11, const pr::Object& room = sala()) {
    d = std::make_unique<TableDevice>(loop, library, user_id, room);
    return *d;
  }
  void send(const std::string& cmd, pr::Object params = {}) { manda(loop, *d, cmd, std::move(params)); }
  // Deals and opens play; the turn is the mano's once the opening is done.
  void start(int mano, std::vector<int> own, std::vector<int> mesa) {
    send("ready", reparto(mano, std::move(own), std::move(mesa)));
    loop.advance(6000);
    ASSERT_EQ(d->estados, std::vector<int>{2});
    send("repartido", {{"turno", pr::Value(mano)}});
    loop.advance(1000);
  }

  // The server's side of the rest of a deal, every card put down a discard:
  // `seat` moves next; fresh hands come while the deck lasts, then
  // "muestracuadro". Returns the "estado" values the device owes for it.
  std::vector<int> descarta_hasta_el_final(int mano, int seat) {
    std::vector<int> due;
    auto q = [this]() -> const escoba::partida& { return d->game->partida().partida(); };
    const int own = d->game->partida().own_seat();
    while (true) {
      if (q().manosvacias() && q().barajacartas.empty()) break;
      if (q().manosvacias()) {
        send("ready1", reparto(mano, nuevas(3)));
        loop.advance(6000);
        send("repartido", {{"turno", pr::Value(mano)}});
        loop.advance(1000);
        due.push_back(2);
        seat = mano;
      } else {
        send("recibidopasaturno", {{"turno", pr::Value(seat)}});
      }
      const int card = seat == own ? q().jugador(own).back().valortotal : nuevas(1)[0];
      send("echacarta", ints("cartasselecc", {card}));
      loop.advance(1500);
      due.push_back(6);
      seat = seat == 1 ? 3 : 1;
    }
    send("muestracuadro");
    loop.advance(1500);
    return due;
  }
  // Cards this device has not seen in the deal.
  std::vector<int> nuevas(std::size_t n) const {
    const escoba::partida& p = d->game->partida().partida();
    auto seen = [&p](int c) {
      auto in = [c](const auto& l) { return std::find(l.begin(), l.end(), escoba::cartas(c)) != l.end(); };
      return in(p.cartaspuestas) || in(p.jugador(1)) || in(p.jugador(3)) ||
             std::any_of(p.cartasganadas.begin(), p.cartasganadas.end(), in);
    };
    std::vector<int> out;
    for (int c = 40; c >= 1 && out.size() < n; --c)
      if (!seen(c)) out.push_back(c);
    return out;
  }

  platform::VirtualEventLoop loop;
  platform::Library library;
  std::unique_ptr<TableDevice> d;
};

}  // namespace velmora::online::testing
