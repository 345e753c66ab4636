#pragma once
// The loader shell `main`: a display container that, once it is on the
// stage, shows the loading clip `cargando` playing from its second frame and
// then loads the main module; when the module is ready its display goes on
// top of the clip, which stays beneath it. On the desktop the module is
// linked in: "loading" builds the document object (the library of screens,
// the services, the start-up sequence), which is the slow part of a start.
// It begins only after the clip has been on screen for a frame, so the
// player sees the animation at once. A module that cannot be built leaves
// the animation on screen.
#include <functional>
#include <memory>

#include "platform/display/clip.h"
#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/display/stage.h"
#include "platform/loop/frame_subscription.h"

namespace velmora::shell {

// Builds the main module and returns its display; null when it failed.
using ModuleLoader = std::function<std::shared_ptr<platform::DisplayObject>()>;

class main {
 public:
  // Puts the shell on the stage, which starts it.
  main(platform::Stage& stage, const platform::Library& library, ModuleLoader ldr);
  ~main();
  main(const main&) = delete;
  main& operator=(const main&) = delete;

  // The shell is on the display: the clip, then the module.
  void carga();
  // The module has loaded.
  void completeHandler(std::shared_ptr<platform::DisplayObject> modulo);

  platform::DisplayObject& pantalla() const { return *pantalla_; }
  // `txt`, the loading clip; null when the library has none.
  platform::Clip* txt() const { return txt_.get(); }
  bool cargado() const { return modulo_ != nullptr; }

 private:
  void espera_un_fotograma();

  platform::Stage& stage_;
  const platform::Library& library_;
  ModuleLoader ldr_;
  std::shared_ptr<platform::DisplayObject> pantalla_;
  std::shared_ptr<platform::Clip> txt_;
  std::shared_ptr<platform::DisplayObject> modulo_;
  platform::FrameSubscription espera_;
  int fotogramas_ = 0;
};

}  // namespace velmora::shell
