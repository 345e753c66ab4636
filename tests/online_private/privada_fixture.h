#pragma once
// Private games on the headless stage: the lobby against its scripted server
// (tests/online_lobby), with the private games on top, a list of recent
// opponents held by the test, and the sounds and photo requests recorded.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "online/private_games.h"
#include "tests/online_lobby/lobby_fixture.h"

namespace velmora::online::testing {

inline pr::Object game_user(std::int64_t id, const std::string& name, int player_id, const std::string& nombre,
                            const std::string& photo = "") {
  return {{"id", id}, {"name", name}, {"player_id", player_id},
          {"vars", pr::Object{{"nombre", nombre}, {"photo", photo}}}};
}

inline pr::Object game_room(const std::string& name, std::int64_t id, const std::string& group, pr::ObjectArray users,
                            bool started = false) {
  return {{"id", id}, {"name", name}, {"group", group}, {"max_users", 2}, {"users", std::move(users)},
          {"vars", pr::Object{{"started", started}}}};
}

inline pr::Object listing(pr::TextArray ids, pr::BoolArray jugando) {
  return {{"amigos", std::move(ids)}, {"jugando", std::move(jugando)}};
}

class PrivadaFixture : public LobbyFixture {
 protected:
  PrivadaFixture() {
    PrivateGameHooks g;
    g.amigos = [this] { return amigos_; };
    g.anota_rival = [this](const FriendRecord& a) { rivales_.push_back(a); };
    g.musica = [this] { return musica_; };
    g.sonidos.play = [this](std::string_view n, double) { sonidos_.push_back("play " + std::string(n)); };
    g.sonidos.stop = [this](std::string_view n) { sonidos_.push_back("stop " + std::string(n)); };
    g.grupo = [this] { return vestibulo_->grupo(); };
    g.carga_foto = [this](const std::string& url, std::function<void(platform::DisplayObject::Ptr)> llega) {
      photos_.emplace_back(url, std::move(llega));
    };
    privada_ = std::make_unique<PrivateGames>(h_.loop, library_, *raiz_, *session_, std::move(g));
  }
  ~PrivadaFixture() override {
    privada_.reset();
    h_.loop.run_ready();
  }

  // The groups screen with the private games' button, as the app wires it.
  void to_groups_with_button() {
    to_groups();
    privada_->pantalla(vestibulo_->pantalla());
    ASSERT_NE(privada_->boton(), nullptr);
  }
  // The invitation panel with the server's list answered.
  void open_panel(pr::Object answer) {
    to_groups_with_button();
    ASSERT_TRUE(tap(privada_->boton()));
    client().deliver(extension_event("amigosprivada", std::move(answer)));
    run();
    ASSERT_NE(privada_->faceamigospriv(), nullptr);
  }
  // Taps the i-th friend of the strip (from 0) as a finger would.
  bool tap_friend(std::size_t i) {
    auto* panel = privada_->faceamigospriv();
    if (!panel || i >= panel->avatares().size()) return false;
    return tap(panel->avatares()[i]->object()->parent()->parent());
  }
  bool shown_in(platform::DisplayObject* where, std::string_view name) const {
    auto* p = where ? where->find(name) : nullptr;
    return p && p->visible() && p->stage();
  }
  platform::DisplayObject* panel() const {
    return privada_->faceamigospriv() ? privada_->faceamigospriv()->object().get() : nullptr;
  }
  std::vector<std::string> names_in_strip() const {
    std::vector<std::string> out;
    if (auto* p = privada_->faceamigospriv())
      for (const auto& a : p->avatares()) out.push_back(a->nombre());
    return out;
  }

  std::vector<FriendRecord> amigos_{{"g-bea", "Bea", "https://example.org/bea.png"}, {"g-carlos", "Carlos", ""},
                             {"g-dora", "Dora", "yo"}};
  std::vector<FriendRecord> rivales_;
  std::vector<std::string> sonidos_;
  bool musica_ = true;
  std::unique_ptr<PrivateGames> privada_;
};

}  // namespace velmora::online::testing
