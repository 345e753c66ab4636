/*
 * Runs the game in a desktop window, from the command line to an orderly teardown. run_app_mode()
 * checks SDL and the assets, holds the local servers, loads just the loader's clip and opens the
 * window; the loader then calls load_module(), which loads the remaining library and builds the
 * DesktopApp on the same loop, stage and sound. AppWindow owns these shared objects, and the
 * window's callbacks reach the game through it. Since the game exists only once the module is
 * loaded, those callbacks test `desktop` before using it.
 */
#include "shell/app_mode.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "platform/display/asset_location.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "platform/loop/frame_subscription.h"
#include "platform/loop/real_event_loop.h"
#include "platform/random/system_random.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_place.h"
#include "platform/store/store_location.h"
#include "platform/sound/sdl_mixer_sound.h"
#include "platform/store/memory_backend.h"
#include "shell/command_line.h"
#include "shell/local_servers.h"
#include "shell/main.h"
#include "shell/window_keys.h"

namespace velmora::shell {

std::optional<AppModeOptions> parse_app_mode(int argc, char** argv, std::string& error) {
  AppModeOptions o;
  CLI::App cli{"Velmora Escoba"};
  cli.add_flag("--quit-after-first-frame", o.quit_after_first_frame, "close once the menu's first frame is shown");
  if (!parse_command_line(cli, argc, argv, error)) return std::nullopt;
  return o;
}

// Keep-awake needs nothing more: an SDL window keeps the screen saver off
// while it is open.
DesktopServices::DesktopServices(platform::EventLoop& loop, bool notifications)
    : apple(loop),
      ads(loop),
      tracking(loop),
      google(loop),
      notifications(loop, notifications && platform::session_bus_available(),
                    platform::Library::default_asset_root() / "sounds") {}

// Members are built in the order services, settings, red, app and destroyed in reverse, so the app
// goes before the services and the network it was handed. Keep that order when adding a member.
DesktopApp::DesktopApp(platform::EventLoop& loop, platform::Stage& stage, const platform::Library& library,
                       platform::Sound& sound, escoba::random_source& azar, bool notifications,
                       std::function<void(const std::string&)> warn, bool keep_statistics, bool network,
                       const Settings* given)
    : services(loop, notifications) {
  // Settings handed in skip the file altogether, so its problems are not reported a second time
  // here.
  if (given) {
    settings = *given;
  } else {
    SettingsLoad load = load_settings(find_settings_file(library.asset_root()));
    settings = std::move(load.settings);
    for (const std::string& problem : load.problems) warn("settings: " + problem);
  }
  StartUpServices servicios = services.start_up();
  if (network) red = std::make_unique<DesktopNetwork>(loop, settings, warn);
  // With a network only the Google sign-in is swapped for the real one; the other five services
  // stay the desktop's own.
  AppPlatform p{loop, stage, library, sound, azar,
               red ? StartUpServices{servicios.lifecycle, servicios.core, servicios.apple, servicios.advertising,
                                     servicios.tracking, red->google}
                   : servicios,
               services.notifications, settings,
               [warn, keep_statistics] {
                 // With statistics off, nothing is opened on disk. Otherwise a failed open is only
                 // a warning, and the store that open() returned is still used.
                 if (!keep_statistics) return accounts::LocalStatistics(platform::make_memory_store());
                 std::string error;
                 accounts::LocalStatistics memoria = accounts::LocalStatistics::open(error);
                 if (!error.empty()) warn("statistics kept in memory: " + error);
                 return memoria;
               },
               {}, red ? red->scores() : accounts::ScoreServices{}, {}};
  app = std::make_unique<velmora>(std::move(p));
}

namespace {

// Everything the window shows, alive for as long as the window is open.
struct AppWindow {
  // Declared first and so destroyed last: the stage is built on it, and the sound and the game
  // post to it or run on it.
  platform::RealEventLoop loop;
  platform::Stage stage{loop};
  platform::Library library{platform::Library::default_asset_root()};
  platform::SystemRandom random;
  std::unique_ptr<platform::SdlMixerSound> sound;
  std::unique_ptr<DesktopApp> desktop;
  // The settings, pointed at the local servers this window holds.
  std::optional<Settings> settings;
  std::unique_ptr<main> loader;
  platform::FrameSubscription watch;
};

void warn(const std::string& line) { std::cerr << "velmora: " << line << "\n"; }

// Without a state folder there is no file, and the window's place is neither read nor written.
std::optional<std::filesystem::path> window_place_file() {
  const auto state = platform::app_state_folder(platform::process_environment());
  if (!state) return std::nullopt;
  return *state / "window-place";
}

// The settings are read once, here; the game gets them pointed at the
// local servers in use.
std::unique_ptr<LocalServers> hold_local_servers(AppWindow& w) {
  const std::filesystem::path file = find_settings_file(w.library.asset_root());
  SettingsLoad load = load_settings(file);
  for (const std::string& problem : load.problems) warn("settings: " + problem);
  // True when the settings came from some file other than the settings.json among the assets.
  const bool named = file != w.library.asset_root() / "settings.json";
  auto servers = start_local_servers(load.settings, named, warn);
  // With no local servers the settings stay as loaded.
  w.settings = servers ? servers->settings() : load.settings;
  return servers;
}

// The module: the rest of the library, the services and the document object,
// whose start-up runs to the menu.
std::shared_ptr<platform::DisplayObject> load_module(AppWindow& w) {
  // A problem in the library is reported but does not stop the start-up.
  for (const std::string& problem : w.library.load_all()) warn(problem);
  // The three flags after the random source and the warning turn on notifications, kept statistics
  // and the network. The object is stored before arranca() runs, so callbacks during start-up
  // already find it.
  w.desktop = std::make_unique<DesktopApp>(w.loop, w.stage, w.library, *w.sound, w.random, true, warn, true, true,
                                           w.settings ? &*w.settings : nullptr);
  w.desktop->app->arranca();
  return w.desktop->app->pantallas.raiz;
}

// Once the menu covers the loading clip, the clip stops turning beneath it
// (it stays, unseen). With `quit`, the app closes once a frame has been
// presented after the menu was built.
void watch_for_menu(AppWindow& w, const platform::sdl::SdlWindow& window, bool quit) {
  // Holds the frame count from the moment the menu was first seen, and is empty until then. If
  // that count is 120, quitting waits until it reads 121 or more, so an earlier frame of the
  // loading clip is not taken for the menu's.
  auto seen = std::make_shared<std::optional<std::uint64_t>>();
  w.watch = platform::FrameSubscription(w.loop, [&w, &window, seen, quit] {
    if (!w.desktop || w.desktop->app->pantallas.pantalla != 1) return;
    if (!*seen) {
      *seen = window.frames_presented();
      if (w.loader && w.loader->txt()) w.loader->txt()->stop();
      // Without `quit` the work is done at the first sighting; with it, the subscription must live
      // on to compare later counts.
      if (!quit) w.watch.cancel();
    } else if (window.frames_presented() > **seen) {
      w.loop.quit();
    }
  });
}

}  // namespace

int run_app_mode(int argc, char** argv) {
  std::string error;
  const std::optional<AppModeOptions> o = parse_app_mode(argc, argv, error);
  if (!o) return refused_command_line(error);
  // Declared before everything that uses SDL, so it is destroyed after the window and the sound.
  platform::sdl::SdlLibrary sdl(true);
  if (!sdl.ok()) return warn(sdl.error()), 1;
  if (const std::string missing = platform::missing_assets(platform::Library::default_asset_root()); !missing.empty())
    return warn(missing), 1;
  auto w = std::make_unique<AppWindow>();
  // Held from before the window until after the game is gone.
  const auto servers = hold_local_servers(*w);
  // Just the loader's part is read now, so its clip can show before the longer load in
  // load_module().
  for (const std::string& problem : w->library.load_file(w->library.asset_root() / "library" / "loader.json"))
    warn(problem);
  // The sound's tasks are posted to the loop and run there in turn with the game's own work.
  w->sound = std::make_unique<platform::SdlMixerSound>([&w](std::function<void()> task) { w->loop.post(std::move(task)); });
  platform::sdl::RenderResources resources(w->library.asset_root());
  const auto place_file = window_place_file();
  platform::sdl::SdlWindow window(w->loop, w->stage, resources,
                                  {.title = "Velmora Escoba", .icon = "ui/escudo.svg",
                                   .place = place_file ? platform::sdl::read_window_place(*place_file) : std::nullopt});
  if (!window.ok()) return warn("no window: " + window.error()), 1;
  // Changes of focus before the module is loaded are dropped, as no lifecycle service exists yet.
  window.set_on_active([&w](bool front) {
    if (!w->desktop) return;
    if (front) w->desktop->services.lifecycle.window_to_front();
    else w->desktop->services.lifecycle.window_to_back();
  });
  // At a table, keys go to the game and closing the window asks first.
  auto partida = [&w]() -> table::TableGame* {
    // Looked up afresh at each key or close, never kept, because the game on the table comes and
    // goes. Screen 2 is the single-player table.
    if (!w->desktop || w->desktop->app->pantallas.pantalla != 2) return nullptr;
    return w->desktop->app->juego.partida.get();
  };
  // The online table likewise, while it is the screen on show.
  auto partida_online = [&w]() -> online::PartidaOnline* {
    if (!w->desktop || w->desktop->app->pantallas.pantalla != 8) return nullptr;
    online::PartidaOnline* game = w->desktop->app->online.partida.get();
    // Screen 8 alone is not enough: the game must also be at its table, or keys and closing treat
    // it as absent.
    return game && game->en_mesa() ? game : nullptr;
  };
  // The lesson, while it is open on the rules menu.
  auto leccion = [&w]() -> tutorial::modojuego* {
    if (!w->desktop || !w->desktop->app->pantallas.pantinstr) return nullptr;
    return w->desktop->app->pantallas.pantinstr->tutorial();
  };
  WindowKeys keys(w->stage, partida, partida_online, leccion);
  window.set_on_key([&keys](const platform::KeyEvent& e) { keys.key(e); });
  // A true request_exit() means the game has taken over the closing, so the window stays open.
  // With no table on show, or when the game declines, the loop ends.
  window.set_on_close([&w, partida, partida_online] {
    if (table::TableGame* game = partida(); game && game->request_exit()) return;
    if (online::PartidaOnline* game = partida_online(); game && game->request_exit()) return;
    w->loop.quit();
  });
  watch_for_menu(*w, window, o->quit_after_first_frame);
  // The callback runs load_module() when the loader asks for it, not here.
  w->loader = std::make_unique<main>(w->stage, w->library, [&w] { return load_module(*w); });
  w->loop.run();
  // Written after the loop ends, while the window still exists to give its place.
  if (place_file && !platform::sdl::write_window_place(*place_file, window.place()))
    warn("the window's place could not be kept in " + place_file->string());
  // The watch goes first because its callback refers to the window, the loader and the game. The
  // game is then released by hand: `servers` was declared after `w` and would otherwise be
  // destroyed before it, taking the local servers away from a living game.
  w->watch.cancel();
  w->loader.reset();
  w->desktop.reset();
  return 0;
}

}  // namespace velmora::shell
