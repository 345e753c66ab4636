#include "online/recibemensaje.h"

#include <algorithm>
#include <utility>

namespace velmora::online {

namespace pr = protocol;

namespace {
// Commands and event types share one table; a prefix keeps them apart.
std::string clave_comando(const std::string& cmd) { return "cmd:" + cmd; }
std::string clave_evento(const std::string& tipo) { return "evento:" + tipo; }
}  // namespace

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    release();
    owner_ = std::move(other.owner_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void Subscription::release() {
  if (auto owner = owner_.lock(); owner && id_ != 0) (*owner)->borra(id_);
  id_ = 0;
  owner_.reset();
}

RecibeMensaje::RecibeMensaje(std::function<void(const std::string&)> log) : log_(std::move(log)) {}

Subscription RecibeMensaje::registra_comando(const std::string& cmd, MessageHandler manejador) {
  return registra(clave_comando(cmd), std::move(manejador));
}

Subscription RecibeMensaje::registra_evento(const std::string& tipo, MessageHandler manejador) {
  return registra(clave_evento(tipo), std::move(manejador));
}

void RecibeMensaje::recibemensaje(const pr::Message& evento) {
  if (evento.type != pr::event::kExtensionResponse) return entrega(clave_evento(evento.type), evento.fields);
  const auto cmd = pr::get_text(evento.fields, "cmd");
  const auto params = pr::get_object(evento.fields, "params");
  if (!cmd || !params) {
    if (log_) log_("online: an extension response without cmd or params, ignored");
    return;
  }
  entrega(clave_comando(*cmd), *params);
}

Subscription RecibeMensaje::registra(std::string clave, MessageHandler manejador) {
  const auto id = siguiente_++;
  entradas_.push_back({id, std::move(clave), std::move(manejador)});
  return Subscription(yo_, id);
}

void RecibeMensaje::borra(std::uint64_t id) {
  std::erase_if(entradas_, [id](const Entrada& e) { return e.id == id; });
}

bool RecibeMensaje::sigue(std::uint64_t id) const {
  return std::any_of(entradas_.begin(), entradas_.end(), [id](const Entrada& e) { return e.id == id; });
}

void RecibeMensaje::entrega(const std::string& clave, const pr::Object& params) {
  // A copy: handlers may change the table while they run.
  std::vector<Entrada> destino;
  for (const auto& e : entradas_)
    if (e.clave == clave) destino.push_back(e);
  const auto vivo = std::weak_ptr<RecibeMensaje*>(yo_);
  for (const auto& e : destino) {
    if (vivo.expired()) return;  // a handler closed the whole session
    if (!sigue(e.id)) continue;
    if (!e.manejador(params) && log_) log_("online: malformed " + clave + ", ignored");
  }
}

}  // namespace velmora::online
