/*
 * Shows a countdown clip whose text and sounds follow one counter. The constructor draws the start
 * value before starting the timer; each tick then lowers the counter and redraws. At zero the
 * timer stops but the clip stays on its parent until para() or the destructor removes it.
 */
#include "online/widgets/cuenta_atras.h"

#include "platform/display/text_field.h"

namespace velmora::online {

namespace {
constexpr std::string_view kCrono = "crono";
constexpr std::string_view kFin = "finsound";

void set_texts(platform::DisplayObject& o, const std::string& text) {
  for (const char* name : {"texto", "texto_sombra"})
    if (auto* t = dynamic_cast<platform::TextField*>(o.find(name))) t->set_text(text);
}
}  // namespace

CuentaAtras::CuentaAtras(const platform::Library& library, platform::DisplayObject& parent,
                         platform::EventLoop& loop, Kind kind, int inicio, bool musica, CountdownSounds sonidos)
    : kind_(kind),
      cuenta_(inicio),
      musica_(musica),
      sonidos_(std::move(sonidos)),
      object_(library.create(kind == Kind::own ? "cuentaatras" : "cuentaatrasopo")),
      timer_(loop, 1000) {
  // An unknown clip name leaves an empty object, so later dereferences of object_ hold and texto()
  // returns an empty string.
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  object_->set_mouse_enabled(false);
  parent.add_child(object_);
  muestra();
  timer_.attach([this] { tick(); });
  timer_.start();
}

CuentaAtras::~CuentaAtras() { para(); }

void CuentaAtras::para() {
  timer_.reset();
  timer_.detach_all();
  // Clearing sonando_ afterwards keeps the destructor's second para() from stopping the sound
  // again.
  if (sonando_ && sonidos_.stop) sonidos_.stop(kCrono);
  sonando_ = false;
  object_->remove_from_parent();
}

std::string CuentaAtras::texto() const {
  const auto* t = dynamic_cast<const platform::TextField*>(object_->find("texto"));
  return t ? t->text() : std::string{};
}

void CuentaAtras::muestra() {
  set_texts(*object_, cuenta_ > 0 ? std::to_string(cuenta_) : "FIN");
  if (!musica_ || !sonidos_.play) return;
  // Only the exact value 5 starts the sound: a start of 5 plays it during construction, a start of
  // 4 never does.
  if (kind_ == Kind::own && cuenta_ == 5) {
    sonidos_.play(kCrono, volumencuenta);
    sonando_ = true;
  }
  if (kind_ == Kind::opponent && cuenta_ == 0) sonidos_.play(kFin, volumencuenta);
}

void CuentaAtras::tick() {
  if (cuenta_ <= 0) return;
  --cuenta_;
  muestra();
  if (cuenta_ == 0) timer_.stop();
}

}  // namespace velmora::online
