// The way in: the connection screen, a failed and a new attempt, the login
// with the identity's id and ID token, the lobby afterwards, a rejoin that
// must not enter the lobby, and a lost connection on each screen.

#include "lobby_fixture.h"

namespace velmora::online::testing {
namespace {

// The same checks stand on both sides of run(), since the connection attempt is only answered
// there: before it the spinner is up and login_bt hidden, after it the reverse.
TEST_F(LobbyFixture, ConnectsLogsInAndEntersTheLobby) {
  vestibulo_->cargapantalla2(jugador());
  EXPECT_EQ(vestibulo_->pantalla(), 5u);
  EXPECT_TRUE(vestibulo_->esperando());
  EXPECT_FALSE(shown("login_bt"));
  run();
  EXPECT_FALSE(vestibulo_->esperando());
  // Frame 2 goes with an open connection and frame 1 with a failed or lost one, as the tests below
  // check.
  EXPECT_EQ(conector_frame(), 2);
  EXPECT_TRUE(shown("login_bt"));
  EXPECT_FALSE(shown("conectar_bt"));
  EXPECT_EQ(paratimer_, 1);

  ASSERT_TRUE(tap("login_bt"));
  const auto logins = client().sent_of("login");
  ASSERT_EQ(logins.size(), 1u);
  // The login name is the player's id; the name to display travels later, in the user variable
  // nombre.
  EXPECT_EQ(pr::get_text(logins[0].fields, "name"), "1184467");
  EXPECT_EQ(pr::get_text(logins[0].fields, "password"), "token-of-ana");
  EXPECT_EQ(pr::get_text(logins[0].fields, "zone"), "escoba");
  EXPECT_EQ(session_->user_id(), 4);

  ASSERT_EQ(vestibulo_->pantalla(), 6u);
  const auto joins = client().sent_of("join_room");
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(pr::get_text(joins[0].fields, "room"), "The Lobby");
  const auto vars = client().sent_of("set_user_vars");
  // The order counts: grupo is set to 0 first, then the name and photo go out in a request of
  // their own.
  ASSERT_EQ(vars.size(), 2u);
  EXPECT_EQ(pr::get_object(vars[0].fields, "vars"), (pr::Object{{"grupo", 0}}));
  EXPECT_EQ(pr::get_object(vars[1].fields, "vars"), (pr::Object{{"nombre", "Ana"}, {"photo", ""}}));
  ASSERT_EQ(client().extensions_sent("inLobby").size(), 1u);
  // With no friends the list is still sent, as an empty array.
  EXPECT_EQ(client().extensions_sent("inLobby")[0], (pr::Object{{"listaamigos", pr::TextArray{}}}));
  EXPECT_EQ(text("numuser", part("regla1")), "3 / 100");
  EXPECT_EQ(text("numuser", part("regla3")), "0 / 100");
  EXPECT_FALSE(vestibulo_->esperando());
  EXPECT_FALSE(shown("actualiza_bt"));
}

TEST_F(LobbyFixture, AFailedConnectionOffersANewAttemptWithAFreshClient) {
  // Set before cargapantalla2, because that call already starts the attempt to be refused.
  refuse_next_ = true;
  vestibulo_->cargapantalla2(jugador());
  run();
  EXPECT_EQ(conector_frame(), 1);
  EXPECT_TRUE(shown("conectar_bt"));
  EXPECT_FALSE(shown("login_bt"));
  EXPECT_FALSE(vestibulo_->esperando());
  ASSERT_TRUE(tap("conectar_bt"));
  // The second attempt adds a client instead of reusing the refused one, so client() below is the
  // new connection.
  ASSERT_EQ(clients_.size(), 2u);
  EXPECT_TRUE(client().connected());
  EXPECT_EQ(conector_frame(), 2);
  EXPECT_TRUE(shown("login_bt"));
}

TEST_F(LobbyFixture, ARefusedLoginOnlyEndsTheWait) {
  refuse_login_ = true;
  vestibulo_->cargapantalla2(jugador());
  run();
  ASSERT_TRUE(tap("login_bt"));
  EXPECT_EQ(vestibulo_->pantalla(), 5u);
  EXPECT_FALSE(vestibulo_->esperando());
  // The connection itself is still up, so the player can tap login again without reconnecting.
  EXPECT_TRUE(shown("login_bt"));
  EXPECT_TRUE(client().sent_of("join_room").empty());
}

TEST_F(LobbyFixture, ARejoinStaysOutOfTheLobby) {
  vestibulo_->cargapantalla2(jugador());
  run();
  // The server puts a rejoining player back at its table right behind the login.
  client().on_request([this](const pr::Message& m) {
    // All three messages are handed over while the login request is being handled, so the room
    // arrives without the player having asked to join one.
    if (m.type == "login") {
      client().deliver({"login", {{"user", pr::Object{{"id", 4}, {"name", "1184467"}, {"vars", pr::Object{}}}}, {"zone", "escoba"}}});
      client().deliver({"room_join", {{"room", room("Salón 3", 9)}}});
      client().deliver(extension_event("reanuda", {{"turno", 1}}));
    } else if (m.type == "room_list") {
      client().deliver({"room_list", {{"group", "Grupo1"}, {"rooms", pr::ObjectArray{}}}});
    }
  });
  vestibulo_->loguea();
  run();
  EXPECT_EQ(game_rooms_, std::vector<std::string>{"Salón 3"});
  EXPECT_TRUE(client().sent_of("join_room").empty());
  // Sitting down in a room normally sends "ready"; a player put back into a running game must not
  // announce it again.
  EXPECT_TRUE(client().extensions_sent("ready").empty());
  EXPECT_EQ(vestibulo_->pantalla(), 0u);
}

TEST_F(LobbyFixture, LeavingTheConnectionScreenDisconnectsAndGoesToTheMenu) {
  vestibulo_->cargapantalla2(jugador());
  run();
  ASSERT_TRUE(tap("salir_bt"));
  EXPECT_EQ(menu_, 1);
  EXPECT_EQ(vestibulo_->pantalla(), 0u);
  EXPECT_FALSE(client().connected());
  EXPECT_EQ(clients_.size(), 1u);  // no new attempt
}

TEST_F(LobbyFixture, ALostConnectionDoesWhatItsScreenSays) {
  struct Case {
    const char* where;
    unsigned screen;  // 5, 6, 7, or 0 for a game room (seated; with `began`, at the table)
    unsigned after;
    std::size_t clients;  // attempts made in all
    // Tells apart the two game room cases, which both have screen 0.
    bool began = false;
  };
  const Case cases[] = {{"connection screen", 5, 5, 1}, {"groups", 6, 5, 2},     {"room list", 7, 5, 2},
                        {"seated, waiting", 0, 5, 2},   {"table", 0, 0, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // Each case gets an empty client list and a new lobby, while session_ and the count in
    // paratimer_ carry over from one case to the next.
    clients_.clear();
    vestibulo_ = nullptr;
    LobbyHooks g;
    g.paratimer = [this] { ++paratimer_; };
    g.game_room_joined = [this](const pr::Object&) { en_mesa_ = true; };
    vestibulo_ = std::make_unique<OnlineLobby>(h_.loop, library_, *raiz_, *session_, g);
    if (c.screen == 5) {
      vestibulo_->cargapantalla2(jugador());
      run();
    } else if (c.screen == 6) {
      to_groups();
    } else if (c.screen == 7) {
      to_room_list(1);
    } else {
      to_room_list(1);
      vestibulo_->joinroom(0);
      client().deliver({"room_join", {{"room", room("Salón 1", 2)}}});
      run();
      ASSERT_TRUE(en_mesa_);
      EXPECT_EQ(vestibulo_->pantalla(), 7u);  // waiting on the room list
      // This is all that separates the table from the seated case: with no lobby screen up, the
      // loss must not start a new attempt.
      if (c.began) vestibulo_->leave_screen();  // the game began: the table took over
    }
    // Taken after the walk to the screen, since connecting has already raised both counts.
    const int stops = paratimer_;
    const auto before = clients_.size();
    client().lose_connection("closed");
    run();
    // One full stop for the loss, one more when a new connection opens.
    EXPECT_EQ(paratimer_, stops + static_cast<int>(c.clients));
    EXPECT_EQ(vestibulo_->pantalla(), c.after);
    // The attempt made before the loss counts too: from the groups, 1 client before and 2 after
    // give 2 - 1 + 1 = 2; at the table 1 - 1 + 1 = 1.
    EXPECT_EQ(clients_.size() - before + 1, c.clients);
    // Only the connection screen case gets here: it waits for a tap on conectar_bt, where the
    // groups, the room list and a seated player reconnect unasked.
    if (c.after == 5 && c.clients == 1) {
      EXPECT_TRUE(shown("conectar_bt"));
      EXPECT_FALSE(shown("login_bt"));
      EXPECT_EQ(conector_frame(), 1);
    }
    if (c.clients == 2) {
      EXPECT_TRUE(client().connected());
    }
  }
}

}  // namespace
}  // namespace velmora::online::testing
