#pragma once
// Private games: the invitation panel `facefriends2` (opened from the groups
// screen's button `amigospriv_bt`, which asks the server for the friends
// now online with "amigosprivada"), the invitation "amigoaconectar" and its
// answers "noquiere", "fintuinvita" and "amigoanoconectar", and on the
// invited side the accept dialog `facepriv1` until "fininvita". Accepting
// joins the private room named after the inviter; the game then runs as any
// other, and this device keeps its opponent among the recent ones, which
// are the friends of the next invitation.
//
// Deliberate choices:
// - The friends are the recent opponents this device keeps; the request
//   "amigosprivada" carries their ids in "listaamigos" and the server answers
//   with the ones online.
// - The accept dialog opens on "amigoaconectar" (unless a started game holds
//   the player), with the inviter's record when it is a recent opponent and
//   the anonymous figure otherwise; accepting or declining closes it.
// - Joining a game room closes every panel, and so does the end of the
//   connection.
// - A private room that refuses the join (the invitation ended meanwhile)
//   sets "grupo" back to the lobby's group, so that leaving a later game
//   still leaves the right group.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/facefriends2.h"
#include "online/friend_panel.h"
#include "online/friend_record.h"
#include "online/online_session.h"
#include "platform/display/display_object.h"
#include "platform/display/library.h"

namespace velmora::online {

struct PrivateGameHooks {
  // `Friendsprivada`: the device's recent opponents, newest first.
  std::function<std::vector<FriendRecord>()> amigos;
  // An online game began against this player.
  std::function<void(const FriendRecord&)> anota_rival;
  std::function<bool()> musica;
  CountdownSounds sonidos;
  platform::FetchPicture carga_foto;
  // The public group the lobby is in (0 none): "grupo" goes back to it
  // when the private room refuses the join.
  std::function<unsigned()> grupo;
};

class PrivateGames {
 public:
  // Registers with the session's dispatcher after the lobby has, so a room
  // join has reached the lobby when the panels go.
  PrivateGames(platform::EventLoop& loop, const platform::Library& library, platform::DisplayObject& root,
               OnlineSession& session, PrivateGameHooks hooks);
  ~PrivateGames();
  PrivateGames(const PrivateGames&) = delete;
  PrivateGames& operator=(const PrivateGames&) = delete;

  // The lobby screen now shown (0 none): the button stands on the groups screen.
  void pantalla(unsigned codigo);
  // `amigospriv_bt`: the panel opens, waiting for the server's list.
  void pideamigos();

  // The inviter's side.
  bool amigosprivada(const protocol::Object& params);
  void creaprivada(const FriendRecord& amigo);
  bool noquiere(const protocol::Object& params);
  bool fintuinvita(const protocol::Object& params);
  bool amigoanoconectar(const protocol::Object& params);
  void paracuenta();
  void salir();
  // The invited player's side.
  bool amigoaconectar(const protocol::Object& params);
  void aceptar_fn();
  void rechazar_fn();
  bool finivita(const protocol::Object& params);

  facefriends2* faceamigospriv() const { return faceamigospriv_.get(); }
  bool faceamigpriv3() const { return faceamigpriv3_; }
  FriendPanel* faceamigpriv() const { return faceamigpriv_.get(); }
  const std::string& Friend() const { return Friend_; }
  platform::DisplayObject* boton() const { return boton_.get(); }

 private:
  void subscribe();
  bool onJoinRoom(const protocol::Object& fields);
  bool onJoinRoomError(const protocol::Object& fields);
  bool onRoomVars(const protocol::Object& fields);
  bool onUserEnter(const protocol::Object& fields);
  bool onUserExit(const protocol::Object& fields);
  bool onConnectionLost(const protocol::Object& fields);
  bool ready(const protocol::Object& params);
  void anota_rival();
  void answer(std::string_view panel);
  void close_dialog();
  void close_all();
  void open_panel();
  void send(const std::string& cmd, protocol::Object params);

  platform::EventLoop& loop_;
  const platform::Library& library_;
  platform::DisplayObject& root_;
  OnlineSession& session_;
  PrivateGameHooks hooks_;
  Subscriptions subscriptions_{session_.router()};
  std::shared_ptr<platform::DisplayObject> boton_;
  std::unique_ptr<facefriends2> faceamigospriv_;
  bool faceamigpriv3_ = false;
  std::unique_ptr<FriendPanel> faceamigpriv_;
  std::string Friend_;
  bool joining_ = false;  // accepted: the join of the private room is on its way
  // The room the server last put this user in.
  std::int64_t room_id_ = -1;
  bool started_ = false;
  protocol::ObjectArray room_users_;
};

}  // namespace velmora::online
