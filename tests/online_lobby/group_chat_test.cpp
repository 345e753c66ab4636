// The group chat: the input panel, what is sent, the log fed only by what
// the server sends back, one line further per message once full.

#include "lobby_fixture.h"
#include "online/widgets/linea_chat.h"
#include "online/widgets/mensaje_chat.h"

namespace velmora::online::testing {
namespace {

// Starts by turning the scripted echo off, so the log can only fill from the message the test
// delivers itself. That separates sending a line from showing it.
TEST_F(LobbyFixture, AMessageIsSentOnceWrittenAndShownWhenItComesBack) {
  to_room_list(1);
  echo_chat_ = false;
  ASSERT_TRUE(tap("chat_bt"));
  auto* panel = vestibulo_->chat_panel();
  ASSERT_TRUE(panel && panel->parent());
  auto* linea = lineachat(*panel);
  ASSERT_TRUE(linea);
  // The keyboard's target is compared with the panel's own line, so everything typed below goes
  // there without a tap on the field first.
  EXPECT_EQ(h_.stage.keyboard().current(), linea) << "the line has the keyboard at once";
  ASSERT_TRUE(tap(panel->find("enviar_bt")));  // empty: nothing happens
  EXPECT_TRUE(panel->parent());
  EXPECT_TRUE(linea->focused());
  type("   ");
  press(platform::Key::enter);  // blanks only: nor this
  EXPECT_TRUE(panel->parent());
  EXPECT_TRUE(client().extensions_sent("chatinGroup").empty());
  // The three refused blanks are still in the line. Home puts "¿Jugamos" before them, End and
  // Backspace take one away, and "una?" goes last, which leaves two blanks in the middle.
  press(platform::Key::home);
  type("¿Jugamos");
  press(platform::Key::end);
  press(platform::Key::backspace);
  type("una?");
  EXPECT_EQ(text("txt", panel), "¿Jugamos  una?");
  press(platform::Key::enter);
  EXPECT_FALSE(panel->parent());
  EXPECT_EQ(h_.stage.keyboard().current(), nullptr);
  // The inner blanks travel as typed: a line of blanks is refused, but blanks within a line are
  // not squeezed.
  EXPECT_EQ(client().extensions_sent("chatinGroup"), (std::vector<pr::Object>{{{"chatinGroup", "¿Jugamos  una?"}}}));
  EXPECT_EQ(text("text3"), "");  // not before the server sends it back
  client().deliver(extension_event("chatinGroup", {{"msj", "¿Jugamos  una?"}, {"player", "Ana"}}));
  run();
  EXPECT_EQ(text("text3"), "> Ana dice: ¿Jugamos  una?\n");

  // The raw pointer taken at the first opening is compared again here, so the lobby has to keep
  // one panel and clear its line between uses.
  ASSERT_TRUE(tap("chat_bt"));  // the same panel, emptied
  EXPECT_EQ(vestibulo_->chat_panel(), panel);
  EXPECT_EQ(text("txt", panel), "");
  type("adiós");
  ASSERT_TRUE(tap(panel->find("enviar_bt")));
  ASSERT_TRUE(tap("chat_bt"));
  type("no lo mando");
  press(platform::Key::escape);  // as cerrar_bt
  EXPECT_FALSE(panel->parent());
  ASSERT_TRUE(tap("chat_bt"));
  ASSERT_TRUE(tap(panel->find("cerrar_bt")));
  EXPECT_FALSE(panel->parent());
  // Four openings after the blank attempts would be miscounted if closing also sent: only Enter
  // and enviar_bt add a message, while Escape and cerrar_bt add none.
  EXPECT_EQ(client().extensions_sent("chatinGroup").size(), 2u);
  EXPECT_EQ(pr::get_text(client().extensions_sent("chatinGroup")[1], "chatinGroup"), "adiós");
}

// No line the server would refuse or that would break the log leaves or enters.
TEST_F(LobbyFixture, LinesAreKeptToWhatTheServerAndTheLogTake) {
  to_room_list(1);
  echo_chat_ = false;
  ASSERT_TRUE(tap("chat_bt"));
  // The 250 letters exceed longitudchat, so the line sent must be exactly that many letters long,
  // cut rather than refused.
  type(std::string(250, 'a'));
  press(platform::Key::enter);
  ASSERT_EQ(client().extensions_sent("chatinGroup").size(), 1u);
  EXPECT_EQ(pr::get_text(client().extensions_sent("chatinGroup")[0], "chatinGroup"), std::string(longitudchat, 'a'));
  // The newline and the tab are dropped, not replaced by blanks: a newline kept inside a message
  // would make one message take two lines of the log.
  client().deliver(extension_event("chatinGroup", {{"msj", "uno\ndos\ttres"}, {"player", "Bea"}}));
  // Incoming text is held to the same longitudchat as outgoing text, whatever length arrives.
  client().deliver(extension_event("chatinGroup", {{"msj", std::string(5000, 'b')}, {"player", "Bea"}}));
  run();
  EXPECT_EQ(text("text3"), "> Bea dice: unodostres\n> Bea dice: " + std::string(longitudchat, 'b') + "\n");
}

TEST_F(LobbyFixture, TheLogMovesOneLinePerMessageOnceFull) {
  to_room_list(1);
  // Six messages go in and four lines stay, so m1 and m2 have been pushed out at the top.
  for (int i = 1; i <= 6; ++i)
    client().deliver(extension_event("chatinGroup", {{"msj", "m" + std::to_string(i)}, {"player", "Bea"}}));
  run();
  EXPECT_EQ(text("text3"), "> Bea dice: m3\n> Bea dice: m4\n> Bea dice: m5\n> Bea dice: m6\n");
}

TEST_F(LobbyFixture, ChatAwayFromTheRoomListIsNotShown) {
  to_room_list(1);
  ASSERT_TRUE(tap("volver_bt"));
  client().deliver(extension_event("chatinGroup", {{"msj", "hola"}, {"player", "Bea"}}));
  run();
  // Opening the group again shows a log without "hola": a message that arrives on the groups
  // screen is dropped, not kept for later.
  ASSERT_TRUE(tap("regla1"));
  EXPECT_EQ(text("text3"), "");
}

}  // namespace
}  // namespace velmora::online::testing

namespace velmora::online::testing {
namespace {

// Drags a list taller than its window and checks three things: it follows the pointer vertically,
// it stops at both ends, and it never moves sideways.
TEST_F(LobbyFixture, ThePlayersListIsDraggedUpAndDownWithinItsWindow) {
  pr::TextArray many;
  for (int i = 0; i < 30; ++i) many.push_back("Jugador " + std::to_string(i));
  to_room_list(1, {{"usuariosgrupo", many}});
  auto* lista = part("chatjugadores");
  auto* ventana = part("ventanajugadores");
  ASSERT_TRUE(lista && ventana);
  const auto w = ventana->bounds_in(nullptr);
  ASSERT_TRUE(w);
  // One stroke inside the window: leaving it ends the drag, as lifting the finger does.
  auto stroke = [&](double from, double dx, double dy) {
    // The stroke starts 20 in from the window's left edge and `from` below its top, in the stage
    // coordinates the pointer uses.
    const double x = w->x + 20, y = w->y + from;
    h_.stage.pointer_move({x, y});
    h_.stage.pointer_down({x, y});
    // Twenty small moves stand for a continuous finger: a dy of -100 goes in steps of 5.
    for (int i = 1; i <= 20; ++i) h_.stage.pointer_move({x + dx * i / 20, y + dy * i / 20});
    h_.stage.pointer_up({x + dx, y + dy});
    run();
  };
  auto* t = lista->find_as<platform::TextField>("text1");
  // The lowest y allowed is the window's height of 150 less the height of the text. With 30 lines
  // of 20, for instance, it would be 150 - 600 = -450.
  const double top = 150 - t->num_lines() * t->line_height();
  stroke(140, 30, -100);
  EXPECT_DOUBLE_EQ(lista->y(), -100);
  EXPECT_DOUBLE_EQ(lista->x(), 0);
  for (int i = 0; i < 4; ++i) stroke(140, 0, -100);
  EXPECT_DOUBLE_EQ(lista->y(), top);  // the last line at the window's foot
  // Moving back by exactly 40 shows that the distance dragged beyond the end was not stored up.
  stroke(10, 0, 40);
  EXPECT_DOUBLE_EQ(lista->y(), top + 40);
  for (int i = 0; i < 5; ++i) stroke(10, -30, 100);
  EXPECT_DOUBLE_EQ(lista->y(), 0);
  EXPECT_DOUBLE_EQ(lista->x(), 0);
}

}  // namespace
}  // namespace velmora::online::testing
