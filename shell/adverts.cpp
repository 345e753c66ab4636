/*
 * Decides when the bottom banner and the full-screen interstitial are loaded, shown and hidden,
 * and ties the next deal to an interstitial's dismissal. create() has to come first: until then
 * exists() is false and the next-deal press goes straight on to its hook. After that the service's
 * events drive the rest: an opening interstitial stops the music and hides the banner, and its
 * closing brings back the banner, and the music if it may play. The press count and two flags link
 * amanosiguiente() with intclosedHandler().
 */
#include "shell/adverts.h"

namespace velmora::shell {
namespace {

constexpr int kLargeScreen = 700;

const std::string& for_device(const std::string& android, const std::string& small, const std::string& large,
                              bool is_android, int screenX) {
  if (is_android) return android;
  // A width of 700 already counts as large, 699 as small. The result refers into the caller's
  // AdUnits, which must outlive it.
  return screenX >= kLargeScreen ? large : small;
}

}  // namespace

const std::string& banner_unit(const AdUnits& u, bool android, int screenX) {
  return for_device(u.android_banner, u.ios_small_banner, u.ios_large_banner, android, screenX);
}

const std::string& interstitial_unit(const AdUnits& u, bool android, int screenX) {
  return for_device(u.android_interstitial, u.ios_small_interstitial, u.ios_large_interstitial, android, screenX);
}

Adverts::Adverts(platform::AdvertisingService& service, const AdUnits& units,
                 BackgroundMusic& music, AdvertsHooks hooks)
    : service_(service), units_(units), music_(music), hooks_(std::move(hooks)) {}

void Adverts::create(int screenX) {
  if (exists()) return;
  screenX_ = screenX;
  service_.create_banner_view([this](platform::BannerView& view) { on_banner_arrived(view); });
  interstitial_ = &service_.create_interstitial();
  interstitial_->set_handlers({
      [this] { intloadedHandler(); },
      [this](int code) { interrorHandler(code); },
      [this] { intopenedHandler(); },
      [this](int code) { failedToShowHandler(code); },
      [this] { intclosedHandler(); },
  });
  android_ = service_.implementation_name() == "Android";
  interstitial_->set_unit(interstitial_unit(units_, android_, screenX_));
}

void Adverts::on_banner_arrived(platform::BannerView& view) {
  // Only the first banner to arrive is kept and given handlers.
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
  view.set_unit(banner_unit(units_, android_, screenX_));
  view.load();
  // It may arrive while an interstitial is on screen: it shows after the dismissal.
  if (!interstmostrado_) view.show();
}

void Adverts::request_interstitial() {
  if (exists() && !interstitial_->is_loaded()) interstitial_->load();
}

bool Adverts::show_interstitial() {
  if (!exists() || !interstitial_->is_loaded()) return false;
  interstitial_->show();
  return true;
}

void Adverts::on_menu_built() {
  // With this off, an interstitial dismissed over the menu starts no deal.
  intersticialpuntos_ = false;
  request_interstitial();
}

void Adverts::on_next_deal_shown() {
  punteroanuncio_ = 0;
  awaiting_dismissal_ = false;
}

void Adverts::amanosiguiente() {
  if (!exists()) return next_deal();
  if (!interstitial_->is_loaded()) {
    request_interstitial();
    return next_deal();
  }
  ++punteroanuncio_;
  interstitial_->show();
  intersticialpuntos_ = true;
  awaiting_dismissal_ = true;
  // Only presses that find a loaded interstitial are counted. The first and second leave the deal
  // to the dismissal; the third makes the count 3, turns the flag off and deals here, so its
  // dismissal does not deal again.
  if (punteroanuncio_ > 2) {
    intersticialpuntos_ = false;
    request_interstitial();
    next_deal();
  }
}

void Adverts::cargaintersticialmulti() {
  if (exists()) {
    if (interstitial_->is_loaded()) {
      interstitial_->show();
    } else {
      request_interstitial();
    }
  }
  // Runs at once, whether or not an interstitial was shown.
  if (hooks_.nuevapartidam) hooks_.nuevapartidam();
}

void Adverts::errorHandler(int code) { trace("Error " + std::to_string(code)); }

void Adverts::interrorHandler(int code) { trace("Error " + std::to_string(code)); }

void Adverts::failedToShowHandler(int code) { trace("Error " + std::to_string(code)); }

void Adverts::intopenedHandler() {
  music_.stop();
  interstmostrado_ = true;
  if (adView_) adView_->hide();
}

void Adverts::intclosedHandler() {
  if (music_.may_play()) music_.start();
  // A closing with no opening before it leaves the banner and the deal alone.
  if (!interstmostrado_) return;
  interstmostrado_ = false;
  if (adView_) adView_->show();
  if (intersticialpuntos_ && awaiting_dismissal_) next_deal();
}

void Adverts::next_deal() {
  // Cleared before the hook runs, so a dismissal during it cannot deal twice.
  awaiting_dismissal_ = false;
  if (hooks_.next_deal) hooks_.next_deal();
}

void Adverts::trace(const std::string& line) const {
  if (hooks_.trace) hooks_.trace(line);
}

}  // namespace velmora::shell
