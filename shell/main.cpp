#include "shell/main.h"

namespace velmora::shell {

namespace {
// Frames the clip is shown before the module starts loading: the first one
// paints it, the load blocks the loop during the second.
constexpr int kFotogramasAntes = 2;
}  // namespace

main::main(platform::Stage& stage, const platform::Library& library, ModuleLoader ldr)
    : stage_(stage), library_(library), ldr_(std::move(ldr)), pantalla_(std::make_shared<platform::DisplayObject>()) {
  pantalla_->set_name("main");
  stage_.add_child(pantalla_);
  carga();
}

main::~main() {
  espera_.cancel();
  pantalla_->remove_from_parent();
}

void main::carga() {
  txt_ = library_.create_clip("cargando");
  if (txt_) {
    txt_->set_name("cargando");
    pantalla_->add_child(txt_);
    txt_->play_from(2);
  }
  espera_un_fotograma();
}

void main::espera_un_fotograma() {
  espera_ = platform::FrameSubscription(stage_.loop(), [this] {
    if (++fotogramas_ < kFotogramasAntes) return;
    espera_.cancel();
    // The module is built from a posted task: not inside the frame callback.
    stage_.loop().post([this] {
      if (!ldr_) return;
      if (auto modulo = ldr_()) completeHandler(std::move(modulo));
    });
  });
}

void main::completeHandler(std::shared_ptr<platform::DisplayObject> modulo) {
  modulo_ = std::move(modulo);
  pantalla_->add_child(modulo_);
}

}  // namespace velmora::shell
