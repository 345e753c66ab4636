/*
 * Holds the Google and Apple sessions and the dialog that confirms a deletion. Both deletion
 * methods go through open_dialog, which ties the accepting button to the matching session call;
 * dialog_ holds at most one dialog at a time.
 */
#include "shell/sign_in_sessions.h"

#include "table/table_screen.h"
#include "platform/loop/release_later.h"
#include "platform/widgets/button_tap.h"

namespace velmora::shell {

// The sessions are built from p_, since parts is already moved from; p_ must stay declared before
// them.
SignInSessions::SignInSessions(SignInParts parts, accounts::PlayerIdentity& identity, accounts::SignInHooks hooks)
    : p_(std::move(parts)),
      google_(p_.google, identity, p_.requests, hooks),
      apple_(p_.apple, identity, p_.requests, p_.statistics, hooks) {}

SignInSessions::~SignInSessions() {
  // The buttons' callbacks capture this, so the dialog must not stay on screen after it.
  if (dialog_) dialog_->remove_from_parent();
}

void SignInSessions::salirborrargooglefn(platform::DisplayObject& root) {
  open_dialog(root, "quieresborrargg", [this] { google_.salirborrargooglefn2(); });
}

void SignInSessions::salirborrarapplefn(platform::DisplayObject& root) {
  open_dialog(root, "quieresborrarap", [this] { apple_.salirborrarapplefn2(); });
}

void SignInSessions::open_dialog(platform::DisplayObject& root, std::string_view name,
                                 std::function<void()> accept) {
  close_dialog();
  dialog_ = p_.library.create(name);
  if (!dialog_) return;
  dialog_->set_name(std::string(name));
  // accept lives in the button's callback and can still run after close_dialog because the
  // dialog's release is delayed.
  if (auto* si = dialog_->find("aceptar_bt"))
    platform::set_button_tap(*si, [this, accept = std::move(accept)] {
      close_dialog();
      accept();
    });
  if (auto* no = dialog_->find("rechazar_bt")) platform::set_button_tap(*no, [this] { close_dialog(); });
  root.add_child(dialog_);
}

// The tap that closes the dialog runs in one of its buttons: the object is
// dropped on the next turn of the loop.
void SignInSessions::close_dialog() {
  if (!dialog_) return;
  dialog_->remove_from_parent();
  platform::release_later(p_.loop, std::move(dialog_));
  dialog_.reset();
}

}  // namespace velmora::shell
