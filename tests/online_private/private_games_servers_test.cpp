// Private games through the real escoba-server on loopback, three players
// with the WebSocket client, each the others' recent opponent: an invitation
// declined, one left unanswered (the server ends it), one accepted (both
// players are brought into the inviter's room and the game starts, each
// keeping the other as its opponent), and one to a friend already playing.

#include <gtest/gtest.h>

#include "online/online_lobby.h"
#include "online/online_session.h"
#include "online/private_games.h"
#include "platform/multiplayer/websocket_multiplayer_client.h"
#include "tests/multiplayer/game_servers.h"
#include "tests/support/run_loop_until.h"

namespace velmora::online {
namespace {

// One whole player without the app around it: session, lobby and private games over a single root
// object. The hooks capture this, so the object must stay at its address; the tests hold it by
// unique_ptr.
struct InvitingPlayer {
  InvitingPlayer(platform::RealEventLoop& loop, const platform::Library& library, std::uint16_t port, OnlinePlayer who,
          std::vector<FriendRecord> amigos)
      : sesion(loop, [&loop] { return std::make_unique<platform::WebSocketMultiplayerClient>(loop); },
               platform::MultiplayerAddress{"127.0.0.1", port, false}),
        vestibulo(loop, library, raiz, sesion, {}),
        privada(loop, library, raiz, sesion, ganchos(std::move(amigos))),
        jugador(std::move(who)) {}
  // The friends are captured by value, so each request offers the same list even after a game has
  // added to rivales. This runs while the members are still being built, so it may store this but
  // not touch rivales yet.
  PrivateGameHooks ganchos(std::vector<FriendRecord> amigos) {
    PrivateGameHooks g;
    g.amigos = [amigos] { return amigos; };
    g.anota_rival = [this](const FriendRecord& a) { rivales.push_back(a.id); };
    return g;
  }
  // The outcome panel over the strip, "" while there is none.
  std::string resultado() const {
    auto* p = privada.faceamigospriv();
    // The waiting panel is reported here too, as "facepriv3", so callers wait for a particular
    // name and not just for a non-empty one.
    return p && p->facepriv() ? p->facepriv()->nombre() : "";
  }
  std::vector<std::string> tira() const {
    std::vector<std::string> out;
    if (auto* p = privada.faceamigospriv())
      for (const auto& a : p->avatares()) out.push_back(a->nombre());
    return out;
  }
  // The order matters: the lobby and the private games receive raiz and sesion in their
  // constructors, so those two must be built first and destroyed last.
  platform::DisplayObject raiz;
  OnlineSession sesion;
  OnlineLobby vestibulo;
  PrivateGames privada;
  OnlinePlayer jugador;
  std::vector<std::string> rivales;
};

class PrivateGamesOnServers : public ::testing::Test {
 protected:
  PrivateGamesOnServers() { library_.load_all(); }
  // All the players share loop_, so waiting on one of them also lets the others receive and answer
  // their messages.
  bool until(const std::function<bool()>& done) { return velmora::testing::run_loop_until(loop_, done); }
  // Returns once the player stands on the groups screen with nothing pending. Login has to follow
  // the connection, hence two waits. EXPECT is used because ASSERT cannot appear in a function
  // that returns a value.
  std::unique_ptr<InvitingPlayer> entra(const std::string& id, const std::string& nombre,
                                        std::vector<FriendRecord> amigos) {
    const std::string token = servers_.token(id, nombre);
    auto j = std::make_unique<InvitingPlayer>(loop_, library_, servers_.port(),
                                       OnlinePlayer{id, nombre, "", [token] { return token; }}, std::move(amigos));
    j->vestibulo.cargapantalla2(j->jugador);
    EXPECT_TRUE(until([&] { return j->sesion.connected(); }));
    j->vestibulo.loguea();
    EXPECT_TRUE(until([&] { return j->vestibulo.pantalla() == 6 && !j->vestibulo.esperando(); }));
    return j;
  }
  // Opens the invitation panel and waits for the server's list.
  bool lista(InvitingPlayer& j) {
    // Leaving first matters: a panel from the previous step already has "esperamc" hidden and
    // would satisfy the wait before the new list arrived.
    j.privada.salir();
    j.privada.pideamigos();
    return until([&] { return j.privada.faceamigospriv() && !j.privada.faceamigospriv()->control("esperamc")->visible(); });
  }
  void invita(InvitingPlayer& j, const FriendRecord& a) { j.privada.creaprivada(a); }

  // The limit is handed to the server because the unanswered invitation below is ended by the
  // server, not by either player.
  velmora::testing::GameServers servers_{{"--invitation-limit", "3000"}};
  platform::Library library_{VELMORA_TEST_ASSETS};
  platform::RealEventLoop loop_;
  const FriendRecord ana_{"3001", "Ana", ""}, bea_{"3002", "Bea", ""}, carla_{"3003", "Carla", ""};
};

TEST_F(PrivateGamesOnServers, DeclinedUnansweredAcceptedAndPlaying) {
  ASSERT_TRUE(servers_.ready()) << servers_.error();
  // "3999" never logs in, so its absence from Ana's strip shows that the server filters the list.
  auto ana = entra("3001", "Ana", {bea_, carla_, {"3999", "Nadie", ""}});
  auto bea = entra("3002", "Bea", {ana_, carla_});
  auto carla = entra("3003", "Carla", {ana_, bea_});

  // Only the friends online are offered.
  ASSERT_TRUE(lista(*ana));
  EXPECT_EQ(ana->tira(), (std::vector<std::string>{"Bea", "Carla"}));

  invita(*ana, carla_);
  ASSERT_TRUE(until([&] { return carla->privada.faceamigpriv() != nullptr; }));
  // On the invited side Friend() holds the inviter's id.
  EXPECT_EQ(carla->privada.Friend(), "3001");
  EXPECT_EQ(carla->privada.faceamigpriv()->avatar().nombre(), "Ana");
  carla->privada.rechazar_fn();
  ASSERT_TRUE(until([&] { return ana->resultado() == "facepriv4"; }));

  ASSERT_TRUE(lista(*ana));
  invita(*ana, carla_);
  // Carla does nothing this time. The server's limit ends the invitation for both: Ana gets the
  // unanswered outcome and Carla's dialog closes. Each has her own connection, so each end is
  // waited for separately.
  ASSERT_TRUE(until([&] { return ana->resultado() == "facepriv5"; }));
  EXPECT_TRUE(until([&] { return carla->privada.faceamigpriv() == nullptr; }));  // "fininvita"

  ASSERT_TRUE(lista(*ana));
  invita(*ana, bea_);
  ASSERT_TRUE(until([&] { return bea->privada.faceamigpriv() != nullptr; }));
  bea->privada.aceptar_fn();
  // An opponent is noted when the game starts, so one entry on each side shows that both got
  // there. It also shows that Carla's two failed invitations left no entry with Ana.
  ASSERT_TRUE(until([&] { return ana->rivales.size() == 1 && bea->rivales.size() == 1; }));
  EXPECT_EQ(ana->rivales[0], "3002");
  EXPECT_EQ(bea->rivales[0], "3001");
  EXPECT_EQ(ana->privada.faceamigospriv(), nullptr);
  EXPECT_FALSE(ana->privada.faceamigpriv3());

  // Both friends are now at a started game.
  ASSERT_TRUE(lista(*carla));
  // Friends at a game still count as online: they stay in the strip and only carry the mark.
  EXPECT_EQ(carla->tira(), (std::vector<std::string>{"Ana", "Bea"}));
  for (const auto& a : carla->privada.faceamigospriv()->avatares())
    EXPECT_TRUE(a->object()->find("jugando")->visible()) << a->nombre();
  // The mark does not stop the invitation from being sent; the refusal comes back as "facepriv2",
  // and Ana sees no dialog during her game.
  invita(*carla, ana_);
  ASSERT_TRUE(until([&] { return carla->resultado() == "facepriv2"; }));
  EXPECT_EQ(ana->privada.faceamigpriv(), nullptr);
}

}  // namespace
}  // namespace velmora::online
