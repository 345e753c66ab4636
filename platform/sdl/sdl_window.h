#pragma once
// The desktop window: a resizable portrait window showing the stage scaled to
// fit and letterboxed, drawn at the real pixel density, with the game's icon;
// F11 toggles fullscreen, and it opens where it was last left. It is also where the
// real event loop sleeps: it waits on SDL's event queue and hands mouse and
// touch input to the stage in stage units, the same path tests use.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/display/geometry.h"
#include "platform/display/key.h"
#include "platform/display/stage.h"
#include "platform/display/stage_painter.h"
#include "platform/loop/event_waiter.h"
#include "platform/loop/real_event_loop.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_painter.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/window_place.h"

namespace velmora::platform::sdl {

struct WindowSettings {
  std::string title = "Velmora Escoba";
  // Window height in screen points; 0: most of the display's usable height.
  int height = 0;
  Color letterbox = Color::rgb(0x000000);
  Color background = Color::rgb(0x000000);
  // Quit the loop right after the first frame is on screen (start-up timing).
  bool quit_after_first_frame = false;
  // The window's icon: an art file of the assets; empty: none.
  std::string icon{};
  // Where to open; ignored when no display would show it there.
  std::optional<WindowPlace> place{};
};

class SdlWindow : public EventWaiter, public StagePainter {
 public:
  // Needs SDL video (SdlLibrary(true)). Sets itself as the loop's waiter and
  // the stage's painter and measurer; undoes that when destroyed.
  SdlWindow(RealEventLoop& loop, Stage& stage, RenderResources& resources, WindowSettings settings = {});
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }

  // The window's close button; the default quits the loop. A request to end
  // the program itself (a signal, the session ending) always quits.
  void set_on_close(std::function<void()> handler) { on_close_ = std::move(handler); }
  // A key goes down or comes up while the window has the keyboard.
  void set_on_key(std::function<void(const KeyEvent&)> handler) { on_key_ = std::move(handler); }
  // The app comes to the front (true) or goes to the background (false).
  void set_on_active(std::function<void(bool)> handler) { on_active_ = std::move(handler); }

  void wait(TimeMs timeout_ms) override;
  void wake() override;
  void paint(const Stage& stage) override;
  // With the software renderer, which draws into the window's own pixels,
  // only the area is drawn and sent to the screen; otherwise all of it.
  void paint_area(const Stage& stage, const Rect& area) override;

  // A point in window pixels, in stage units.
  Point pixels_to_stage(double x, double y) const;
  double output_scale() const { return scale_; }
  // Its place out of fullscreen and unmaximized, and whether it is maximized.
  WindowPlace place() const;
  bool fullscreen() const;
  void toggle_fullscreen();
  std::uint64_t frames_presented() const { return frames_presented_; }

 private:
  void handle(const SDL_Event& event);
  void handle_window(const SDL_WindowEvent& event);
  void handle_mouse(const SDL_Event& event);
  void handle_wheel(const SDL_MouseWheelEvent& event);
  void handle_finger(const SDL_TouchFingerEvent& event);
  void handle_key(const SDL_KeyboardEvent& event);
  void update_layout();
  void remember_place();
  Point points_to_stage(int x, int y) const;

  RealEventLoop& loop_;
  Stage& stage_;
  WindowSettings settings_;
  WindowPtr window_;
  RendererPtr renderer_;
  TextureCache textures_;
  SdlPainter painter_;
  std::uint32_t wake_event_ = 0;
  double scale_ = 1;
  double offset_x_ = 0, offset_y_ = 0;
  int pixel_w_ = 0, pixel_h_ = 0;
  std::uint64_t frames_presented_ = 0;
  WindowPlace normal_place_;
  bool software_ = false;
  std::function<void()> on_close_;
  std::function<void(bool)> on_active_;
  std::function<void(const KeyEvent&)> on_key_;
  std::string error_;
};

}  // namespace velmora::platform::sdl
