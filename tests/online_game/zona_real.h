#pragma once
// Two devices, Ana's and Bea's, at a table of the game server's real zone in
// this process (tests/support/zone_in_process.h): each device's game talks
// to the zone through a client of its own, on the devices' virtual clock,
// and the test plays both players.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_device.h"
#include "tests/support/zone_in_process.h"

namespace velmora::online::testing {

struct EnLaZona : ::testing::Test {
  EnLaZona()
      : library(platform::Library::default_asset_root()),
        zona(loop),
        ana_net(zona),
        bea_net(zona),
        ana(loop, load(library), ana_net),
        bea(loop, library, bea_net) {}
  static platform::Library& load(platform::Library& l) {
    l.load_all();
    return l;
  }

  // Both log in and arrive in the lobby as the app does, enter group 1, sit
  // down in "Salón 1" (Ana first, so in seat 1, the first mano) and say they
  // are ready: the game starts.
  void sienta() {
    for (auto [net, name] : {std::pair{&ana_net, "ana"}, std::pair{&bea_net, "bea"}}) {
      net->login("escoba", name, "");
      net->set_user_variables({{"grupo", pr::Value(0)}});
      net->join_room("The Lobby");
      net->set_user_variables({{"nombre", pr::Value(std::string(name))}, {"photo", pr::Value("")}});
      loop.advance(0);
    }
    for (auto* net : {&ana_net, &bea_net}) {
      net->set_user_variables({{"grupo", pr::Value(1)}});
      net->send_extension("inGroup", {{"inGroup", pr::Value("1")}});
      net->join_room("Salón 1");
      loop.advance(0);
    }
    for (auto* net : {&ana_net, &bea_net}) net->send_extension("ready", {{"okready", pr::Value("ok")}});
    loop.advance(0);
  }
  // Advances until `done`, a bounded number of steps.
  template <class F>
  bool hasta(F done, int steps = 4000) {
    for (int i = 0; i < steps && !done(); ++i) loop.advance(50);
    return done();
  }
  static std::vector<int> mano(const TableDevice& d) {
    std::vector<int> out;
    for (const table::CardView* c : d.game->vista()->hand(1)) out.push_back(c->valortotal());
    return out;
  }
  // The extension commands the zone sent to `subject`, in order.
  std::vector<std::string> comandos(const std::string& subject) const {
    std::vector<std::string> out;
    for (const auto& e : zona.events())
      if (e.to == subject && e.message.type == pr::event::kExtensionResponse)
        out.push_back(pr::get_text(e.message.fields, "cmd").value_or(""));
    return out;
  }
  // The extension requests `cmd` that `subject`'s device sent.
  std::vector<pr::Object> enviados(const std::string& subject, std::string_view cmd) const {
    std::vector<pr::Object> out;
    for (const pr::Message& m : zona.requests_of(subject))
      if (m.type == pr::request::kExtension && pr::get_text(m.fields, "cmd") == cmd)
        out.push_back(pr::get_object(m.fields, "params").value_or(pr::Object{}));
    return out;
  }
  static long veces(const std::vector<std::string>& cmds, const std::string& cmd) {
    return std::count(cmds.begin(), cmds.end(), cmd);
  }

  platform::VirtualEventLoop loop;
  platform::Library library;
  velmora::testing::ZoneInProcess zona;
  velmora::testing::ZoneInProcess::Client ana_net, bea_net;
  TableDevice ana, bea;
};

}  // namespace velmora::online::testing
