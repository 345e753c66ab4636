// Groups and rooms: entering a group, the room entries and their updates,
// a tap on an entry joining its room, a refused join, going back.

#include "lobby_fixture.h"

namespace velmora::online::testing {
namespace {

// The button's number is not the group's: regla3 opens group 2. That 2 then goes out in three
// forms, the integer 2 in the user variable, "Grupo2" in the room request and the text "2" in
// inGroup, and a mix-up between them fails here.
TEST_F(LobbyFixture, EnteringAGroupListsItsRoomsAndAsksForTheirPlayers) {
  to_groups();
  ASSERT_TRUE(tap("regla3"));
  EXPECT_EQ(vestibulo_->pantalla(), 7u);
  EXPECT_EQ(vestibulo_->grupo(), 2u);
  EXPECT_EQ(pr::get_object(client().sent_of("set_user_vars").back().fields, "vars"), (pr::Object{{"grupo", 2}}));
  EXPECT_EQ(pr::get_text(client().sent_of("room_list").back().fields, "group"), "Grupo2");
  ASSERT_EQ(client().extensions_sent("inGroup").size(), 1u);
  EXPECT_EQ(client().extensions_sent("inGroup")[0], (pr::Object{{"inGroup", "2"}}));
  EXPECT_EQ(text("titulo"), "GRUPO 2");
  ASSERT_EQ(vestibulo_->salas().size(), 3u);
  EXPECT_EQ(vestibulo_->salas()[2]->texto("roomname"), "Sala 3");
  EXPECT_TRUE(vestibulo_->esperando());  // until the group's listing
}

TEST_F(LobbyFixture, RoomUpdatesShowSeatsStartedGamesAndThePlayersOfTheGroup) {
  // The room keys count from 0 and point at the entry with that index, so room0 fills salas[0].
  // The first argument of room_array is the room's group: room2 carries group 2 while group 1 is
  // open, so its player and started game must leave salas[2] at "0 / 2".
  to_room_list(1, {{"room0", room_array(1, {"Ana", "Bea"}, true)},
                   {"room1", room_array(1, {"Carlos"}, false)},
                   {"room2", room_array(2, {"Otro"}, true)},  // another group's: left alone
                   {"usuariosgrupo", pr::TextArray{"Ana", "Bea", "Carlos"}}});
  // Read again after the second update below, so the entries have to change in place.
  const auto& salas = vestibulo_->salas();
  EXPECT_FALSE(vestibulo_->esperando());
  EXPECT_EQ(salas[0]->texto("started"), "PARTIDA EMPEZADA");
  EXPECT_EQ(salas[0]->texto("numuser"), "2 / 2");
  ASSERT_EQ(salas[0]->avatares().size(), 2u);
  EXPECT_EQ(salas[0]->avatares()[1]->nombre(), "Bea");
  // The playing mark sits on the avatar but follows the room's started flag: shown for Ana in
  // room0, hidden for Carlos in room1.
  auto jugando = [](const table::Avatar& a) { return a.object()->find("jugando")->visible(); };
  EXPECT_TRUE(jugando(*salas[0]->avatares()[0]));
  EXPECT_FALSE(jugando(*salas[1]->avatares()[0]));
  EXPECT_EQ(salas[1]->texto("numuser"), "1 / 2");
  EXPECT_EQ(salas[2]->texto("numuser"), "0 / 2");
  EXPECT_TRUE(salas[2]->avatares().empty());
  EXPECT_EQ(text("text1"), "> Ana\n> Bea\n> Carlos\n");

  // The next update: the game is over and one player left.
  client().deliver(extension_event("datos", {{"room0", room_array(1, {"Ana"}, false)},
                                             {"usuariosgrupo", pr::TextArray{"Ana"}}}));
  run();
  // An update replaces what a room showed before: with the flag now false the started text is
  // emptied, and Bea's avatar goes because her name is no longer listed.
  EXPECT_EQ(salas[0]->texto("started"), "");
  EXPECT_EQ(salas[0]->avatares().size(), 1u);
  EXPECT_EQ(salas[1]->texto("numuser"), "1 / 2");  // not in this update
}

TEST_F(LobbyFixture, AMalformedListingIsLoggedAndChangesNothing) {
  // A good listing comes first so that there is a state to keep. Its "1 / 2" tells the outcomes
  // apart: applying the first bad message would give "2 / 2", the second "0 / 2".
  to_room_list(1, {{"room0", room_array(1, {"Ana"}, false)}, {"usuariosgrupo", pr::TextArray{"Ana"}}});
  pr::ValueArray bad = room_array(1, {"Bea", "Carlos"}, true);
  bad[2] = pr::Value(std::int64_t{7});  // names that are not texts
  client().deliver(extension_event("datos", {{"room0", bad}, {"usuariosgrupo", pr::TextArray{"Ana"}}}));
  client().deliver(extension_event("datos", {{"room0", room_array(1, {}, true)}}));  // no usuariosgrupo
  client().deliver(extension_event("no_such_command", {}));
  run();
  EXPECT_EQ(vestibulo_->salas()[0]->texto("numuser"), "1 / 2");
  // One line for each of the two broken "datos" messages; the unknown command is dropped without
  // one.
  EXPECT_EQ(log_.size(), 2u);
}

TEST_F(LobbyFixture, AShortTapOnAnEntryJoinsItsRoom) {
  to_room_list(2);
  auto* list = vestibulo_->lista();
  ASSERT_NE(list, nullptr);
  auto& third = *list->live().at(2);
  const auto b = third.bounds_in(nullptr);
  ASSERT_TRUE(b);
  h_.stage.touch(b->x + 40, b->y + b->height / 2);
  run();
  const auto joins = client().sent_of("join_room");
  // The label and the room's name differ: the third entry of group 2 reads "Sala 3" but asks for
  // "Salón 103".
  ASSERT_EQ(pr::get_text(joins.back().fields, "room"), "Salón 103");
  EXPECT_TRUE(vestibulo_->esperando());
  client().deliver({"room_join_error", {{"code", "room_full"}, {"reason", "the room is full"}}});
  run();
  // A refusal ends the wait and stays on screen 7, where the list is still at hand for another
  // choice.
  EXPECT_FALSE(vestibulo_->esperando());
  EXPECT_EQ(vestibulo_->pantalla(), 7u);

  // No second tap is made: the join message by itself gets the room handed to the game. Comparing
  // whole lists also proves that ready went out once and that the refused attempt opened no game.
  client().deliver({"room_join", {{"room", room("Salón 103", 9)}}});
  run();
  EXPECT_EQ(client().extensions_sent("ready"), (std::vector<pr::Object>{{{"okready", "ok"}}}));
  EXPECT_EQ(game_rooms_, std::vector<std::string>{"Salón 103"});
}

TEST_F(LobbyFixture, GoingBackFromAGroupLeavesIt) {
  to_room_list(2);
  ASSERT_TRUE(tap("volver_bt"));
  EXPECT_EQ(vestibulo_->pantalla(), 6u);
  EXPECT_EQ(client().extensions_sent("outGroup"), (std::vector<pr::Object>{{{"outGroup", "2"}}}));
  // One inLobby from the first arrival on the groups screen and one from this return to it.
  EXPECT_EQ(client().extensions_sent("inLobby").size(), 2u);
  EXPECT_EQ(pr::get_object(client().sent_of("set_user_vars").back().fields, "vars"), (pr::Object{{"grupo", 0}}));
  EXPECT_EQ(text("numuser", part("regla1")), "3 / 100");
  // Back once more: disconnect, and the connection screen connects again at once.
  ASSERT_TRUE(tap("volver_bt"));
  EXPECT_EQ(vestibulo_->pantalla(), 5u);
  // The first client is not reused; connecting again makes a second one.
  EXPECT_EQ(clients_.size(), 2u);
  EXPECT_TRUE(client().connected());
}

}  // namespace
}  // namespace velmora::online::testing

namespace velmora::online::testing {
namespace {

TEST_F(LobbyFixture, PhotosOfSeatedPlayersArriveInTheirAvatarsOrNowhere) {
  // Ana's photo address is empty, so two seated players lead to one request. The fixture keeps the
  // request's callback in photos_, which lets the test choose when the photo arrives.
  to_room_list(1, {{"room0", room_array(1, {"Ana", "Bea"}, false, 2, {"", "https://fotos.example/bea.png"})},
                   {"usuariosgrupo", pr::TextArray{"Ana", "Bea"}}});
  ASSERT_EQ(photos_.size(), 1u);
  EXPECT_EQ(photos_[0].first, "https://fotos.example/bea.png");
  auto& bea = *vestibulo_->salas()[0]->avatares()[1];
  auto photo = std::make_shared<platform::DisplayObject>();
  photos_[0].second(photo);
  EXPECT_EQ(photo->parent(), bea.object().get());

  // Carlos takes the place of both players and his photo is asked for, but the next update empties
  // the room before the answer comes. The callback therefore outlives the avatar it was made for
  // and must cope with that.
  client().deliver(extension_event("datos", {{"room0", room_array(1, {"Carlos"}, false, 2, {"https://fotos.example/c.png"})},
                                             {"usuariosgrupo", pr::TextArray{"Carlos"}}}));
  run();
  client().deliver(extension_event("datos", {{"room0", room_array(1, {}, false)}, {"usuariosgrupo", pr::TextArray{}}}));
  run();
  ASSERT_EQ(photos_.size(), 2u);
  photos_[1].second(std::make_shared<platform::DisplayObject>());  // Carlos has gone: nothing to show it in
  EXPECT_TRUE(vestibulo_->salas()[0]->avatares().empty());
}

}  // namespace
}  // namespace velmora::online::testing
