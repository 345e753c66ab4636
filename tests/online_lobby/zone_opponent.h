#pragma once
// A second player on the real zone, with no screen: it logs in, stands in
// the lobby, sits in a room when told, and signals its progress ("estado")
// the way a device does, but never moves: when its time runs out the zone
// plays for it. Enough to take the app's player through whole games.
#include <memory>
#include <string>

#include "platform/multiplayer/multiplayer_client.h"
#include "tests/support/zone_in_process.h"

namespace velmora::online::testing {

class ZoneOpponent {
 public:
  ZoneOpponent(velmora::testing::ZoneInProcess& zone, std::string id, std::string nombre)
      : id_(std::move(id)), nombre_(std::move(nombre)), client_(zone.factory()()) {
    platform::MultiplayerHandlers h;
    h.on_connection = [this](bool ok) {
      if (ok) client_->login("escoba", id_, "token-of-" + id_);
    };
    h.on_login = [this](const protocol::Object&) {
      client_->set_user_variables({{"grupo", 0}});
      client_->join_room("The Lobby");
      client_->set_user_variables({{"nombre", nombre_}, {"photo", ""}});
    };
    h.on_extension_response = [this](const std::string& cmd, const protocol::Object&, std::optional<std::int64_t>) {
      answer(cmd);
    };
    client_->set_handlers(std::move(h));
    client_->connect({});
  }

  // Enters group `g` as the room list does, and writes in its chat.
  void enter_group(int g) {
    client_->set_user_variables({{"grupo", g}});
    client_->send_extension("inGroup", {{"inGroup", std::to_string(g)}});
  }
  void say(const std::string& text) { client_->send_extension("chatinGroup", {{"chatinGroup", text}}); }
  // Joins the game room and says it is ready, as the app does.
  void sit(const std::string& room) {
    client_->join_room(room);
    client_->send_extension("ready", {{"okready", "ok"}});
  }

 private:
  void answer(const std::string& cmd) {
    if (cmd == "ready" || cmd == "ready1" || cmd == "ready2") estado(2);
    else if (cmd == "echacarta") estado(6);
    else if (cmd == "echacartarenuncio") estado(10);
    else if (cmd == "muestracuadro") estado(8);
  }
  void estado(int value) { client_->set_user_variables({{"estado", value}}); }

  std::string id_, nombre_;
  std::unique_ptr<platform::MultiplayerClient> client_;
};

}  // namespace velmora::online::testing
