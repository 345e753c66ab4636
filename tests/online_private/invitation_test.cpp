// An invitation from the strip: the waiting panel with its 20-second
// countdown, and each way it ends for the inviter: declined, unanswered,
// the friend already playing, or accepted (the server brings the inviter
// into the private room and the game starts).

#include "privada_fixture.h"

namespace velmora::online::testing {
namespace {

class Invitation : public PrivadaFixture {
 protected:
  // Bea invited from the strip.
  void invite_bea() {
    open_panel(listing({"g-carlos", "g-bea"}, {false, false}));
    ASSERT_TRUE(tap_friend(1));
  }
  std::string countdown() const {
    auto* f = privada_->faceamigospriv() ? privada_->faceamigospriv()->facepriv() : nullptr;
    return f && f->cuentaatras() ? f->cuentaatras()->texto() : "<none>";
  }
  bool counting() const {
    auto* f = privada_->faceamigospriv() ? privada_->faceamigospriv()->facepriv() : nullptr;
    return f && f->cuentaatras() && f->cuentaatras()->object().stage();
  }
};

TEST_F(Invitation, ATappedFriendIsInvitedAndTheWaitingPanelCountsDown) {
  invite_bea();
  ASSERT_EQ(client().extensions_sent("amigoaconectar").size(), 1u);
  EXPECT_EQ(client().extensions_sent("amigoaconectar")[0], (pr::Object{{"amigo", "g-bea"}}));
  EXPECT_TRUE(privada_->faceamigpriv3());
  auto* espera = privada_->faceamigospriv()->facepriv();
  ASSERT_NE(espera, nullptr);
  EXPECT_EQ(espera->nombre(), "facepriv3");
  EXPECT_EQ(espera->avatar().nombre(), "Bea");
  EXPECT_FALSE(espera->avatar().object()->find("jugando")->visible());
  EXPECT_FALSE(shown_in(panel(), "continuabt"));
  EXPECT_EQ(countdown(), "20");
  // The strip under the waiting panel takes no second invitation.
  EXPECT_FALSE(tap_friend(0));
  privada_->creaprivada(amigos_[1]);
  EXPECT_EQ(client().extensions_sent("amigoaconectar").size(), 1u);

  h_.loop.advance(14'000);
  EXPECT_EQ(countdown(), "6");
  EXPECT_TRUE(sonidos_.empty());
  h_.loop.advance(1'000);
  EXPECT_EQ(countdown(), "5");  // ticking from 5, sound on
  EXPECT_EQ(sonidos_, (std::vector<std::string>{"play crono"}));
}

struct AnswerCase {
  const char* cmd;
  const char* panel;
};

TEST_F(Invitation, EachAnswerReplacesTheWaitingPanelWithItsOutcome) {
  const AnswerCase cases[] = {
      {"noquiere", "facepriv4"},         // declined
      {"fintuinvita", "facepriv5"},      // no answer in time
      {"amigoanoconectar", "facepriv2"}, // already playing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cmd);
    invite_bea();
    h_.loop.advance(16'000);  // the tick is sounding
    client().deliver(extension_event(c.cmd, {}));
    run();
    ASSERT_NE(privada_->faceamigospriv(), nullptr);
    auto* f = privada_->faceamigospriv()->facepriv();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->nombre(), c.panel);
    EXPECT_EQ(f->avatar().nombre(), "Bea");
    EXPECT_EQ(f->cuentaatras(), nullptr);
    EXPECT_EQ(h_.stage.find("facepriv3"), nullptr);
    EXPECT_FALSE(privada_->faceamigpriv3());
    EXPECT_TRUE(shown_in(panel(), "continuabt"));
    EXPECT_EQ(sonidos_.back(), "stop crono");
    // A second answer changes nothing.
    client().deliver(extension_event("fintuinvita", {}));
    run();
    EXPECT_EQ(privada_->faceamigospriv()->facepriv()->nombre(), c.panel);
    ASSERT_TRUE(tap(panel()->find("continuabt")));
    EXPECT_EQ(privada_->faceamigospriv(), nullptr);
    vestibulo_->volverm3();  // a fresh connection for the next case
    run();
  }
}

TEST_F(Invitation, AnswersWithoutAnOpenPanelAreIgnored) {
  to_groups_with_button();
  for (const char* cmd : {"noquiere", "fintuinvita", "amigoanoconectar", "fininvita"})
    client().deliver(extension_event(cmd, {}));
  run();
  EXPECT_EQ(privada_->faceamigospriv(), nullptr);
  EXPECT_EQ(privada_->faceamigpriv(), nullptr);
  // An open panel with nothing waiting ignores them too.
  open_panel(listing({"g-bea"}, {false}));
  client().deliver(extension_event("noquiere", {}));
  run();
  EXPECT_EQ(privada_->faceamigospriv()->facepriv(), nullptr);
  EXPECT_TRUE(shown_in(panel(), "continuabt"));
}

TEST_F(Invitation, AcceptedTheGameStartsInTheInvitersRoomAndTheOpponentIsKept) {
  invite_bea();
  h_.loop.advance(3'000);
  // The server brings the inviter into its own room; the friend comes in.
  client().deliver({"room_join", {{"room", game_room("1184467", 40, "Grupo3", {game_user(4, "1184467", 1, "Ana")})}}});
  client().deliver({"user_enter_room", {{"room", 40}, {"user", game_user(9, "g-bea", 2, "Bea", "https://example.org/b.png")}}});
  run();
  EXPECT_EQ(game_rooms_, (std::vector<std::string>{"1184467"}));
  EXPECT_EQ(privada_->faceamigospriv(), nullptr);
  EXPECT_EQ(panel(), nullptr);
  EXPECT_EQ(h_.stage.find("facefriends2"), nullptr);
  EXPECT_FALSE(privada_->faceamigpriv3());
  client().deliver(extension_event("ready", {{"turno", 1}, {"cartas", pr::IntArray{1, 2, 3}},
                                             {"cartaspuestas", pr::IntArray{4, 5, 6, 7}}}));
  run();
  ASSERT_EQ(rivales_.size(), 1u);
  EXPECT_EQ(rivales_[0].id, "g-bea");
  EXPECT_EQ(rivales_[0].first_name, "Bea");
  EXPECT_EQ(rivales_[0].picture_url, "https://example.org/b.png");
}

TEST_F(Invitation, APublicGameKeepsItsOpponentTooButNotOneWhoLeftBeforeTheStart) {
  to_groups_with_button();
  client().deliver({"room_join", {{"room", game_room("Salón 1", 12, "Grupo1",
                                                     {game_user(7, "g-luis", 1, "Luis"), game_user(4, "1184467", 2, "Ana")})}}});
  client().deliver({"user_exit_room", {{"room", 12}, {"user", 7}}});
  client().deliver({"user_enter_room", {{"room", 12}, {"user", game_user(8, "g-mar", 1, "Mar", "")}}});
  client().deliver({"user_enter_room", {{"room", 99}, {"user", game_user(5, "g-otro", 1, "Otro")}}});  // another room
  client().deliver(extension_event("ready", {}));
  run();
  ASSERT_EQ(rivales_.size(), 1u);
  EXPECT_EQ(rivales_[0].id, "g-mar");
  EXPECT_EQ(rivales_[0].first_name, "Mar");
}

TEST_F(Invitation, TheEndOfTheConnectionClosesThePanel) {
  invite_bea();
  client().lose_connection();
  run();
  EXPECT_EQ(privada_->faceamigospriv(), nullptr);
  EXPECT_EQ(h_.stage.find("facefriends2"), nullptr);
  EXPECT_FALSE(privada_->faceamigpriv3());
}

}  // namespace
}  // namespace velmora::online::testing
