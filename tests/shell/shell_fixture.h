/*
 * Lets a test run the real start-up components by setting plain members and answering fake
 * services. The callbacks read pantalla, musica and screenX at each call, so a changed member
 * takes effect without rebuilding a component. Service calls and hook calls share one log, which
 * makes their relative order testable, while trace lines and displayed text go to trazas and
 * texto.
 */
#pragma once
// The shell's start-up components wired on scripted fakes, the way the
// document object wires them; every hook writes a line into the shared log.

#include <gtest/gtest.h>

#include "shell/adverts.h"
#include "shell/start_up.h"
#include "tests/support/fake_start_up_services.h"

namespace velmora::shell::testing {

namespace fake = platform::fake;

// The fakes are a base class, so they are constructed before the components below that are handed
// them.
class ShellFixture : public ::testing::Test, protected ::velmora::testing::FakeStartUpServices {
 protected:
  Settings settings;
  unsigned pantalla = 0;
  bool musica = true;
  int screenX = 500;
  int deals = 0;
  std::vector<std::string> trazas;
  std::vector<std::string> texto;

  // Members are built in the order they are declared: fondo has to stand before ciclo and
  // anuncios, and all the parts before arranque.
  BackgroundMusic fondo{sound, [this] { return pantalla; }, [this] { return musica; }};
  LifecycleResponder ciclo{fondo, [this] { log.add("hook paraAplauso"); }};
  Adverts anuncios{ads, settings.ad_units, fondo, anuncios_hooks()};
  AppNotifications notificaciones{notifications, [this] { return ciclo.activa(); },
                                  [this](const std::string& line) { trazas.push_back(line); }};
  StartUp arranque{servicios(),
                   StartUpParts{ciclo, anuncios, notificaciones}, settings,
                   arranque_hooks()};

  AdvertsHooks anuncios_hooks() {
    AdvertsHooks hooks;
    hooks.next_deal = [this] {
      ++deals;
      log.add("hook next_deal");
    };
    hooks.nuevapartidam = [this] { log.add("hook nuevapartidam"); };
    hooks.trace = [this](const std::string& line) { trazas.push_back(line); };
    return hooks;
  }

  StartUpHooks arranque_hooks() {
    StartUpHooks hooks;
    hooks.show_tracking_explanation = [this] { log.add("hook show_tracking_explanation"); };
    hooks.remove_tracking_explanation = [this] { log.add("hook remove_tracking_explanation"); };
    hooks.open_store = [this] { log.add("hook open_store"); };
    hooks.prepare_seats = [this] { log.add("hook prepare_seats"); };
    hooks.screenX = [this] { return screenX; };
    hooks.revokedHandler = [this] { log.add("hook revokedHandler"); };
    hooks.signInHandler = [this](const platform::GoogleUser&) { log.add("hook signInHandler"); };
    hooks.append_text = [this](const std::string& line) { texto.push_back(line); };
    // pantalla becomes 1 before on_menu_built, so if fondo asks for the screen during that call it
    // already gets the menu's.
    hooks.cargapantallauno = [this] {
      log.add("hook cargapantallauno");
      pantalla = 1;
      anuncios.on_menu_built();
    };
    hooks.trace = [this](const std::string& line) { trazas.push_back(line); };
    return hooks;
  }

  int count(const std::string& call) const {
    return static_cast<int>(std::count(log.calls.begin(), log.calls.end(), call));
  }
  // True for exactly one build, so a menu built twice fails as well. A test with several start-ups
  // must clear the log between them.
  bool menu_shown() const { return count("hook cargapantallauno") == 1; }
  // Start-up on a device with adverts whose tracking question was answered
  // and no consent form, up to the main menu.
  void start_to_menu() {
    tracking.set_status(platform::TrackingStatus::authorised);
    arranque.start();
    ads.answer_initialised();
    ads.fake_consent().answer_update();
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(menu_shown());
  }
};

}  // namespace velmora::shell::testing
