#pragma once
// The dispatcher of what the game server sends: feature modules (the
// connection screen, the lobby, the online game, private games) register a
// handler by command name ("ready", "chatinGroup"...) for the zone's
// extension responses, or by event type ("room_join", "connection_lost"...)
// for the envelope's other events. A command nobody registered is ignored.
// A handler answers false when the params are malformed (a missing key, a
// wrong type, a card out of range); the dispatcher logs it and nothing else
// happens. A handler may register or drop handlers, its own included, while
// it runs.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/message.h"

namespace velmora::online {

using MessageHandler = std::function<bool(const protocol::Object& params)>;

class RecibeMensaje;

// Drops its handler when destroyed; movable, like a screen's member.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<RecibeMensaje*> owner, std::uint64_t id) : owner_(std::move(owner)), id_(id) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept;
  ~Subscription() { release(); }
  void release();

 private:
  std::weak_ptr<RecibeMensaje*> owner_;
  std::uint64_t id_ = 0;
};

class RecibeMensaje {
 public:
  explicit RecibeMensaje(std::function<void(const std::string&)> log = nullptr);
  RecibeMensaje(const RecibeMensaje&) = delete;
  RecibeMensaje& operator=(const RecibeMensaje&) = delete;

  // An extension_response's cmd.
  [[nodiscard]] Subscription on_command(const std::string& cmd, MessageHandler handler);
  // Any other event's type; "connection_lost" also carries the app's own
  // reasons ("closed", "connect_failed", "disconnect").
  [[nodiscard]] Subscription on_event(const std::string& type, MessageHandler handler);

  // One event of the server, to the handlers of its name, in order of registration.
  void recibemensaje(const protocol::Message& event);

 private:
  friend class Subscription;
  struct Entry {
    std::uint64_t id;
    std::string key;
    MessageHandler handler;
  };
  Subscription add(std::string key, MessageHandler handler);
  void remove(std::uint64_t id);
  bool holds(std::uint64_t id) const;
  void deliver(const std::string& key, const protocol::Object& params);

  std::function<void(const std::string&)> log_;
  std::vector<Entry> entries_;
  std::uint64_t next_id_ = 1;
  std::shared_ptr<RecibeMensaje*> self_ = std::make_shared<RecibeMensaje*>(this);
};

// A module's handlers that are its own member functions, registered with one
// dispatcher and all dropped with the module.
class Subscriptions {
 public:
  explicit Subscriptions(RecibeMensaje& router) : router_(router) {}

  template <class Owner>
  void command(const std::string& cmd, Owner* owner, bool (Owner::*member)(const protocol::Object&)) {
    list_.push_back(router_.on_command(cmd, handler_of(owner, member)));
  }
  template <class Owner>
  void event(std::string_view type, Owner* owner, bool (Owner::*member)(const protocol::Object&)) {
    list_.push_back(router_.on_event(std::string(type), handler_of(owner, member)));
  }

 private:
  template <class Owner>
  static MessageHandler handler_of(Owner* owner, bool (Owner::*member)(const protocol::Object&)) {
    return [owner, member](const protocol::Object& params) { return (owner->*member)(params); };
  }

  RecibeMensaje& router_;
  std::vector<Subscription> list_;
};

}  // namespace velmora::online
