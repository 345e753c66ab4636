#include "shell/adverts.h"

namespace velmora::shell {
namespace {

constexpr int kPantallaGrande = 700;

const std::string& por_dispositivo(const std::string& android, const std::string& pequena,
                                   const std::string& grande, bool es_android, int screenX) {
  if (es_android) return android;
  return screenX >= kPantallaGrande ? grande : pequena;
}

}  // namespace

const std::string& unidad_banner(const AdUnits& u, bool android, int screenX) {
  return por_dispositivo(u.banner_android, u.banner_ios_pequena, u.banner_ios_grande, android,
                         screenX);
}

const std::string& unidad_intersticial(const AdUnits& u, bool android, int screenX) {
  return por_dispositivo(u.intersticial_android, u.intersticial_ios_pequena,
                         u.intersticial_ios_grande, android, screenX);
}

Adverts::Adverts(platform::AdvertisingService& service, const AdUnits& unidades,
                 BackgroundMusic& musica, AdvertsHooks hooks)
    : service_(service), unidades_(unidades), musica_(musica), hooks_(std::move(hooks)) {}

void Adverts::crea(int screenX) {
  if (existe()) return;
  screenX_ = screenX;
  service_.create_banner_view([this](platform::BannerView& view) { banner_llega(view); });
  interstitial_ = &service_.create_interstitial();
  interstitial_->set_handlers({
      [this] { intloadedHandler(); },
      [this](int code) { interrorHandler(code); },
      [this] { intopenedHandler(); },
      [this](int code) { failedToShowHandler(code); },
      [this] { intclosedHandler(); },
  });
  android_ = service_.implementation_name() == "Android";
  interstitial_->set_unit(unidad_intersticial(unidades_, android_, screenX_));
}

void Adverts::banner_llega(platform::BannerView& view) {
  if (adView_) return;
  adView_ = &view;
  view.set_handlers({
      [this] { loadedHandler(); },
      [this](int code) { errorHandler(code); },
      [this] { openedHandler(); },
      [this] { closedHandler(); },
  });
  view.set_adaptive_size();
  view.place_bottom_centre();
  view.set_unit(unidad_banner(unidades_, android_, screenX_));
  view.load();
  // It may arrive while an interstitial is on screen: it shows after the dismissal.
  if (!interstmostrado_) view.show();
}

void Adverts::pideIntersticial() {
  if (existe() && !interstitial_->is_loaded()) interstitial_->load();
}

bool Adverts::muestraIntersticial() {
  if (!existe() || !interstitial_->is_loaded()) return false;
  interstitial_->show();
  return true;
}

void Adverts::alCargarMenu() {
  intersticialpuntos_ = false;
  pideIntersticial();
}

void Adverts::botonSiguienteMostrado() {
  punteroanuncio_ = 0;
  espera_cierre_ = false;
}

void Adverts::amanosiguiente() {
  if (!existe()) return siguiente_mano();
  if (!interstitial_->is_loaded()) {
    pideIntersticial();
    return siguiente_mano();
  }
  ++punteroanuncio_;
  interstitial_->show();
  intersticialpuntos_ = true;
  espera_cierre_ = true;
  if (punteroanuncio_ > 2) {
    intersticialpuntos_ = false;
    pideIntersticial();
    siguiente_mano();
  }
}

void Adverts::cargaintersticialmulti() {
  if (existe()) {
    if (interstitial_->is_loaded()) {
      interstitial_->show();
    } else {
      pideIntersticial();
    }
  }
  if (hooks_.nuevapartidam) hooks_.nuevapartidam();
}

void Adverts::errorHandler(int code) { traza("Error " + std::to_string(code)); }

void Adverts::interrorHandler(int code) { traza("Error " + std::to_string(code)); }

void Adverts::failedToShowHandler(int code) { traza("Error " + std::to_string(code)); }

void Adverts::intopenedHandler() {
  musica_.para();
  interstmostrado_ = true;
  if (adView_) adView_->hide();
}

void Adverts::intclosedHandler() {
  if (musica_.puede_sonar()) musica_.empieza();
  if (!interstmostrado_) return;
  interstmostrado_ = false;
  if (adView_) adView_->show();
  if (intersticialpuntos_ && espera_cierre_) siguiente_mano();
}

void Adverts::siguiente_mano() {
  espera_cierre_ = false;
  if (hooks_.siguienteMano) hooks_.siguienteMano();
}

void Adverts::traza(const std::string& line) const {
  if (hooks_.traza) hooks_.traza(line);
}

}  // namespace velmora::shell
