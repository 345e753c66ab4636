// The whole app against the real zone, its connection dropped at the online
// table: the trouble shows on top of the table, whose exit stays in reach;
// the app comes back by itself and the same table goes on; a leave through
// the exit dialog meanwhile is never followed by another attempt.
#include "tests/online_lobby/app_zone_fixture.h"

namespace velmora::shell::testing {
namespace {

class ReconnectOnZone : public AppOnZone {
 protected:
  // Seated with Bea and dealt, then Ana's connection breaks.
  void dropped_at_the_table() {
    run();
    bea_.sit("Salón 1");
    to_room_list();
    sit(0);
    ASSERT_EQ(app->pantallas.pantalla, 8u);
    run(6'000);
    zone.break_connection_of("g-ana");
    run(100);  // the first attempt waits at least 375 ms
  }
  int commands_to(const std::string& who, const std::string& cmd) const {
    int n = 0;
    for (const auto& e : zone.events()) n += e.to == who && protocol::get_text(e.message.fields, "cmd") == cmd;
    return n;
  }
  int reanudas_to_ana_with_the_table() const {
    int n = 0;
    for (const auto& e : zone.events())
      if (e.to == "g-ana" && protocol::get_text(e.message.fields, "cmd") == "reanuda")
        n += !protocol::get_object(e.message.fields, "params").value_or(protocol::Object{}).empty();
    return n;
  }
  online::testing::ZoneOpponent bea_{zone, "g-bea", "Bea"};
};

TEST_F(ReconnectOnZone, TheTroubleShowsOnTopAndTheSameTableGoesOnOnceBack) {
  dropped_at_the_table();
  online::PartidaOnline* table = app->online.partida.get();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->textoinf4(), "TIENES PROBLEMAS DE CONEXION");
  EXPECT_TRUE(app->online.reconexion->reconnecting());
  EXPECT_TRUE(vt::reachable(h.stage, &table->pantallacincom()->homebt()));
  EXPECT_EQ(sent("login"), 1);
  run(1'000);
  EXPECT_EQ(sent("login"), 2);
  EXPECT_FALSE(app->online.reconexion->reconnecting());
  EXPECT_EQ(reanudas_to_ana_with_the_table(), 1);
  EXPECT_EQ(app->online.partida.get(), table) << "the table of the game goes on, not a new one";
  EXPECT_EQ(app->pantallas.pantalla, 8u);
  EXPECT_EQ(table->textoinf4(), "");
  EXPECT_FALSE(table->vista()->hand(1).empty());
  EXPECT_TRUE(vt::reachable(h.stage, &table->pantallacincom()->homebt()));
  // Bea was told of trouble and of the return, never of a leave.
  EXPECT_EQ(commands_to("g-bea", "casiloechamos"), 1);
  EXPECT_EQ(commands_to("g-bea", "reanuda"), 1);
  EXPECT_EQ(commands_to("g-bea", "abandona"), 0);
}

TEST_F(ReconnectOnZone, LeavingThroughTheExitDialogMeanwhileIsNeverRetried) {
  dropped_at_the_table();
  online::PartidaOnline* table = app->online.partida.get();
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(tap(&table->pantallacincom()->homebt()));
  ASSERT_NE(table->cuadrosalir(), nullptr);
  ASSERT_TRUE(tap(table->cuadrosalir()->find("sibt")));
  run(10'000);
  EXPECT_EQ(app->pantallas.pantalla, 1u);
  EXPECT_EQ(app->online.partida, nullptr);
  EXPECT_FALSE(app->online.reconexion->reconnecting());
  EXPECT_EQ(sent("login"), 1);
}

}  // namespace
}  // namespace velmora::shell::testing
