/*
 * Builds a whole lobby without a window or a network, for tests that act as the player and as the
 * server. The session asks a factory for a client at each connection attempt; requests made on
 * that client go to answer(), which delivers the reply on the same client. Tests move forward with
 * to_groups() and to_room_list(), act through tap(), type() and press(), and read the current
 * screen with text() and shown(). Time passes only when the loop is advanced, so a message
 * delivered by hand should be followed by run() before its effect is checked.
 */
#pragma once
// The lobby on the headless stage with a scripted server: each connection
// attempt gets a fresh scripted client whose requests are answered the way
// escoba-server answers them (login, the lobby, room lists of three rooms,
// group occupancy, the chat echoed with the sender's "nombre").

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "online/online_session.h"
#include "online/online_lobby.h"
#include "platform/display/clip.h"
#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "platform/display/text_field.h"
#include "platform/multiplayer/scripted_multiplayer_client.h"
#include "tests/support/tap_reaches.h"

namespace velmora::online::testing {

namespace pr = protocol;

// Wraps a command the way the lobby receives it: the event type is "extension_response", and the
// command's name and its parameters sit in separate fields.
inline pr::Message extension_event(const std::string& cmd, pr::Object params) {
  return {"extension_response", {{"cmd", cmd}, {"params", std::move(params)}}};
}

inline pr::Object room(const std::string& name, std::int64_t id) {
  return {{"id", id}, {"name", name}, {"group", ""}, {"max_users", 2}, {"users", pr::ObjectArray{}}, {"vars", pr::Object{}}};
}

// One room array of the group listings.
inline pr::ValueArray room_array(std::int64_t group, pr::TextArray names, bool started, std::int64_t capacity = 2,
                                 pr::TextArray photos = {}) {
  // Pads the photos to one per name, so {"Ana", "Bea"} without photos gets {"", ""}. It has to
  // come before names is moved from in the return.
  photos.resize(names.size(), "");
  // The values carry no keys, so their order is the format: changing it changes what each one
  // means.
  return {pr::Value(std::int64_t{1}), pr::Value(capacity), pr::Value(std::move(names)), pr::Value(std::move(photos)),
          pr::Value("Salón"), pr::Value(started), pr::Value(group)};
}

class LobbyFixture : public ::testing::Test {
 protected:
  LobbyFixture() : library_(VELMORA_TEST_ASSETS) {
    library_.load_all();
    h_.stage.add_child(raiz_);
    session_ = std::make_unique<OnlineSession>(
        h_.loop,
        [this] {
          // Runs once per connection attempt, so a reconnection talks to a new client and
          // clients_.size() counts the attempts.
          auto c = std::make_unique<platform::ScriptedMultiplayerClient>(h_.loop);
          if (refuse_next_) c->refuse_connection();
          // Cleared as soon as it is read: one refusal, and the next attempt connects.
          refuse_next_ = false;
          auto* raw = c.get();
          // The handler takes the raw pointer because ownership of c passes to the caller on
          // return.
          c->on_request([this, raw](const pr::Message& m) { answer(*raw, m); });
          clients_.push_back(raw);
          return c;
        },
        platform::MultiplayerAddress{"127.0.0.1", 9933, false}, [this](const std::string& l) { log_.push_back(l); });
    LobbyHooks g;
    g.vuelvemenu = [this] { ++menu_; };
    g.paratimer = [this] { ++paratimer_; };
    g.game_room_joined = [this](const pr::Object& r) { game_rooms_.push_back(pr::get_text(r, "name").value_or("")); };
    g.en_mesa = [this] { return en_mesa_; };
    // No picture is loaded: the address and the callback are kept, so a test can choose when, or
    // whether, the photo arrives.
    g.carga_foto = [this](const std::string& url, std::function<void(platform::DisplayObject::Ptr)> llega) {
      photos_.emplace_back(url, std::move(llega));
    };
    vestibulo_ = std::make_unique<OnlineLobby>(h_.loop, library_, *raiz_, *session_, g);
  }

  OnlinePlayer jugador() const { return {"1184467", "Ana", "", [] { return std::string("token-of-ana"); }}; }

  // The scripted server's part.
  void answer(platform::ScriptedMultiplayerClient& c, const pr::Message& m) {
    // Messages without a "cmd" give an empty string, so they match on type alone. A request that
    // fits no branch, such as joining another room, gets no reply.
    const auto cmd = pr::get_text(m.fields, "cmd").value_or("");
    if (m.type == "login" && !refuse_login_)
      c.deliver({"login", {{"user", pr::Object{{"id", 4}, {"name", "1184467"}, {"vars", pr::Object{}}}}, {"zone", "escoba"}}});
    else if (m.type == "login")
      c.deliver({"login_error", {{"code", "bad_token"}, {"reason", "token expired"}}});
    else if (m.type == "join_room" && pr::get_text(m.fields, "room") == "The Lobby")
      c.deliver({"room_join", {{"room", room("The Lobby", 1)}}});
    else if (m.type == "room_list")
      c.deliver({"room_list", {{"group", pr::get_text(m.fields, "group").value_or("")},
                               {"rooms", pr::ObjectArray{room("a", 2), room("b", 3), room("c", 4)}}}});
    else if (cmd == "inLobby")
      c.deliver(extension_event("inLobby", {{"usuarios", pr::IntArray{3, 0}}, {"maxuser", pr::IntArray{100, 100}}}));
    else if (cmd == "chatinGroup" && echo_chat_) {
      // The line is sent under "chatinGroup" but comes back under "msj", with the sender added as
      // "player".
      auto params = pr::get_object(m.fields, "params").value_or(pr::Object{});
      c.deliver(extension_event("chatinGroup", {{"msj", pr::get_text(params, "chatinGroup").value_or("")}, {"player", "Ana"}}));
    }
  }

  // The client of the latest attempt; it needs at least one attempt to have been made, as clients_
  // is empty before that.
  platform::ScriptedMultiplayerClient& client() { return *clients_.back(); }
  void run() { h_.loop.advance(20); }

  // On the groups screen, logged in.
  void to_groups() {
    // The first run() lets the connection finish before loguea() sends the login, and the second
    // lets the login and the replies after it through.
    vestibulo_->cargapantalla2(jugador());
    run();
    vestibulo_->loguea();
    run();
    ASSERT_EQ(vestibulo_->pantalla(), 6u);
  }
  // On the room list of `grupo`, with the group's listing answered.
  void to_room_list(unsigned grupo, pr::Object listing = {}) {
    to_groups();
    vestibulo_->joingrupo(grupo);
    run();
    // An empty listing means the default one with Ana alone, so a caller who wants other contents
    // has to pass at least one field.
    if (listing.empty()) listing = {{"usuariosgrupo", pr::TextArray{"Ana"}}};
    // answer() has no branch for "inGroup", so the listing is delivered here, after the request
    // has gone out.
    client().deliver(extension_event("inGroup", listing));
    run();
    ASSERT_EQ(vestibulo_->pantalla(), 7u);
  }

  platform::DisplayObject* part(std::string_view name) const {
    auto* s = vestibulo_->pantalla_actual();
    return s ? s->find(name) : nullptr;
  }
  bool shown(std::string_view name) const {
    auto* p = part(name);
    return p && p->visible();
  }
  std::string text(std::string_view name, const platform::DisplayObject* in = nullptr) const {
    const auto* where = in ? in : vestibulo_->pantalla_actual();
    auto* t = where ? where->find_as<platform::TextField>(name) : nullptr;
    return t ? t->text() : "<none>";
  }
  int conector_frame() const {
    auto* s = vestibulo_->pantalla_actual();
    auto* c = s ? s->find_as<platform::Clip>("conector") : nullptr;
    return c ? c->current_frame() : 0;
  }
  // Taps a named control through the stage, as a finger would.
  bool tap(platform::DisplayObject* o) {
    // False means the control could not be reached, for instance because something covers it; the
    // loop is then not advanced.
    if (!velmora::testing::tap_if_reachable(h_.stage, o)) return false;
    run();
    return true;
  }
  // Searches the whole stage, not just the current screen as part() does.
  bool tap(std::string_view name) { return tap(h_.stage.find(name)); }
  // The keyboard, as the window hands it on.
  void type(std::string_view typed) {
    // The text goes to whatever holds the keyboard, so a field must have the focus first.
    h_.stage.keyboard().text(typed);
    run();
  }
  void press(platform::Key key) {
    h_.stage.keyboard().key({key});
    run();
  }

  // Members are destroyed in reverse order: the lobby goes before the session it refers to, and
  // both go before the library and the stage with its loop.
  platform::HeadlessStage h_;
  platform::Library library_;
  std::shared_ptr<platform::DisplayObject> raiz_ = std::make_shared<platform::DisplayObject>();
  std::vector<platform::ScriptedMultiplayerClient*> clients_;
  std::unique_ptr<OnlineSession> session_;
  std::unique_ptr<OnlineLobby> vestibulo_;
  std::vector<std::string> log_, game_rooms_;
  std::vector<std::pair<std::string, std::function<void(platform::DisplayObject::Ptr)>>> photos_;
  int menu_ = 0, paratimer_ = 0;
  // Read when the event happens, so a test sets them beforehand. refuse_next_ resets itself; the
  // others hold until changed.
  bool en_mesa_ = false, refuse_next_ = false, refuse_login_ = false, echo_chat_ = true;
};

}  // namespace velmora::online::testing
