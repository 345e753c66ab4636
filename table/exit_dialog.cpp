/*
 * Puts a yes/no dialog on the table screen for as long as the object lives, with button taps and
 * keys leading to the same two callbacks.
 */
#include "table/exit_dialog.h"
#include "platform/widgets/button_tap.h"

namespace velmora::table {

ExitDialog::ExitDialog(TableScreen& screen, std::function<void()> salirsi, std::function<void()> salirno)
    : salirsi_(std::move(salirsi)), salirno_(std::move(salirno)), object_(screen.library().create("cuadrosal")) {
  // Without the library's art an empty object takes its place, so object_ is never null and the
  // keys still work.
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  object_->set_name("cuadrosal");
  object_->set_position(117, 480);
  if (auto* si = object_->find("sibt")) platform::set_button_tap(*si, salirsi_);
  if (auto* no = object_->find("nobt")) platform::set_button_tap(*no, salirno_);
  screen.root().add_child(object_);
  muestrasalir_ = platform::FrameSubscription(screen.stage().loop(), [this] { object_->bring_to_front(); });
}

void ExitDialog::key(platform::Key k) {
  if (k == platform::Key::enter && salirsi_) salirsi_();
  if (k == platform::Key::escape && salirno_) salirno_();
}

ExitDialog::~ExitDialog() {
  // The frame callback captures this, so it is cancelled before the object goes.
  muestrasalir_.cancel();
  object_->remove_from_parent();
}

}  // namespace velmora::table
