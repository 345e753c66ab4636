#pragma once
// The one-friend panels of private games, from the library by name:
// `facepriv3` (waiting for the friend's answer), `facepriv4` (declined),
// `facepriv5` (no answer), `facepriv2` (already playing) and `facepriv1`
// (an invitation received). Each shows the friend's `amigo2` avatar, never
// with the playing mark; the waiting panel and the dialog also count 20
// seconds down at 67% in their slot `cuentamc`.

#include <memory>
#include <string_view>

#include "online/friend_record.h"
#include "online/salon.h"
#include "online/widgets/cuenta_atras.h"
#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/loop/event_loop.h"
#include "table/avatar.h"

namespace velmora::online {

inline constexpr int kSegundosInvitacion = 20;

class FriendPanel {
 public:
  FriendPanel(const platform::Library& library, std::string_view nombre, const FriendRecord& amigo,
              const platform::FetchPicture& carga_foto);
  ~FriendPanel();
  FriendPanel(const FriendPanel&) = delete;
  FriendPanel& operator=(const FriendPanel&) = delete;

  // The 20-second countdown (ticking from 5 with sound on).
  void cuenta(platform::EventLoop& loop, bool musica, CountdownSounds sonidos);
  void paracuenta();
  // Stops the countdown and takes the panel off the screen.
  void quita();

  const std::shared_ptr<platform::DisplayObject>& object() const { return object_; }
  const std::string& nombre() const { return nombre_; }
  const FriendRecord& amigo() const { return amigo_; }
  const table::Avatar& avatar() const { return *avatar_; }
  CuentaAtras* cuentaatras() const { return cuenta_.get(); }
  platform::DisplayObject* control(std::string_view nombre) const { return object_->find(nombre); }

 private:
  const platform::Library& library_;
  std::string nombre_;
  FriendRecord amigo_;
  std::shared_ptr<platform::DisplayObject> object_;
  std::shared_ptr<table::Avatar> avatar_;
  std::unique_ptr<CuentaAtras> cuenta_;
};

}  // namespace velmora::online
