/*
 * Opens the window and its renderer, then plugs itself into the loop as waiter and into the stage
 * as painter. Input flows from SDL's queue through wait and handle to a handler per device, which
 * converts positions to stage units and calls the stage. Drawing goes the other way, with the
 * stage mapped to pixels by the same scale and offsets. update_layout computes those shared values
 * and must run after each change of output size, or clicks and picture would both be off.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace velmora::platform::sdl {

namespace {

constexpr std::size_t kTextureBudget = 128u << 20;

// Some display shows a good part of it (a monitor may have gone since).
bool on_a_display(const WindowPlace& p) {
  const SDL_Rect window{p.x, p.y, p.width, p.height};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect usable{}, seen{};
    // The overlap with one single display must reach 100 both ways: with usable columns 0 to 1919,
    // a window at x = 1850 shows 70 of them and does not count.
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0 && SDL_IntersectRect(&window, &usable, &seen) &&
        seen.w >= 100 && seen.h >= 100)
      return true;
  }
  return false;
}

SDL_Window* open_window(const WindowSettings& s, double aspect) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // A remembered place is used whole or not at all; otherwise the size is worked out below and the
  // window centred.
  if (s.place && is_sane_place(*s.place) && on_a_display(*s.place)) {
    const WindowPlace& p = *s.place;
    return SDL_CreateWindow(s.title.c_str(), p.x, p.y, p.width, p.height, flags | (p.maximized ? SDL_WINDOW_MAXIMIZED : 0));
  }
  int height = s.height;
  if (height <= 0) {
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    // A usable height of 1040 gives 936; the initial 768 gives 691 if the query fails and leaves
    // it untouched.
    height = std::max(400, usable.h * 9 / 10);
  }
  // The aspect is width over height, so 936 high at 0.7 becomes 655 wide.
  int width = static_cast<int>(std::lround(height * aspect));
  return SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
}

// Without a GPU, GL is emulated on the CPU (Mesa's llvmpipe): a thread a core,
// some 90 MB more resident and slower than SDL's own software renderer
// writing straight into the window. A renderer named by the user still wins.
bool has_gpu() {
#ifdef __linux__
  std::error_code ec;
  // With an error_code the lookup returns false on failure instead of throwing, so an unreadable
  // path counts as no GPU.
  return std::filesystem::exists("/dev/dri", ec);
#else
  return true;
#endif
}

SDL_Renderer* open_renderer(SDL_Window* window) {
  if (!window) return nullptr;
  if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !has_gpu()) {
    // Keeps SDL from backing the window's surface with an accelerated renderer; it has to be set
    // before the software renderer creates that surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* soft = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) return soft;
  }
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

// Members initialise in declaration order: settings, window, renderer, texture cache, painter,
// each built from earlier ones. Destruction runs backwards, so the cache goes before its renderer
// and the renderer before its window. The loop and stage must outlive this object, since the
// destructor calls both.
SdlWindow::SdlWindow(RealEventLoop& loop, Stage& stage, RenderResources& resources, WindowSettings settings)
    : loop_(loop),
      stage_(stage),
      settings_(std::move(settings)),
      window_(open_window(settings_, stage.stage_width() / stage.stage_height())),
      renderer_(open_renderer(window_.get())),
      textures_(renderer_.get(), kTextureBudget, window_ ? SDL_GetWindowPixelFormat(window_.get()) : std::uint32_t{SDL_PIXELFORMAT_ARGB8888}),
      painter_(renderer_.get(), resources.art, resources.fonts, textures_),
      wake_event_(SDL_RegisterEvents(1)),
      on_close_([this] { loop_.quit(); }) {
  if (!renderer_) {
    error_ = std::string("no window: ") + SDL_GetError();
    return;
  }
  SDL_RendererInfo info{};
  // Asks the renderer itself, because software can also be the fallback or the user's choice.
  // paint_area depends on the answer.
  software_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  SDL_SetWindowMinimumSize(window_.get(), 200, 280);
  if (!settings_.icon.empty())
    if (SurfacePtr icon = resources.art.rasterize(settings_.icon, 128, 128)) SDL_SetWindowIcon(window_.get(), icon.get());
  remember_place();
  // Closing the window is a request the app may answer with a question; only
  // SDL_QUIT (a signal, the session ending) ends the program outright.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  update_layout();
  // SDL starts with text input on; it is wanted only while a field has the focus.
  SDL_StopTextInput();
  stage_.keyboard().set_on_change([](bool on) { on ? SDL_StartTextInput() : SDL_StopTextInput(); });
  loop_.set_waiter(this);
  stage_.set_painter(this);
  stage_.set_text_measurer(&resources.fonts);
}

SdlWindow::~SdlWindow() {
  // The constructor returned before registering anything, so whatever waiter or painter is set
  // belongs to someone else.
  if (!renderer_) return;
  stage_.keyboard().set_on_change(nullptr);
  loop_.set_waiter(nullptr);
  stage_.set_painter(nullptr);
  stage_.set_text_measurer(nullptr);
}

void SdlWindow::remember_place() {
  // Skipping these states keeps the last ordinary position and size, which is what place() hands
  // out for reopening.
  if (SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) return;
  SDL_GetWindowPosition(window_.get(), &normal_place_.x, &normal_place_.y);
  SDL_GetWindowSize(window_.get(), &normal_place_.width, &normal_place_.height);
}

WindowPlace SdlWindow::place() const {
  WindowPlace p = normal_place_;
  p.maximized = window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MAXIMIZED);
  return p;
}

bool SdlWindow::fullscreen() const {
  // The desktop flag contains the plain fullscreen bit, so the whole mask is compared rather than
  // tested for non-zero.
  return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::toggle_fullscreen() {
  if (window_) SDL_SetWindowFullscreen(window_.get(), fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::update_layout() {
  SDL_GetRendererOutputSize(renderer_.get(), &pixel_w_, &pixel_h_);
  // The tighter side decides: a 600 x 800 stage in 1000 x 1000 pixels gets min(1.67, 1.25) = 1.25,
  // so it is 750 wide with 125 pixels free on either side.
  scale_ = std::min(pixel_w_ / stage_.stage_width(), pixel_h_ / stage_.stage_height());
  // Whole-pixel offsets let the integer clip rectangles start exactly where the stage does.
  offset_x_ = std::floor((pixel_w_ - stage_.stage_width() * scale_) / 2);
  offset_y_ = std::floor((pixel_h_ - stage_.stage_height() * scale_) / 2);
  stage_.set_screen_resolution_x(pixel_w_);
  stage_.mark_dirty();
}

Point SdlWindow::pixels_to_stage(double x, double y) const {
  // The inverse of to_pixels in paint. In the 1.25 example, pixel (250, 500) is stage (100, 400).
  // Nothing is clamped: pixel x = 0 gives -100, left of the stage.
  return {(x - offset_x_) / scale_, (y - offset_y_) / scale_};
}

Point SdlWindow::points_to_stage(int x, int y) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_.get(), &w, &h);
  // Mouse positions come in window points, which are fewer than pixels on a high-density display:
  // 125 in a window 500 points and 1000 pixels wide is pixel 250. The max avoids dividing by a
  // zero size.
  return pixels_to_stage(x * static_cast<double>(pixel_w_) / std::max(1, w),
                         y * static_cast<double>(pixel_h_) / std::max(1, h));
}

void SdlWindow::wait(TimeMs timeout_ms) {
  SDL_Event event;
  // A negative timeout sleeps until an event comes. Longer ones are capped at 1 << 30 ms, about 12
  // days, to fit SDL's int.
  int got = timeout_ms < 0 ? SDL_WaitEvent(&event)
                           : SDL_WaitEventTimeout(&event, static_cast<int>(std::min<TimeMs>(timeout_ms, 1 << 30)));
  if (!got) return;
  loop_.catch_up_skipped_frames();  // input finds the clips where every frame would have left them
  handle(event);
  while (SDL_PollEvent(&event)) handle(event);
}

void SdlWindow::wake() {
  SDL_Event event{};
  event.type = wake_event_;
  // SDL's queue accepts events from any thread, and one pushed before wait starts stays queued, so
  // that wait returns at once.
  SDL_PushEvent(&event);
}

void SdlWindow::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: loop_.quit(); break;
    case SDL_WINDOWEVENT: handle_window(event.window); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: handle_mouse(event); break;
    case SDL_MOUSEWHEEL: handle_wheel(event.wheel); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handle_finger(event.tfinger); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handle_key(event.key); break;
    case SDL_TEXTINPUT: stage_.keyboard().text(event.text.text); break;
    case SDL_TEXTEDITING: stage_.keyboard().composition(event.edit.text); break;
    default: break;  // the wake event only ends the wait
  }
}

void SdlWindow::handle_window(const SDL_WindowEvent& event) {
  switch (event.event) {
    // Sent for resizes by the user and by the program alike, so fullscreen changes also get a new
    // layout.
    case SDL_WINDOWEVENT_SIZE_CHANGED: update_layout(), remember_place(); break;
    case SDL_WINDOWEVENT_MOVED: remember_place(); break;
    case SDL_WINDOWEVENT_CLOSE: if (on_close_) on_close_(); break;
    case SDL_WINDOWEVENT_EXPOSED: stage_.mark_dirty(); break;
    case SDL_WINDOWEVENT_LEAVE: stage_.pointer_leave(); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    // Focus and restore can both arrive for one return to the front, so the handler must accept
    // the same value twice running.
    case SDL_WINDOWEVENT_RESTORED: if (on_active_) on_active_(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: if (on_active_) on_active_(false); break;
    default: break;
  }
}

void SdlWindow::handle_mouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    // Mouse events SDL makes up from touches are dropped, since handle_finger already delivers the
    // touch.
    if (event.motion.which != SDL_TOUCH_MOUSEID) stage_.pointer_move(points_to_stage(event.motion.x, event.motion.y));
    return;
  }
  const SDL_MouseButtonEvent& b = event.button;
  if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
  Point p = points_to_stage(b.x, b.y);
  if (event.type == SDL_MOUSEBUTTONDOWN) stage_.pointer_down(p);
  else stage_.pointer_up(p);
}

// The wheel acts where the mouse pointer is.
void SdlWindow::handle_wheel(const SDL_MouseWheelEvent& event) {
  if (event.which == SDL_TOUCH_MOUSEID || event.y == 0) return;
  int x = 0, y = 0;
  SDL_GetMouseState(&x, &y);
  // Flipped scrolling reports the opposite sign, so -1 becomes 1 and positive again means away
  // from the user.
  const int away = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.y : event.y;
  stage_.pointer_wheel(points_to_stage(x, y), away);
}

void SdlWindow::handle_finger(const SDL_TouchFingerEvent& event) {
  // Finger positions are fractions of the window: 0.25 across 1000 pixels is pixel 250.
  Point p = pixels_to_stage(event.x * pixel_w_, event.y * pixel_h_);
  if (event.type == SDL_FINGERDOWN) {
    // A finger does not hover before it lands, so the stage is given the position before the
    // press.
    stage_.pointer_move(p);
    stage_.pointer_down(p);
  } else if (event.type == SDL_FINGERMOTION) {
    stage_.pointer_move(p);
  } else {
    stage_.pointer_up(p);
    // After the release, not before, so the press ends normally and no hover stays behind where
    // the finger was.
    stage_.pointer_leave();
  }
}

void SdlWindow::handle_key(const SDL_KeyboardEvent& event) {
  // Fullscreen is the window's own: no screen sees F11.
  if (event.keysym.sym == SDLK_F11) {
    // Repeats are ignored, or holding the key would keep switching back and forth.
    if (event.type == SDL_KEYDOWN && !event.repeat) toggle_fullscreen();
    return;
  }
  KeyEvent k{Key::other, event.type == SDL_KEYDOWN, event.repeat != 0, (event.keysym.mod & KMOD_SHIFT) != 0};
  switch (event.keysym.sym) {
    case SDLK_ESCAPE: k.key = Key::escape; break;
    case SDLK_LEFT: k.key = Key::left; break;
    case SDLK_RIGHT: k.key = Key::right; break;
    case SDLK_UP: k.key = Key::up; break;
    case SDLK_DOWN: k.key = Key::down; break;
    case SDLK_SPACE: k.key = Key::space; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: k.key = Key::enter; break;
    case SDLK_r: k.key = Key::r; break;
    case SDLK_TAB: k.key = Key::tab; break;
    case SDLK_BACKSPACE: k.key = Key::backspace; break;
    case SDLK_DELETE: k.key = Key::del; break;
    case SDLK_HOME: k.key = Key::home; break;
    case SDLK_END: k.key = Key::end; break;
    // Other keys stop here; typed characters arrive separately as SDL_TEXTINPUT.
    default: return;
  }
  // An input field with the focus takes every key before the app does.
  if (stage_.keyboard().key(k) || !on_key_) return;
  on_key_(k);
}

void SdlWindow::paint(const Stage& stage) {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_.get(), settings_.letterbox.r, settings_.letterbox.g, settings_.letterbox.b, 255);
  // Clearing ignores any clip rectangle, so one left by paint_area does not matter.
  SDL_RenderClear(renderer_.get());
  SDL_Rect clip{static_cast<int>(offset_x_), static_cast<int>(offset_y_),
                static_cast<int>(std::lround(stage.stage_width() * scale_)),
                static_cast<int>(std::lround(stage.stage_height() * scale_))};
  Affine to_pixels{scale_, 0, 0, scale_, offset_x_, offset_y_};
  painter_.paint(stage, to_pixels, clip, settings_.background);
  SDL_RenderPresent(renderer_.get());
  if (++frames_presented_ == 1 && settings_.quit_after_first_frame) loop_.quit();
}

void SdlWindow::paint_area(const Stage& stage, const Rect& area) {
  if (!renderer_) return;
  // An accelerated renderer's back buffer is not guaranteed to survive a present, so a partial
  // drawing could land on stale pixels.
  if (!software_) return paint(stage);
  // In pixels, rounded outwards a pixel, inside the stage's box.
  const int stage_w = static_cast<int>(std::lround(stage.stage_width() * scale_));
  const int stage_h = static_cast<int>(std::lround(stage.stage_height() * scale_));
  // At scale 1.25, an area from x = 10 with width 20 spans 12.5 to 37.5 pixels and becomes 11 to
  // 39. The spare pixel catches soft edges.
  const int x0 = std::max(0, static_cast<int>(std::floor(area.x * scale_)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(area.y * scale_)) - 1);
  const int x1 = std::min(stage_w, static_cast<int>(std::ceil((area.x + area.width) * scale_)) + 1);
  const int y1 = std::min(stage_h, static_cast<int>(std::ceil((area.y + area.height) * scale_)) + 1);
  // An area wholly outside the stage draws nothing and counts no frame.
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect clip{static_cast<int>(offset_x_) + x0, static_cast<int>(offset_y_) + y0, x1 - x0, y1 - y0};
  // Anything drawn before the painter sets its own clip stays inside the area too.
  SDL_RenderSetClipRect(renderer_.get(), &clip);
  // Still maps the whole stage; only the clip limits what is drawn.
  Affine to_pixels{scale_, 0, 0, scale_, offset_x_, offset_y_};
  // The backdrop beside the stage has not changed.
  const bool backdrop = painter_.fill_outside();
  painter_.set_fill_outside(false);
  painter_.paint(stage, to_pixels, clip, settings_.background);
  painter_.set_fill_outside(backdrop);
  // SDL batches drawing commands, so they must be carried out before the window's pixels are sent.
  SDL_RenderFlush(renderer_.get());
  // Replaces SDL_RenderPresent, which would send the whole window.
  SDL_UpdateWindowSurfaceRects(window_.get(), &clip, 1);
  ++frames_presented_;
}

}  // namespace velmora::platform::sdl
