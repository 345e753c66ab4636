// Esc on the online screens presses their own close and back controls:
// the chat panel closes, the room list goes back to the groups, the groups
// disconnect (and the connection screen connects again), the connection
// screen leaves for the menu.

#include "lobby_fixture.h"
#include "shell/back_key.h"

namespace velmora::online::testing {
namespace {

TEST_F(LobbyFixture, EscapeWalksBackOutOfTheLobby) {
  to_room_list(1);
  ASSERT_TRUE(tap("chat_bt"));
  auto esc = [&] {
    const bool pressed = shell::press_back_control(h_.stage);
    run();
    return pressed;
  };
  ASSERT_TRUE(esc());
  EXPECT_FALSE(vestibulo_->chat_panel()->parent());
  EXPECT_EQ(vestibulo_->pantalla(), 7u);
  ASSERT_TRUE(esc());
  EXPECT_EQ(vestibulo_->pantalla(), 6u);
  ASSERT_TRUE(esc());
  EXPECT_EQ(vestibulo_->pantalla(), 5u);
  EXPECT_EQ(clients_.size(), 2u);
  ASSERT_TRUE(esc());
  EXPECT_EQ(vestibulo_->pantalla(), 0u);
  EXPECT_EQ(menu_, 1);
}

}  // namespace
}  // namespace velmora::online::testing
