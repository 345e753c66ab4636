#pragma once
// The way into online play and its lobby: the connection screen
// `pantalla2m` (connect, log in, leave), the groups screen `pantalla3m` with
// the occupancy of each group, and the room list `pantalla4m` of a group with
// its room entries and the group chat. The screens are built from the
// library; the server's answers arrive through the session's dispatcher.
// What the app around it decides (the menu, the online table, stopping its
// timers) comes in as hooks.
//
// Deliberate choices:
// - The login password is the identity's current ID token, which the
//   server verifies; the login name is the identity's user id.
// - After a rejoin ("reanuda" right behind the login) the lobby is not
//   joined: joining it would leave the game being rejoined.
// - A chat line of blanks only, or longer than `longitudchat`, is not
//   sent; received lines are shown without control characters.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/online_session.h"
#include "online/salon.h"
#include "platform/display/display_object.h"
#include "platform/display/library.h"
#include "platform/display/pointer_event.h"
#include "platform/loop/event_loop.h"
#include "platform/widgets/list.h"

namespace velmora::online {

// Who plays: the signed-in identity (Google first) and its ID token.
struct OnlinePlayer {
  std::string myid;     // myidGoogle, else myidApple
  std::string myname;
  std::string myphoto;  // "" for an Apple identity (the Apple figure)
  std::function<std::string()> token_id;
};

struct LobbyHooks {
  std::function<void()> vuelvemenu;  // salirm: the main menu is shown again
  std::function<void()> paratimer;   // the full stop of every game timer
  // A game room was joined (after "ready" was sent): the online table takes over.
  std::function<void(const protocol::Object& room)> game_room_joined;
  // The game room the player sat in was left, before its game began.
  std::function<void()> game_room_left;
  // Whether the online table is on show (pantalla 8).
  std::function<bool()> en_mesa;
  // The code of the screen now shown (5, 6, 7; 0 when none of these).
  std::function<void(unsigned)> pantalla;
  platform::FetchPicture carga_foto;
};

class OnlineLobby {
 public:
  OnlineLobby(platform::EventLoop& loop, const platform::Library& library, platform::DisplayObject& root,
              OnlineSession& session, LobbyHooks hooks);
  ~OnlineLobby();
  OnlineLobby(const OnlineLobby&) = delete;
  OnlineLobby& operator=(const OnlineLobby&) = delete;

  // The connection screen, the connection and the login.
  void cargapantalla2(const OnlinePlayer& jugador);
  void reconecta();
  void loguea();
  // The same identity's login on the current client, from whatever screen
  // (a reconnect at the table); a rejoined game's room join follows it.
  void reloguea();
  void salirm();
  // The groups screen and the room list.
  void cargapantallatres();
  void joingrupo(unsigned grupo);
  void joinroom(std::size_t index);
  void volverm();
  void volverm3();
  // The chat panel of the room list.
  void chatpb();
  void enviarchatpb1();
  void cerrarchatpb1();

  // A game began: the lobby's screen on show (the room list where the
  // player sat and waited) gives way to the table.
  void leave_screen();

  // 0 when none of these screens is on show; 5, 6 or 7 otherwise.
  unsigned pantalla() const { return pantalla_; }
  unsigned grupo() const { return grupo_; }
  bool esperando() const { return esperabool_; }
  // Set by the online result screen before it rejoins the lobby.
  void set_cargandotablafinal(bool v) { cargandotablafinal_ = v; }
  const platform::DisplayObject* pantalla_actual() const { return screen_.get(); }
  platform::DisplayObject* chat_panel() const { return chat_mc1_.get(); }
  platform::List* lista() const { return list_.get(); }
  const std::vector<std::unique_ptr<Salon>>& salas() const { return salas_; }

 private:
  void subscribe();
  bool onConnection(const protocol::Object& fields);
  bool onLogin(const protocol::Object& fields);
  bool onLoginError(const protocol::Object& fields);
  bool onConnectionLost(const protocol::Object& fields);
  bool onJoinRoom(const protocol::Object& fields);
  bool onJoinRoomError(const protocol::Object& fields);
  bool reanuda(const protocol::Object& params);
  bool muestrainLobby(const protocol::Object& params);
  bool muestravalores(const protocol::Object& params);
  bool muestrachatinGroup(const protocol::Object& params);
  void preparachatjugadores();
  void onDownchat(const platform::PointerEvent& e);
  void onMovechat(const platform::PointerEvent& e);
  void onUpchat();
  void cargapantallacuatro();
  void build_rooms(std::size_t rooms);
  void show_connection(bool conectado);
  void enter_lobby();
  void show_screen(const char* name, unsigned code);
  void remove_screen();
  void show_waiting();
  void hide_waiting();
  void bind_button(platform::DisplayObject* control, std::function<void()> action);
  void set_visible(std::string_view name, bool visible);
  static void set_text(platform::DisplayObject* where, std::string_view name, const std::string& text);
  bool onRoomList(const protocol::Object& fields);
  void send(const std::string& cmd, protocol::Object params);
  void set_user_grupo(unsigned grupo);
  platform::DisplayObject* part(std::string_view name) const;

  platform::EventLoop& loop_;
  const platform::Library& library_;
  platform::DisplayObject& root_;
  OnlineSession& session_;
  LobbyHooks hooks_;
  OnlinePlayer player_;
  Subscriptions subscriptions_{session_.router()};
  std::shared_ptr<platform::DisplayObject> screen_, esperando_, chat_mc1_;
  std::unique_ptr<platform::List> list_;
  std::shared_ptr<table::Avatar> amigomc_;
  std::vector<std::unique_ptr<Salon>> salas_;
  unsigned pantalla_ = 0;
  unsigned grupo_ = 0;
  unsigned sent_grupo_ = 0;  // the last "grupo" user variable sent
  std::string current_room_;      // the room the server last put this user in
  bool esperabool_ = false;
  bool cargandotablafinal_ = false;
  bool after_login_ = false;  // between the login and the answer of its probe
  std::vector<std::string> chat_;
  double drag_offset_ = 0;  // finger minus the players list's top, while dragged
  bool dragging_ = false;
};

}  // namespace velmora::online
