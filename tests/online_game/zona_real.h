#pragma once
// The game server's real zone in the test's process, without sockets: each
// device's requests reach the zone as its connection's, and what the zone
// sends comes back through the device's client, on the devices' virtual
// clock. The test fixes the order of the first deal.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "dispositivo.h"
#include "harness.h"
#include "platform/loop/timer.h"

namespace velmora::online::testing {

namespace sg = server::game;

class ZonaReal {
 public:
  ZonaReal(platform::VirtualEventLoop& loop, Dispositivo& ana, Dispositivo& bea, const std::vector<int>& orden,
           sg::ZoneSettings settings = sg::testing::test_settings())
      : loop_(loop), devices_{&ana, &bea}, draws_(2024), zone_(std::move(settings), draws_, observed_),
        tick_(loop, 100) {
    draws_.push_game(sg::testing::deck(orden));
    for (int i = 0; i < 2; ++i)
      devices_[i]->client.on_request([this, i](const pr::Message& m) { request(i, m); });
    tick_.attach([this] { route(zone_.tick(loop_.now())); });
    tick_.start();
  }

  // Both devices log in, arrive in the lobby as the app does, sit down in
  // "Salón 1" (Ana in seat 1) and say they are ready: the game starts.
  void sienta() {
    const char* subjects[] = {"ana", "bea"};
    for (int i = 0; i < 2; ++i) {
      zone_.connected(connection(i), loop_.now());
      route(zone_.logged_in(connection(i), sg::testing::identity_of(subjects[i]), "escoba", loop_.now()));
      Dispositivo& d = *devices_[i];
      d.client.set_user_variables({{"grupo", pr::Value(0)}});
      d.client.join_room("The Lobby");
      d.client.set_user_variables({{"nombre", pr::Value(std::string(i ? "BEA" : "ANA"))}, {"photo", pr::Value("")}});
      loop_.advance(0);
    }
    for (Dispositivo* d : devices_) {
      d->client.join_room("Salón 1");
      loop_.advance(0);
    }
    for (Dispositivo* d : devices_) d->client.send_extension("ready", {{"okready", pr::Value("ok")}}, std::nullopt);
    loop_.advance(0);
  }

  // A request on device i's connection that its table did not make.
  void pide(int i, const std::string& cmd, pr::Object params) {
    route(zone_.received(connection(i), pr::Message{"extension", {{"cmd", pr::Value(cmd)}, {"params", pr::Value(std::move(params))}}},
                         loop_.now()));
  }

  // The extension commands the zone sent to device i, in order.
  const std::vector<std::string>& comandos(int i) const { return commands_[i]; }
  const sg::testing::Observed& observed() const { return observed_; }

 private:
  static sg::ConnectionId connection(int i) { return static_cast<sg::ConnectionId>(i + 1); }

  void request(int i, const pr::Message& m) {
    const pr::Object vars = pr::get_object(m.fields, "vars").value_or(pr::Object{});
    if (auto e = pr::get_int(vars, "estado")) devices_[i]->estados.push_back(static_cast<int>(*e));
    route(zone_.received(connection(i), m, loop_.now()));
  }

  void route(sg::Outgoings out) {
    for (sg::Outgoing& o : out) {
      const int i = static_cast<int>(o.to) - 1;
      if (i < 0 || i > 1) continue;
      if (o.message.type == pr::event::kLogin)
        devices_[i]->user_id = pr::get_int(pr::get_object(o.message.fields, "user").value_or(pr::Object{}), "id").value_or(0);
      if (o.message.type == pr::event::kExtensionResponse)
        commands_[i].push_back(pr::get_text(o.message.fields, "cmd").value_or(""));
      devices_[i]->client.deliver(std::move(o.message));
    }
  }

  platform::VirtualEventLoop& loop_;
  std::array<Dispositivo*, 2> devices_;
  sg::testing::ScriptedDraws draws_;
  sg::testing::Observed observed_;
  sg::Zone zone_;
  platform::Timer tick_;
  std::array<std::vector<std::string>, 2> commands_;
};

// Two devices, Ana's and Bea's, for a table of the real zone.
struct EnLaZona : ::testing::Test {
  EnLaZona() : library(platform::Library::default_asset_root()), ana(loop, load(library), 0), bea(loop, library, 0) {}
  static platform::Library& load(platform::Library& l) {
    l.load_all();
    return l;
  }
  // Advances until `done`, a bounded number of steps.
  template <class F>
  bool hasta(F done, int steps = 4000) {
    for (int i = 0; i < steps && !done(); ++i) loop.advance(50);
    return done();
  }
  static std::vector<int> mano(const Dispositivo& d) {
    std::vector<int> out;
    for (const table::CardView* c : d.game->vista()->hand(1)) out.push_back(c->valortotal());
    return out;
  }

  platform::VirtualEventLoop loop;
  platform::Library library;
  Dispositivo ana, bea;
};

}  // namespace velmora::online::testing
