#pragma once
// The whole app on the headless stage against the game server's real zone
// in the same process (no sockets), signed in with Google as Ana, with
// short turn limits so that whole games pass quickly on the virtual clock.
// A second player, when a test wants one, has no screen (zone_opponent.h).
// Requests to the score server wait until a test answers them.
#include <optional>
#include <string>

#include "online/salon.h"
#include "platform/http/scripted_http_client.h"
#include "shell/back_key.h"
#include "tests/menu/app_fixture.h"
#include "tests/online_lobby/zone_opponent.h"
#include "tests/support/tap_reaches.h"
#include "tests/support/zone_in_process.h"

namespace velmora::shell::testing {

namespace vt = ::velmora::testing;

inline server::game::ZoneSettings quick_zone() {
  auto s = vt::ZoneInProcess::small_zone();
  s.turn_warning = 200;
  s.turn_limit = 400;
  s.substitute_after = 200;
  return s;
}

class AppOnZone : public AppFixture {
 protected:
  AppOnZone() : zone(h.loop, quick_zone()) {}
  ~AppOnZone() override {
    app.reset();
    h.loop.run_ready();
  }

  void SetUp() override {
    http = &red;
    arranca();
    app->app_platform().multiplayer = zone.factory();
    app->identidad.conectadoGoogle = true;
    app->identidad.myidGoogle = "g-ana";
    app->identidad.myname = "Ana";
    app->identidad.myemail = "ana@example.com";
  }

  void run(int ms = 40) { h.loop.advance(ms); }
  bool tap(platform::DisplayObject* o) {
    if (!vt::tap_if_reachable(h.stage, o)) return false;
    run();
    return true;
  }
  bool tap(const std::string& name) { return tap(h.stage.find(name)); }
  bool reachable(const std::string& name) { return vt::reachable(h.stage, h.stage.find(name)); }
  online::OnlineLobby& lobby() { return *app->online.vestibulo; }

  // From the menu to the room list of group 1, logged in on the zone.
  void to_room_list() {
    ASSERT_TRUE(tap("jugar_multi"));
    ASSERT_TRUE(tap("comienza"));
    run();
    ASSERT_TRUE(tap("login_bt"));
    ASSERT_EQ(app->pantallas.pantalla, 6u);
    ASSERT_TRUE(tap("regla1"));
    ASSERT_EQ(app->pantallas.pantalla, 7u);
    ASSERT_NE(lobby().lista(), nullptr);
  }
  // A finger on the room entry `index` of the list, as a player sits down;
  // `answered`: and the zone's answers are in.
  void sit(std::size_t index, bool answered = true) {
    auto* lista = lobby().lista();
    ASSERT_NE(lista, nullptr);
    ASSERT_TRUE(lista->live().count(index));
    const auto p = vt::middle_of(*lista->live().at(index));
    ASSERT_TRUE(p);
    ASSERT_TRUE(vt::tap_at_reaches(h.stage, *p, *lista->object()));
    h.stage.touch(p->x, p->y);
    if (answered) run();
  }
  // Ana's requests of one type (and extension cmd or room) that reached the zone.
  int sent(std::string_view type, std::string_view what = "") const {
    int n = 0;
    for (const auto& m : zone.requests_of("g-ana")) {
      if (m.type != type) continue;
      if (what.empty() || protocol::get_text(m.fields, "cmd") == what || protocol::get_text(m.fields, "room") == what)
        ++n;
    }
    return n;
  }

  // Every request to the score server and the probe still waiting fails.
  void network_down() {
    for (bool failed = true; failed;) {
      failed = false;
      for (const auto& r : std::vector<platform::HttpRequest>(red.requests()))
        failed = red.fail(r.url, {7, "Failed to connect"}) || failed;
      run();
    }
  }

  vt::ZoneInProcess zone;
  // The score server and the probe: nothing answers until a test says.
  platform::ScriptedHttpClient red{h.loop};
};

}  // namespace velmora::shell::testing
