#include "shell/sign_in_sessions.h"

#include "table/table_screen.h"
#include "platform/loop/release_later.h"
#include "platform/widgets/button_tap.h"

namespace velmora::shell {

SignInSessions::SignInSessions(SignInParts piezas, accounts::Identidad& identidad, accounts::SignInHooks vista)
    : p_(std::move(piezas)),
      google_(p_.google, identidad, p_.cuenta, vista),
      apple_(p_.apple, identidad, p_.cuenta, p_.memoria, vista) {}

SignInSessions::~SignInSessions() {
  if (dialogo_) dialogo_->remove_from_parent();
}

void SignInSessions::salirborrargooglefn(platform::DisplayObject& raiz) {
  abre_dialogo(raiz, "quieresborrargg", [this] { google_.salirborrargooglefn2(); });
}

void SignInSessions::salirborrarapplefn(platform::DisplayObject& raiz) {
  abre_dialogo(raiz, "quieresborrarap", [this] { apple_.salirborrarapplefn2(); });
}

void SignInSessions::abre_dialogo(platform::DisplayObject& raiz, std::string_view nombre,
                                  std::function<void()> acepta) {
  cierra_dialogo();
  dialogo_ = p_.library.create(nombre);
  if (!dialogo_) return;
  dialogo_->set_name(std::string(nombre));
  if (auto* si = dialogo_->find("aceptar_bt"))
    platform::set_button_tap(*si, [this, acepta = std::move(acepta)] {
      cierra_dialogo();
      acepta();
    });
  if (auto* no = dialogo_->find("rechazar_bt")) platform::set_button_tap(*no, [this] { cierra_dialogo(); });
  raiz.add_child(dialogo_);
}

// The tap that closes the dialog runs in one of its buttons: the object is
// dropped on the next turn of the loop.
void SignInSessions::cierra_dialogo() {
  if (!dialogo_) return;
  dialogo_->remove_from_parent();
  platform::release_later(p_.loop, std::move(dialogo_));
  dialogo_.reset();
}

}  // namespace velmora::shell
