#pragma once
// The invitation panel `facefriends2` of private games: a strip
// `amigosmc` of the friends the server reports as online, five in sight,
// moved one friend (80 units) at a time by the arrows `flechaizq` and
// `flechader` in 20 steps of 4 units every 5 ms; the note `noamigos` when
// no friend can be invited, the spinner `esperamc` until the server answers,
// and `continuabt` to close. A tap on a friend invites it: the waiting panel
// `facepriv3` opens over the strip, and then the outcome panel in its place.

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "online/friend_panel.h"
#include "online/friend_record.h"
#include "platform/display/library.h"
#include "platform/loop/event_loop.h"
#include "platform/loop/timer.h"

namespace velmora::online {

class facefriends2 {
 public:
  struct Hooks {
    std::function<void(const FriendRecord&)> creaprivada;  // a friend was tapped
    std::function<void()> salir;                    // `continuabt`
  };
  static constexpr int kVisibles = 5;

  facefriends2(platform::EventLoop& loop, const platform::Library& library, platform::FetchPicture carga_foto,
               Hooks ganchos);
  ~facefriends2();
  facefriends2(const facefriends2&) = delete;
  facefriends2& operator=(const facefriends2&) = delete;

  // The friends to invite; the spinner goes.
  void muestra(const std::vector<ListedFriend>& amigos);
  // The waiting panel with the friend's avatar and its countdown; `continuabt` hides.
  void espera(const FriendRecord& amigo, bool musica, CountdownSounds sonidos);
  void paracuenta();
  // The outcome panel (`facepriv4`, `facepriv5`, `facepriv2`) in place of the waiting one.
  void resultado(std::string_view panel);

  const std::shared_ptr<platform::DisplayObject>& object() const { return object_; }
  platform::DisplayObject* control(std::string_view nombre) const { return object_->find(nombre); }
  // The panel over the strip (waiting or outcome), if any.
  FriendPanel* facepriv() const { return facepriv_.get(); }
  const std::vector<std::shared_ptr<table::Avatar>>& avatares() const { return avatares_; }
  // Index of the first friend in sight, from 1.
  int primero() const { return primero_; }
  bool moviendo() const { return pasos_ > 0; }

 private:
  void pon_amigo(const ListedFriend& amigo, std::size_t i);
  void toca(const FriendRecord& amigo);
  void mueve(int sentido);
  void paso();
  bool puede_mover(int sentido) const;
  void flechas();
  void muestra_control(std::string_view nombre, bool visible);
  void abre(std::unique_ptr<FriendPanel> panel);

  platform::EventLoop& loop_;
  const platform::Library& library_;
  platform::FetchPicture carga_foto_;
  Hooks ganchos_;
  std::shared_ptr<platform::DisplayObject> object_;
  platform::DisplayObject* tira_ = nullptr;  // `amigosmc`
  std::vector<std::shared_ptr<table::Avatar>> avatares_;
  std::unique_ptr<FriendPanel> facepriv_;
  platform::Timer timer_;
  int primero_ = 1;
  int pasos_ = 0;    // steps of the current move still to go
  int sentido_ = 0;  // +1 the strip moves left (right arrow), -1 right
};

}  // namespace velmora::online
