#pragma once
// One device at an online table, with the test playing the server's part
// by hand: a deal is sent, the device deals it and signals, "repartido"
// opens play.
#include <gtest/gtest.h>

#include "dispositivo.h"

namespace velmora::online::testing {

struct MesaFixture : ::testing::Test {
  MesaFixture() : library(platform::Library::default_asset_root()) { library.load_all(); }

  Dispositivo& device(std::int64_t user_id = 11, const pr::Object& room = sala()) {
    d = std::make_unique<Dispositivo>(loop, library, user_id, room);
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

  platform::VirtualEventLoop loop;
  platform::Library library;
  std::unique_ptr<Dispositivo> d;
};

}  // namespace velmora::online::testing
