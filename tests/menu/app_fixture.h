#pragma once
// The whole app, the document object `velmora`, on the headless stage and
// the virtual clock, with scripted services, a recording sound and the store
// "zovori250" in a temporary data folder of its own. A test can restart the
// app (a new document object on the same folder) and touch controls at their
// stage positions, as a finger would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/display/clip.h"
#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "rules/random_source.h"
#include "shell/pantopc.h"
#include "shell/velmora.h"
#include "tests/support/data_home.h"
#include "tests/support/fake_start_up_services.h"
#include "tests/support/tap_reaches.h"

namespace velmora::shell::testing {

namespace fake = platform::fake;

class AppFixture : public ::testing::Test, protected ::velmora::testing::FakeStartUpServices {
 protected:
  AppFixture() : library(VELMORA_ASSETS) {
    for (const std::string& e : library.load_all()) ADD_FAILURE() << e;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    data = std::filesystem::temp_directory_path() /
           ("velmora-app-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
            std::to_string(std::random_device{}()));
    std::filesystem::create_directories(data);
    ads.supported = false;  // the desktop's answer unless a test says otherwise
  }
  ~AppFixture() override {
    app.reset();
    h.loop.run_ready();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }

  platform::HeadlessStage h;
  platform::Library library;
  std::filesystem::path data;
  escoba::seeded_random azar{7};
  Settings settings;
  std::vector<std::string> trazas;
  std::unique_ptr<velmora> app;
  // The score server's HTTP client; none unless a test sets one before crea().
  platform::HttpClient* http = nullptr;

  platform::EnvironmentLookup env() const { return ::velmora::testing::data_home_at(data.string()); }

  // A new document object, as when the app is launched; not started.
  void crea() {
    app.reset();
    h.loop.run_ready();
    AppPlatform p{h.loop, h.stage, library, sound, azar,
                 servicios(), notifications, settings,
                 [this] {
                   std::string error;
                   accounts::LocalStatistics memoria = accounts::LocalStatistics::open(error, env());
                   EXPECT_EQ(error, "");
                   return memoria;
                 },
                 [this](const std::string& line) { trazas.push_back(line); },
                 accounts::ScoreServices{http, {}, {}}, {}};
    app = std::make_unique<velmora>(std::move(p));
    h.stage.add_child(app->pantallas.raiz);
  }
  // Launch to the main menu on a desktop-like device (no adverts).
  void arranca() {
    crea();
    app->arranca();
    h.loop.advance(20);
    ASSERT_EQ(app->pantallas.pantalla, 1u);
  }
  // Quit and launch again on the same data folder.
  void reinicia() { arranca(); }

  // The object under the finger must be the control (or inside it) for the
  // tap to count: a hidden or covered control is not touched.
  bool toca(const std::string& name) {
    if (!toca_ya(name)) return false;
    h.loop.advance(20);
    return true;
  }
  // The same tap, with nothing else run after it: a second tap of the same
  // batch of input comes before any posted task.
  bool toca_ya(const std::string& name) {
    platform::DisplayObject* o = h.stage.find(name);
    return o && o->visible() && ::velmora::testing::tap_if_reachable(h.stage, o);
  }
  bool visible(const std::string& name) {
    platform::DisplayObject* o = h.stage.find(name);
    if (!o) return false;
    for (platform::DisplayObject* p = o; p; p = p->parent())
      if (!p->visible()) return false;
    return true;
  }
  // A two-state control shows its selected state: its child "on".
  bool seleccionado(const std::string& name) {
    platform::DisplayObject* o = h.stage.find(name);
    platform::DisplayObject* on = o ? o->find("on") : nullptr;
    return on && on->visible();
  }
  int cuenta(const std::string& sound_name) const {
    int n = 0;
    for (const auto& p : sound.plays()) n += p.name == sound_name;
    return n;
  }
  // The background music is playing now.
  bool suena_fondo() const {
    const platform::PlaybackId id = app->background_music().soundfondo();
    return id != 0 && sound.playing(id);
  }
  pantopc* opciones() const { return app->pantallas.pantallaopciones.get(); }
  std::uint32_t store(const std::string& key) const { return app->memoria()->count(key); }
};

}  // namespace velmora::shell::testing
