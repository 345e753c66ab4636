/*
 * Runs the invitation panel as a strip of friends that slides under a fixed mask, with at most one
 * friend panel over it. muestra fills the strip, the arrows go through mueve, and the timer then
 * calls paso until pasos_ is down to zero. A tap only reports the friend through the creaprivada
 * hook; the owner answers with espera and later resultado, which both open their panel through
 * abre. While the strip moves or facepriv_ is set, taps and arrows do nothing.
 */
#include "online/facefriends2.h"

#include "platform/display/clip.h"
#include "table/table_screen.h"
#include "platform/widgets/button_tap.h"

namespace velmora::online {

namespace {
constexpr double kPaso = 80;          // one friend along the strip
constexpr int kPasos = 20;            // ... in 20 steps of 4 units
constexpr platform::TimeMs kCadaPaso = 5;
// The strip's window: five avatars and their names, the playing mark above them.
constexpr platform::Rect kVentana{-8, -20, 4 * kPaso + 80, 130};
}  // namespace

facefriends2::facefriends2(platform::EventLoop& loop, const platform::Library& library,
                           platform::FetchPicture carga_foto, Hooks ganchos)
    : loop_(loop),
      library_(library),
      carga_foto_(std::move(carga_foto)),
      ganchos_(std::move(ganchos)),
      object_(library.create("facefriends2")),
      timer_(loop, kCadaPaso) {
  // Without library art an empty object stands in, so object_ is never null; control then finds no
  // named parts and the code that uses it skips them.
  if (!object_) object_ = std::make_shared<platform::DisplayObject>();
  object_->set_name("facefriends2");
  tira_ = object_->find("amigosmc");
  if (!tira_) {
    auto tira = std::make_shared<platform::DisplayObject>();
    tira_ = tira.get();
    object_->add_child(std::move(tira));
  }
  tira_->set_mask(kVentana);
  for (const char* o : {"noamigos", "flechaizq", "flechader"}) muestra_control(o, false);
  if (auto* spinner = object_->find_as<platform::Clip>("esperamc")) spinner->play_from(1);
  auto boton = [this](const char* nombre, std::function<void()> accion) {
    if (auto* c = control(nombre)) platform::set_button_tap(*c, std::move(accion));
  };
  boton("continuabt", [this] {
    if (ganchos_.salir) ganchos_.salir();
  });
  boton("flechaizq", [this] { mueve(-1); });
  boton("flechader", [this] { mueve(+1); });
  timer_.attach([this] { paso(); });
}

facefriends2::~facefriends2() {
  // The timer's callback holds this, so it is stopped and detached before anything it touches goes
  // away.
  timer_.reset();
  timer_.detach_all();
  facepriv_.reset();
  object_->remove_from_parent();
}

void facefriends2::muestra_control(std::string_view nombre, bool visible) {
  if (auto* c = control(nombre)) c->set_visible(visible);
}

void facefriends2::muestra(const std::vector<ListedFriend>& amigos) {
  if (auto* spinner = object_->find_as<platform::Clip>("esperamc")) {
    spinner->stop();
    spinner->set_visible(false);
  }
  tira_->remove_all_children();
  avatares_.clear();
  primero_ = 1;
  for (std::size_t i = 0; i < amigos.size(); ++i) pon_amigo(amigos[i], i);
  muestra_control("noamigos", amigos.empty());
  muestra_control("rotulo", !amigos.empty());
  flechas();
}

void facefriends2::pon_amigo(const ListedFriend& amigo, std::size_t i) {
  auto hueco = library_.create("amigopriv");
  if (!hueco) hueco = std::make_shared<platform::DisplayObject>();
  auto avatar = std::make_shared<table::Avatar>(library_);
  avatar->rellena(amigo.amigo.first_name, amigo.amigo.picture_url);
  avatar->estajugando(amigo.jugando);
  (hueco->find("amigomc") ? *hueco->find("amigomc") : *hueco).add_child(avatar->object());
  hueco->set_x(kPaso * static_cast<double>(i));
  // The handler keeps its own copy of the record, since the list given to muestra may be gone by
  // the time of the tap.
  platform::set_button_tap(*hueco, [this, a = amigo.amigo] { toca(a); });
  tira_->add_child(hueco);
  pide_foto(carga_foto_, avatar);
  avatares_.push_back(std::move(avatar));
}

void facefriends2::toca(const FriendRecord& amigo) {
  // The strip is under a panel, or on its way.
  if (facepriv_ || moviendo()) return;
  if (ganchos_.creaprivada) ganchos_.creaprivada(amigo);
}

void facefriends2::mueve(int sentido) {
  if (moviendo() || facepriv_ || !puede_mover(sentido)) return;
  // primero_ takes its final value before the strip has moved, so flechas already shows the arrows
  // for where the move will end.
  primero_ += sentido;
  sentido_ = sentido;
  pasos_ = kPasos;
  flechas();
  timer_.start();
}

void facefriends2::paso() {
  if (pasos_ <= 0) return timer_.stop();
  // Each tick shifts every slot by 80 / 20 = 4 units, against the sign of sentido_; 20 ticks make
  // exactly one friend's width.
  for (const auto& hueco : tira_->children()) hueco->set_x(hueco->x() - kPaso / kPasos * sentido_);
  if (--pasos_ == 0) timer_.stop();
}

// Left while friends lie before the first shown, right while some lie after the last.
bool facefriends2::puede_mover(int sentido) const {
  // The last value primero_ may take with the window still full: 7 friends give 7 - 4 = 3, showing
  // 3 to 7. With five friends or fewer it is at most 1, so the right arrow stays hidden.
  const int ultimo_primero = static_cast<int>(avatares_.size()) - (kVisibles - 1);
  return sentido > 0 ? primero_ < ultimo_primero : primero_ > 1;
}

void facefriends2::flechas() {
  muestra_control("flechaizq", !facepriv_ && puede_mover(-1));
  muestra_control("flechader", !facepriv_ && puede_mover(+1));
}

// The panel must not be null. Once one is open, facepriv_ stays set until destruction, so the
// strip does not come back: a later panel only takes the place of this one.
void facefriends2::abre(std::unique_ptr<FriendPanel> panel) {
  if (facepriv_) facepriv_->quita();
  facepriv_ = std::move(panel);
  object_->add_child(facepriv_->object());
  // The strip is not for taps now; its ends would show beside the panel.
  tira_->set_visible(false);
  muestra_control("rotulo", false);
  flechas();
}

void facefriends2::espera(const FriendRecord& amigo, bool musica, CountdownSounds sonidos) {
  muestra_control("continuabt", false);
  abre(std::make_unique<FriendPanel>(library_, "facepriv3", amigo, carga_foto_));
  // Comes after abre, because the countdown belongs to the panel that abre has just stored.
  facepriv_->cuenta(loop_, musica, std::move(sonidos));
}

void facefriends2::paracuenta() {
  if (facepriv_) facepriv_->paracuenta();
}

void facefriends2::resultado(std::string_view panel) {
  // Copied first, because abre destroys the old panel together with its record. With no panel open
  // the outcome shows an empty record.
  const FriendRecord amigo = facepriv_ ? facepriv_->amigo() : FriendRecord{};
  abre(std::make_unique<FriendPanel>(library_, panel, amigo, carga_foto_));
  muestra_control("continuabt", true);
}

}  // namespace velmora::online
