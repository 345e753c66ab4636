// velmora-signin-shots DIR: the Google sign-in of the app against a real
// escoba-idp on loopback, pictured offscreen: the menu before sign-in, the
// menu after it (its controls changed in place), its deletion dialog, and a
// table whose seat 1
// shows the player's name and photo. The browser step is played by an HTTP
// client, as the person at the browser would. Prints the PNG paths.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "platform/display/headless_stage.h"
#include "platform/http/curl_http_client.h"
#include "platform/picture/picture_fetcher.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "platform/services/fake/fake_device_services.h"
#include "platform/signin/memory_token_store.h"
#include "platform/signin/oidc_google_sign_in.h"
#include "platform/sound/recording_sound.h"
#include "platform/store/memory_backend.h"
#include "rules/random_source.h"
#include "shell/velmora.h"
#include "tools/loopback/browser_step.h"
#include "tools/loopback/server_process.h"
#include "tools/pictures/picture_folder.h"
#include "tools/tool_command_line.h"

namespace {

using namespace velmora;

// Real time, not the stage's virtual clock: the sign-in deals with a real server, whose sense of
// time is the system's.
std::int64_t wall_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Messages go to the error stream, so standard output carries only the PNG paths.
void say(const std::string& line) { std::cerr << "velmora-signin-shots: " << line << "\n"; }

// The order of the members matters: the resources are built from the library's asset root and the
// renderer from the resources. `dir` is filled in later and must be set before the first `shot`.
struct Shots {
  platform::HeadlessStage h;
  platform::Library library{platform::Library::default_asset_root()};
  platform::sdl::RenderResources resources{library.asset_root()};
  platform::sdl::OffscreenRenderer renderer{resources, 500, 700, 1.5};
  std::filesystem::path dir;
  // Counts failed pictures, missing controls and a photo that did not come; any of them makes the
  // exit status 1.
  int failures = 0;

  // Draws the present state after three frame callbacks, without advancing the clock itself. The
  // path is printed only once the file has been written.
  void shot(const std::string& name) {
    h.stage.set_text_measurer(&resources.fonts);
    for (int i = 0; i < 3; ++i) h.stage.on_frame();
    const std::string error = renderer.render_to_png(h.stage, dir / (name + ".png"));
    if (!error.empty()) return say(name + ": " + error), void(++failures);
    std::cout << (dir / (name + ".png")).string() << "\n";
  }
  // Searches the whole stage and treats a hidden control like a missing one, so a tap cannot land
  // on something the player would not see. The clock then moves 20 so that the tap can take
  // effect.
  void tap(const std::string& control) {
    platform::DisplayObject* o = h.stage.find(control);
    const auto b = o && o->visible() ? o->bounds_in(nullptr) : std::nullopt;
    if (!b) return say("no control " + control), void(++failures);
    h.stage.touch(b->x + b->width / 2, b->y + b->height / 2);
    h.loop.advance(20);
  }
  // The network answers on real time: the virtual clock creeps on meanwhile.
  bool wait_for(const std::function<bool()>& done) {
    // Each round sleeps 5 ms of real time and moves the clock by 5, so the wait gives up after
    // 2000 rounds, a little over 10 real seconds. The last test comes after the loop, so a result
    // that arrives in the final round still counts.
    for (int i = 0; i < 2000 && !done(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      h.loop.advance(5);
    }
    return done();
  }
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App command_line{"Draws the Google sign-in against a real escoba-idp on loopback, offscreen.",
                        "velmora-signin-shots"};
  std::string folder;
  tools::add_picture_folder(command_line, folder, "the pictures");
  if (const auto code = tools::refuse_or_help(command_line, argc, argv)) return *code;
  // Created before `s` so that it outlives the renderer inside it.
  platform::sdl::SdlLibrary sdl(false);
  Shots s;
  s.dir = folder;
  std::filesystem::create_directories(s.dir);
  for (const std::string& e : s.library.load_all()) say(e);
  if (!sdl.ok() || !s.renderer.ok()) return say(sdl.error() + s.renderer.error()), 1;

  // The process id in the name keeps runs at the same time out of each other's data.
  const auto data = std::filesystem::temp_directory_path() / ("velmora-signin-shots-" + std::to_string(getpid()));
  // Port 0 lets the system pick a free port, so the address cannot be written down beforehand.
  tools::ServerProcess idp(ESCOBA_IDP, {"serve", "--listen", "127.0.0.1:0", "--data", data.string()});
  if (!idp.ready()) return say("escoba-idp: " + idp.error()), 1;
  // Built from the port the server really got, which is why it comes after the check that the
  // server is ready.
  const std::string issuer = "http://127.0.0.1:" + std::to_string(idp.port());

  // The device's own services are scripted: only the sign-in and the pictures are real here.
  platform::fake::FakeDeviceServices fakes;
  fakes.ads.supported = false;
  platform::RecordingSound sound;
  platform::CurlHttpClient http(s.h.loop);
  platform::MemoryTokenStore keyring(s.h.loop);
  // Declared before the sign-in, whose callback refers to it.
  tools::BrowserStep browser;
  platform::OidcGoogleSignIn google({s.h.loop, http, keyring, {issuer, "velmora-escoba", "", "openid email profile"},
                                     [&](const std::string& url) { return browser.open(url, {"Marta", "marta@example.com", "entrar", ""}); },
                                     wall_seconds, say, 10 * 60 * 1000, {}});
  // The fetched photos are kept under the temporary folder, so they go with it at the end and each
  // run fetches them anew.
  platform::PictureFetcher fotos(s.h.loop, http, data / "fotos", say);
  shell::Settings settings;
  // A fixed seed, so chance does not change the table picture from one run to the next.
  escoba::seeded_random azar(1);
  int fotos_llegadas = 0;
  shell::AppPlatform p{s.h.loop, s.h.stage, s.library, sound, azar,
                      shell::StartUpServices{fakes.lifecycle, fakes.core, fakes.apple, fakes.ads, fakes.tracking, google},
                      fakes.notifications, settings,
                      [] { return accounts::LocalStatistics(platform::make_memory_store()); }, say,
                      accounts::ScoreServices{&http, [&] { return google.id_token().value_or(""); },
                                              [&](const std::string& url, std::function<void(platform::DisplayObject::Ptr)> llega) {
                                                // Counts each photo on its way to the app, which is
                                                // how the end of `main` knows that one has come.
                                                // `llega` is captured by copy because the photo may
                                                // arrive after the outer call has returned.
                                                fotos.fetch(url, [&, llega](platform::DisplayObject::Ptr foto) {
                                                  ++fotos_llegadas;
                                                  llega(std::move(foto));
                                                });
                                              }},
                      {}};
  // Held by pointer so that it can be destroyed before the temporary folder is removed.
  auto app = std::make_unique<shell::velmora>(std::move(p));
  s.h.stage.add_child(app->pantallas.raiz);
  // Started after its root is on the stage, where `shot` and `tap` look for everything.
  app->arranca();
  s.wait_for([&] { return app->pantallas.pantalla == 1; });
  s.shot("menu-antes");
  s.tap("facelogbt");
  // The browser step and the server work in real time, so this needs `wait_for` and not just the
  // virtual clock. A sign-in that fails ends the run, since every later picture needs the
  // signed-in player.
  if (!s.wait_for([&] { return app->identidad.conectadoGoogle; })) return say("the sign-in did not end"), 1;
  browser.wait();
  s.shot("menu-despues");
  s.tap("salirborrargooglebt");
  s.shot("dialogo-borrar-google");
  // Declines the deletion, so the account stays and the menu can be used for the taps that follow.
  s.tap("rechazar_bt");
  s.tap("jugar_btcorta");
  s.tap("comienza");
  // Moves the game on in virtual time first; the photo comes over the network and is waited for
  // separately.
  s.h.loop.advance(4000);
  // Unlike a failed sign-in, a missing photo is only counted, and the table is still pictured
  // without it.
  if (!s.wait_for([&] { return fotos_llegadas > 0; })) say("the player's photo did not arrive"), ++s.failures;
  s.shot("mesa-jugador");
  // The app goes first, while the services and the stage it was given still exist and before its
  // data folder is deleted.
  app.reset();
  std::filesystem::remove_all(data);
  return s.failures == 0 ? 0 : 1;
}
