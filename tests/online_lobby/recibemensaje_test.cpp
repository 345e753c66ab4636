// The dispatcher: handlers by command and by event type, in order of
// registration; unknown commands ignored; malformed ones logged; handlers
// dropped by their registration, also while a dispatch runs.

#include <gtest/gtest.h>

#include "online/recibemensaje.h"

namespace velmora::online {
namespace {

namespace pr = protocol;

pr::Message comando(const std::string& cmd, pr::Object params = {}) {
  return {"extension_response", {{"cmd", cmd}, {"params", std::move(params)}}};
}

TEST(RecibeMensaje, RoutesByNameInOrderAndLogsMalformedOnes) {
  std::vector<std::string> log, oido;
  RecibeMensaje r([&](const std::string& l) { log.push_back(l); });
  auto a = r.on_command("ready", [&](const pr::Object& p) {
    oido.push_back("a");
    return pr::get_int(p, "turno").has_value();
  });
  auto b = r.on_command("ready", [&](const pr::Object&) { oido.push_back("b"); return true; });
  auto c = r.on_event("room_join", [&](const pr::Object&) { oido.push_back("join"); return true; });
  r.recibemensaje(comando("ready", {{"turno", 1}}));
  r.recibemensaje(comando("ready", {{"turno", "1"}}));  // malformed for a
  r.recibemensaje(comando("room_join"));                 // a command, not the event
  r.recibemensaje(comando("nadie"));
  r.recibemensaje({"room_join", {}});
  r.recibemensaje({"extension_response", {{"cmd", "ready"}}});  // no params
  EXPECT_EQ(oido, (std::vector<std::string>{"a", "b", "a", "b", "join"}));
  EXPECT_EQ(log.size(), 2u);
}

TEST(RecibeMensaje, RegistrationsEndWithTheirOwnerEvenMidDispatch) {
  RecibeMensaje r;
  int primero = 0, segundo = 0;
  Subscription otro;
  auto uno = r.on_command("x", [&](const pr::Object&) {
    ++primero;
    otro.release();  // the second handler of this very message is dropped
    return true;
  });
  otro = r.on_command("x", [&](const pr::Object&) { ++segundo; return true; });
  r.recibemensaje(comando("x"));
  EXPECT_EQ(primero, 1);
  EXPECT_EQ(segundo, 0);
  { auto tercero = r.on_command("y", [&](const pr::Object&) { ++segundo; return true; }); }
  r.recibemensaje(comando("y"));
  EXPECT_EQ(segundo, 0);
  Subscription sobrevive;
  {
    RecibeMensaje breve;
    sobrevive = breve.on_command("z", [](const pr::Object&) { return true; });
  }
  sobrevive.release();  // its dispatcher is gone: nothing to do
}

}  // namespace
}  // namespace velmora::online
