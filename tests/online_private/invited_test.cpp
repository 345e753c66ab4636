// The invited player: "amigoaconectar" opens the accept dialog with the
// inviter's avatar and a 20-second countdown; accepting joins the room named
// after the inviter as group 3, declining answers "noquiere", and
// "fininvita" closes it. A player in a started game sees no dialog and
// keeps the previous inviter.

#include "privada_fixture.h"

namespace velmora::online::testing {
namespace {

// Each test delivers server messages through the scripted client, runs the loop, then reads the
// state held by privada_, the stage and the messages the client sent. A test must first reach a
// lobby screen, with to_groups() or to_room_list(), before it calls invited_by().
class Invited : public PrivadaFixture {
 protected:
  void invited_by(const std::string& id) {
    client().deliver(extension_event("amigoaconectar", {{"amo", id}}));
    run();
  }
  // Looks the dialog up afresh on each call and gives null when none is open. Accepting, declining
  // and "fininvita" all drop it, so don't keep the pointer across them.
  platform::DisplayObject* dialog() const {
    return privada_->faceamigpriv() ? privada_->faceamigpriv()->object().get() : nullptr;
  }
};

TEST_F(Invited, TheDialogShowsTheInviterAndCountsTwentySeconds) {
  to_groups();
  invited_by("g-carlos");
  EXPECT_EQ(privada_->Friend(), "g-carlos");
  ASSERT_NE(dialog(), nullptr);
  EXPECT_TRUE(dialog()->stage());
  EXPECT_EQ(privada_->faceamigpriv()->nombre(), "facepriv1");
  // The event carries just the id "g-carlos"; the name comes from the fixture's amigos_ list.
  EXPECT_EQ(privada_->faceamigpriv()->avatar().nombre(), "Carlos");
  EXPECT_FALSE(privada_->faceamigpriv()->avatar().object()->find("jugando")->visible());
  EXPECT_TRUE(shown_in(dialog(), "aceptar_bt"));
  EXPECT_TRUE(shown_in(dialog(), "rechazar_bt"));
  EXPECT_EQ(privada_->faceamigpriv()->cuentaatras()->texto(), "20");
  h_.loop.advance(20'000);
  // Running out does not close the dialog: after 20,000 ms it is still there to be read, with
  // "FIN" in place of a number.
  EXPECT_EQ(privada_->faceamigpriv()->cuentaatras()->texto(), "FIN");
  // The lobby under it takes no taps.
  EXPECT_FALSE(tap("regla1"));
}

TEST_F(Invited, AnInviterWhoIsNoRecentOpponentShowsTheAnonymousFigure) {
  to_groups();
  // "g-nadie" is not in amigos_, so the lookup finds no name, yet the invitation still opens the
  // dialog.
  invited_by("g-nadie");
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(privada_->faceamigpriv()->avatar().nombre(), "");
  EXPECT_TRUE(privada_->faceamigpriv()->avatar().object()->find("figurayo")->visible());
}

TEST_F(Invited, AcceptingJoinsTheInvitersRoomAsGroupThree) {
  to_room_list(2);
  invited_by("g-bea");
  // Counted after the invitation, so that sent[before] is the first message caused by the tap.
  const std::size_t before = client().sent().size();
  ASSERT_TRUE(tap(dialog()->find("aceptar_bt")));
  EXPECT_EQ(privada_->faceamigpriv(), nullptr);
  // Dropping the panel is not enough: its object must also be off the stage.
  EXPECT_EQ(h_.stage.find("facepriv1"), nullptr);
  const auto& sent = client().sent();
  // Exactly two messages, in this order: the group is set to 3 before the join is asked for.
  ASSERT_EQ(sent.size(), before + 2);
  EXPECT_EQ(sent[before].type, "set_user_vars");
  EXPECT_EQ(pr::get_object(sent[before].fields, "vars"), (pr::Object{{"grupo", 3}}));
  EXPECT_EQ(sent[before + 1].type, "join_room");
  EXPECT_EQ(pr::get_text(sent[before + 1].fields, "room"), "g-bea");
  EXPECT_TRUE(client().extensions_sent("noquiere").empty());

  // The join goes on as for any game room.
  client().deliver({"room_join", {{"room", game_room("g-bea", 41, "Grupo3",
                                                     {game_user(9, "g-bea", 1, "Bea"), game_user(4, "1184467", 2, "Ana")})}}});
  client().deliver(extension_event("ready", {}));
  run();
  EXPECT_EQ(game_rooms_, (std::vector<std::string>{"g-bea"}));
  EXPECT_EQ(client().extensions_sent("ready").size(), 1u);
  // The room lists two users, g-bea and the player 1184467; only the other one is noted as an
  // opponent.
  ASSERT_EQ(rivales_.size(), 1u);
  EXPECT_EQ(rivales_[0].id, "g-bea");
}

TEST_F(Invited, AJoinRefusedAfterAcceptingPutsTheGroupBack) {
  to_room_list(2);
  invited_by("g-bea");
  ASSERT_TRUE(tap(dialog()->find("aceptar_bt")));
  // Group 3 was already sent ahead of the join, so a refusal has to send the earlier group, 2,
  // again.
  client().deliver({"room_join_error", {{"code", "not_invited"}, {"reason", "the invitation is over"}}});
  run();
  EXPECT_EQ(pr::get_object(client().sent_of("set_user_vars").back().fields, "vars"), (pr::Object{{"grupo", 2}}));
  EXPECT_EQ(vestibulo_->pantalla(), 7u);
  // A refusal of another join leaves it alone.
  const std::size_t sets = client().sent_of("set_user_vars").size();
  client().deliver({"room_join_error", {{"code", "room_full"}, {"reason", "the room is full"}}});
  run();
  // The first refusal used up the pending restore, so this one sends no further set_user_vars.
  EXPECT_EQ(client().sent_of("set_user_vars").size(), sets);
}

TEST_F(Invited, DecliningAnswersTheInviterAndClosesTheDialog) {
  to_groups();
  invited_by("g-bea");
  // With 16 of the 20 seconds gone, the "crono" sound has started, which lets the test see it
  // stopped on closing.
  h_.loop.advance(16'000);
  ASSERT_TRUE(tap(dialog()->find("rechazar_bt")));
  EXPECT_EQ(privada_->faceamigpriv(), nullptr);
  EXPECT_EQ(h_.stage.find("facepriv1"), nullptr);
  ASSERT_EQ(client().extensions_sent("noquiere").size(), 1u);
  // The answer names the inviter under "amigo", while the invitation used "amo".
  EXPECT_EQ(client().extensions_sent("noquiere")[0], (pr::Object{{"amigo", "g-bea"}}));
  EXPECT_TRUE(client().sent_of("join_room").size() == 1u);  // the lobby's only
  // The whole list is compared, so a repeated play or a missing stop fails.
  EXPECT_EQ(sonidos_, (std::vector<std::string>{"play crono", "stop crono"}));
}

TEST_F(Invited, TheEndOfTheInvitationClosesTheDialogAndIsIgnoredWithoutOne) {
  to_groups();
  invited_by("g-bea");
  client().deliver(extension_event("fininvita", {}));
  run();
  EXPECT_EQ(privada_->faceamigpriv(), nullptr);
  EXPECT_EQ(h_.stage.find("facepriv1"), nullptr);
  client().deliver(extension_event("fininvita", {}));
  run();
  EXPECT_EQ(privada_->faceamigpriv(), nullptr);
  // A dialog closed by the server is not answered as if the player had declined.
  EXPECT_TRUE(client().extensions_sent("noquiere").empty());
}

TEST_F(Invited, APlayerInAStartedGameKeepsThePreviousInviterAndSeesNoDialog) {
  to_groups();
  invited_by("g-bea");
  // Closes the dialog but leaves Friend() at "g-bea", the value the later invitation must not
  // replace.
  client().deliver(extension_event("fininvita", {}));
  client().deliver({"room_join", {{"room", game_room("Salón 1", 12, "Grupo1",
                                                     {game_user(7, "g-luis", 1, "Luis"), game_user(4, "1184467", 2, "Ana")})}}});
  // Sitting in the room is followed by this update, which sets "started" to true; the same update
  // with false lets invitations in again.
  client().deliver({"room_vars_update", {{"room", game_room("Salón 1", 12, "Grupo1", {}, true)}, {"changed", pr::TextArray{"started"}}}});
  run();
  invited_by("g-carlos");
  EXPECT_EQ(privada_->Friend(), "g-bea");
  EXPECT_EQ(privada_->faceamigpriv(), nullptr);
  // Once the game is over the next invitation counts again.
  client().deliver({"room_vars_update", {{"room", game_room("Salón 1", 12, "Grupo1", {}, false)}, {"changed", pr::TextArray{"started"}}}});
  run();
  invited_by("g-carlos");
  EXPECT_EQ(privada_->Friend(), "g-carlos");
  EXPECT_NE(privada_->faceamigpriv(), nullptr);
}

TEST_F(Invited, AnInvitationWithoutAnInviterIsLoggedAndIgnored) {
  to_groups();
  const std::size_t logged = log_.size();
  client().deliver(extension_event("amigoaconectar", {}));
  client().deliver(extension_event("amigoaconectar", {{"amo", 5}}));
  client().deliver(extension_event("amigoaconectar", {{"amo", ""}}));
  client().deliver(extension_event("amigoaconectar", {{"amo", std::string(300, 'x')}}));
  run();
  // Four bad events, four log lines: "amo" missing, a number, empty, and 300 characters long.
  EXPECT_EQ(log_.size(), logged + 4);
  EXPECT_EQ(privada_->faceamigpriv(), nullptr);
  EXPECT_EQ(privada_->Friend(), "");
}

}  // namespace
}  // namespace velmora::online::testing
