/*
 * Routes what the server sends to the handlers registered for it. An extension response is looked
 * up by its inner command and other events by their type, in one list kept in registration order.
 * Each registration returns a Subscription holding an id and a weak pointer to the dispatcher, so
 * a token that outlives the dispatcher removes nothing.
 */
#include "online/recibemensaje.h"

#include <algorithm>
#include <utility>

namespace velmora::online {

namespace pr = protocol;

namespace {
// Commands and event types share one table; a prefix keeps them apart.
std::string command_key(const std::string& cmd) { return "cmd:" + cmd; }
std::string event_key(const std::string& type) { return "evento:" + type; }
}  // namespace

// The current handler goes first, because overwriting the id would leave its entry with no token
// to remove it. Zeroing the source's id keeps its destructor from dropping the handler just moved;
// id 0 means no handler, as real ids start at 1.
Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    release();
    owner_ = std::move(other.owner_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Subscription::release() {
  if (auto owner = owner_.lock(); owner && id_ != 0) (*owner)->remove(id_);
  id_ = 0;
  owner_.reset();
}

RecibeMensaje::RecibeMensaje(std::function<void(const std::string&)> log) : log_(std::move(log)) {}

Subscription RecibeMensaje::on_command(const std::string& cmd, MessageHandler handler) {
  return add(command_key(cmd), std::move(handler));
}

Subscription RecibeMensaje::on_event(const std::string& type, MessageHandler handler) {
  return add(event_key(type), std::move(handler));
}

void RecibeMensaje::recibemensaje(const pr::Message& event) {
  if (event.type != pr::event::kExtensionResponse) return deliver(event_key(event.type), event.fields);
  const auto cmd = pr::get_text(event.fields, "cmd");
  const auto params = pr::get_object(event.fields, "params");
  if (!cmd || !params) {
    if (log_) log_("online: an extension response without cmd or params, ignored");
    return;
  }
  deliver(command_key(*cmd), *params);
}

Subscription RecibeMensaje::add(std::string key, MessageHandler handler) {
  const auto id = next_id_++;
  entries_.push_back({id, std::move(key), std::move(handler)});
  return Subscription(self_, id);
}

void RecibeMensaje::remove(std::uint64_t id) {
  std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

bool RecibeMensaje::holds(std::uint64_t id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
}

void RecibeMensaje::deliver(const std::string& key, const pr::Object& params) {
  // A copy: handlers may change the table while they run.
  std::vector<Entry> targets;
  for (const auto& e : entries_)
    if (e.key == key) targets.push_back(e);
  // Taken before any handler runs: once one has destroyed the dispatcher, holds() would read freed
  // members.
  const auto alive = std::weak_ptr<RecibeMensaje*>(self_);
  for (const auto& e : targets) {
    if (alive.expired()) return;  // a handler closed the whole session
    // An earlier handler may have dropped this one, whose owner can be gone although the copy
    // still lists it. Handlers added meanwhile wait for the next message.
    if (!holds(e.id)) continue;
    if (!e.handler(params) && log_) log_("online: malformed " + key + ", ignored");
  }
}

}  // namespace velmora::online
