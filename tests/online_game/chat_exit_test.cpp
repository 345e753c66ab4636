// The table's own buttons on one device: the in-game chat (own messages
// known by user id), the exit confirmation and the options sheet.
#include <gtest/gtest.h>

#include "online_table_fixture.h"
#include "online/widgets/linea_chat.h"
#include "online/widgets/mensaje_chat.h"
#include "platform/display/clip.h"

namespace velmora::online::testing {
namespace {

using TableButtons = OnlineTableFixture;

// The id, not the name, decides whose message it is, so a test picks the side with it: 11 is this
// device's own user, 22 the other seat.
pr::Object sender(std::int64_t id, const std::string& nombre) {
  return {{"id", pr::Value(id)}, {"vars", pr::Value(pr::Object{{"nombre", pr::Value(nombre)}})}};
}

// Position among the screen's children, -1 when not there.
int index_of(const platform::DisplayObject& root, const platform::DisplayObject* o) {
  // Children are compared by address, so two cards with equal names are still told apart; a higher
  // position lies over a lower one.
  const auto& c = root.children();
  for (std::size_t i = 0; i < c.size(); ++i)
    if (c[i].get() == o) return static_cast<int>(i);
  return -1;
}

std::string field(const platform::DisplayObject& o, const char* name) {
  auto* t = o.find_as<platform::TextField>(name);
  return t ? t->text() : "";
}

TEST_F(TableButtons, PlayersSharingANameSeeEachOthersMessagesButNotTheirOwn) {
  TableDevice& dev = device(11, sala("ANA", "ANA"));
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  // Both seats are called ANA, so a filter by name would also drop the opponent's lines below. The
  // id 11 alone marks this message as own, and no panel is made for it.
  dev.game->muestrachatpr(sender(11, "ANA"), "mio");
  EXPECT_TRUE(dev.game->chatprmt().empty());
  for (const char* text : {"hola", "que tal"})  // through the client and the dispatcher
    dev.client.deliver({"public_message", {{"sender", pr::Value(usuario(22, 2, "ANA"))},
                                           {"text", pr::Value(text)}, {"room", pr::Value(7)}}});
  loop.advance(0);
  ASSERT_EQ(dev.game->chatprmt().size(), 2u);
  EXPECT_EQ(field(*dev.game->chatprmt()[0], "player"), "ANA DICE:");
  EXPECT_EQ(field(*dev.game->chatprmt()[1], "txt"), "que tal");
  ASSERT_TRUE(dev.press(dev.game->chatprmt()[1]->find("cerrar_bt")));  // the newest goes first
  loop.advance(0);
  ASSERT_EQ(dev.game->chatprmt().size(), 1u);
  EXPECT_EQ(field(*dev.game->chatprmt()[0], "txt"), "hola");
}

TEST_F(TableButtons, AMessageStaysOverTheCardsBeingDealt) {
  TableDevice& dev = device(11);
  send("ready", reparto(1, {8, 20, 39}, {7, 13, 24, 35}));
  // 300 is well short of the 6000 that the deal is given in all, so the panel is added while cards
  // are still to come. A card added later would cover it if the panel were not kept on top.
  loop.advance(300);
  dev.game->muestrachatpr(sender(22, "LUIS"), "suerte");
  loop.advance(6000);
  auto& root = dev.game->pantallacincom()->root();
  const auto* panel = dev.game->chatprmt()[0].get();
  const auto* last_card = dev.game->vista()->table().back();
  EXPECT_GT(index_of(root, panel), index_of(root, &last_card->clip()));
}

TEST_F(TableButtons, OnlyAWrittenMessageIsSentToTheRoom) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  auto& keyboard = dev.stage.keyboard();
  ASSERT_TRUE(dev.press(dev.game->chat_bt()));
  ASSERT_NE(dev.game->chat_mc(), nullptr);
  EXPECT_EQ(keyboard.current(), lineachat(*dev.game->chat_mc())) << "typing goes to the line at once";
  ASSERT_TRUE(dev.press(dev.game->chat_mc()->find("enviar_bt")));
  keyboard.text("  ");
  keyboard.key({platform::Key::enter});  // blanks only
  EXPECT_TRUE(dev.client.sent_of("public_message").empty());
  EXPECT_NE(dev.game->chat_mc(), nullptr);
  // Takes out the two blanks, so the text sent is exactly what is typed next and the check does
  // not depend on how blanks at the ends are treated.
  for (int i = 0; i < 2; ++i) keyboard.key({platform::Key::backspace});
  keyboard.text("hola");
  keyboard.key({platform::Key::enter});
  const auto sent = dev.client.sent_of("public_message");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(pr::get_text(sent[0].fields, "text"), "hola");
  EXPECT_EQ(pr::get_int(sent[0].fields, "room"), 7);
  EXPECT_EQ(dev.game->chat_mc(), nullptr);
  EXPECT_EQ(keyboard.current(), nullptr);

  ASSERT_TRUE(dev.press(dev.game->chat_bt()));  // emptied; Esc closes it as cerrar_bt
  EXPECT_EQ(field(*dev.game->chat_mc(), "txt"), "");
  // Typing past the limit is dropped: the line keeps the first longitudchat letters, the same
  // limit a received message is cut to.
  keyboard.text(std::string(300, 'x'));
  EXPECT_EQ(lineachat(*dev.game->chat_mc())->text(), std::string(longitudchat, 'x'));
  keyboard.key({platform::Key::escape});
  EXPECT_EQ(dev.game->chat_mc(), nullptr);
  EXPECT_EQ(dev.client.sent_of("public_message").size(), 1u);
  EXPECT_FALSE(keyboard.key({platform::Key::r})) << "the keys are the table's again";
}

TEST_F(TableButtons, AReceivedMessageIsShownOnItsPanelCutToTheLongestLine) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  std::string largo;
  // 400 times three letters gives 1200 after the short first line. The line break is dropped with
  // nothing in its place, so the text starts "unoya ya", and the cut is counted on that joined
  // text.
  for (int i = 0; i < 400; ++i) largo += "ya ";
  dev.game->muestrachatpr(sender(22, "LUIS"), "uno\n" + largo);
  ASSERT_EQ(dev.game->chatprmt().size(), 1u);
  auto& panel = *dev.game->chatprmt()[0];
  EXPECT_EQ(field(panel, "txt"), ("uno" + largo).substr(0, longitudchat));
  // Its bubble grows to hold all its lines.
  auto* txt = panel.find_as<platform::TextField>("txt");
  ASSERT_GT(txt->num_lines(), 2);
  // Both boxes are measured in the panel's own coordinates, which makes their lower edges, y plus
  // height, comparable.
  const auto texto = txt->bounds_in(&panel), fondo = panel.find("fondo")->bounds_in(&panel);
  EXPECT_LT(texto->y + texto->height, fondo->y + fondo->height);
}

TEST_F(TableButtons, LeavingThroughTheDialogGoesToTheLobbyAndKeepsTheConnection) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  ASSERT_TRUE(dev.press(&dev.game->pantallacincom()->homebt()));
  ASSERT_NE(dev.game->cuadrosalir(), nullptr);
  ASSERT_TRUE(dev.press(dev.game->cuadrosalir()->find("nobt")));
  loop.advance(0);
  EXPECT_EQ(dev.game->cuadrosalir(), nullptr);
  EXPECT_FALSE(dev.game->partidamultifinalizada());
  dev.press(&dev.game->pantallacincom()->homebt());
  ASSERT_TRUE(dev.press(dev.game->cuadrosalir()->find("sibt")));
  EXPECT_TRUE(dev.game->partidamultifinalizada());
  EXPECT_EQ(dev.game->pantallacincom()->ganador_tx(), "SALIENDO...");
  EXPECT_EQ(dev.client.sent_of("join_room").size(), 1u);
  // The lobby is reached by changing rooms, not by logging out: one join_room and this notice go
  // out, and the connection stays up. at(0) throws when no notice was sent, so the test fails
  // instead of reading past the end.
  EXPECT_EQ(pr::get_text(dev.sent("outGroup").at(0), "outGroup"), "1");
  EXPECT_TRUE(dev.client.sent_of("logout").empty());
  EXPECT_TRUE(dev.client.connected());
  dev.client.deliver({"room_join", {{"room", pr::Value(pr::Object{{"id", pr::Value(1)}, {"name", pr::Value("The Lobby")},
                                                                  {"users", pr::Value(pr::ObjectArray{})}})}}});
  loop.advance(0);
  EXPECT_FALSE(dev.game->en_mesa());  // the lobby's join takes the table down
}

TEST_F(TableButtons, ALostConnectionLeavesTheTableStill) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  send("avisoordenador");
  // 8 and 7 make 15, so this is a valid capture; left to finish, it would set estado 6.
  send("echacarta", ints("cartasselecc", {8, 7}));  // a capture on its way to the pile
  send("avisoordenador");
  ASSERT_TRUE(dev.game->aviso());
  dev.client.lose_connection();
  loop.advance(0);
  EXPECT_TRUE(dev.game->en_mesa());
  EXPECT_FALSE(dev.game->aviso());
  EXPECT_TRUE(dev.game->timers().idle());
  loop.advance(20000);
  // The 2 comes from the deal in start(). Had the capture gone on after the loss, its 6 would have
  // followed in the time just let pass.
  EXPECT_EQ(dev.estados, std::vector<int>{2});
}

TEST_F(TableButtons, LeavingWithoutAConnectionOpensTheMenu) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  // Without a connection no lobby can answer, so the yes below has to take the table down by
  // itself. The loop runs first so that the table learns of the loss.
  dev.client.disconnect();
  loop.advance(0);
  dev.game->salirm1();
  dev.press(dev.game->cuadrosalir()->find("sibt"));
  loop.advance(0);
  EXPECT_FALSE(dev.game->en_mesa());
  EXPECT_EQ(dev.menus, 1);
}

TEST_F(TableButtons, ADeckChosenInTheOptionsRepaintsTheOwnCardsAtOnce) {
  TableDevice& dev = device(11);
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  ASSERT_TRUE(dev.press(&dev.game->pantallacincom()->confbt()));
  ASSERT_NE(dev.game->opciones(), nullptr);
  auto& sheet = dev.game->opciones()->object();
  EXPECT_FALSE(sheet.find("puntuacion")->find("puntos")->visible());
  ASSERT_TRUE(dev.press(sheet.find("baraja1")));
  ASSERT_TRUE(dev.press(sheet.find("comienza")));
  loop.advance(0);
  EXPECT_EQ(dev.game->opciones(), nullptr);
  EXPECT_EQ(dev.settings.tipobar, 0);
  // In this deck a picture has the number of its card: 8 is the first own card, 7 the first on the
  // table. No new deal was sent, so these are the same cards repainted.
  EXPECT_EQ(dev.game->vista()->hand(1)[0]->picture(), 8);
  EXPECT_EQ(dev.game->vista()->table()[0]->picture(), 7);
}

// Shown as chosen: the picture of a two-state clip, else its "on" part.
bool marcado(platform::DisplayObject& o) {
  // Only a clip with at least two frames is read by its frame, where 2 is the chosen look.
  // Anything else is read by its "on" child, and a control without one counts as not chosen.
  if (auto* clip = dynamic_cast<platform::Clip*>(&o); clip && clip->total_frames() >= 2)
    return clip->current_frame() == 2;
  auto* on = o.find("on");
  return on && on->visible();
}

// Whatever is changed on the sheet, two seats stay chosen and no strength is.
TEST_F(TableButtons, TheOnlineSheetKeepsTwoSeatsAndNoStrengthAfterEveryChange) {
  TableDevice& dev = device(11);
  // The stored choice disagrees with the two seats, so a sheet that simply showed it would fail.
  dev.settings.ajustes.numjugadores = 4;  // left over from a single-player game
  start(1, {8, 20, 39}, {7, 13, 24, 35});
  ASSERT_TRUE(dev.press(&dev.game->pantallacincom()->confbt()));
  auto& sheet = dev.game->opciones()->object();
  // The empty first entry presses nothing, so the sheet is also checked as it opens. The presses
  // add up on one sheet, and each check sees what the earlier ones left.
  for (const char* control : {"", "baraja1", "baraja3", "soundbt", "baraja2"}) {
    if (*control) {
      ASSERT_TRUE(dev.press(sheet.find(control))) << control;
    }
    loop.advance(0);
    EXPECT_TRUE(marcado(*sheet.find("njug1"))) << control;
    for (const char* off : {"njug2", "facilbt", "dificilbt"}) EXPECT_FALSE(marcado(*sheet.find(off))) << control << off;
  }
}

}  // namespace
}  // namespace velmora::online::testing
