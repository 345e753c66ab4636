#pragma once
// The banner and the interstitial adverts. The banner is created once and
// shown on every screen except while an interstitial is on screen. An
// interstitial is requested at a few triggers when none is loaded and shown
// at a few pauses when one is; between two deals the next deal waits for its
// dismissal, except at the third press of the next-deal button in the same
// break, which starts the deal whatever the advert does. Without the
// advertising service (create() never called) every pause goes on at once.
//
// Deliberate difference: a dismissal starts the next deal only when a press
// of the next-deal button in the current break is still waiting for it, so a
// stale `intersticialpuntos` can never start a second deal.

#include <functional>
#include <string>

#include "platform/services/advertising.h"
#include "shell/background_music.h"
#include "shell/settings.h"

namespace velmora::shell {

// The unit for this device: Android, else iOS by screen width (700 or more is large).
const std::string& banner_unit(const AdUnits& units, bool android, int screenX);
const std::string& interstitial_unit(const AdUnits& units, bool android, int screenX);

struct AdvertsHooks {
  // The next-deal step of the single-player deal chain.
  std::function<void()> next_deal;
  // Leaves the result screen of an online game (`nuevapartidam`).
  std::function<void()> nuevapartidam;
  std::function<void(const std::string&)> trace;
};

class Adverts {
 public:
  Adverts(platform::AdvertisingService& service, const AdUnits& units,
          BackgroundMusic& music, AdvertsHooks hooks);
  Adverts(const Adverts&) = delete;
  Adverts& operator=(const Adverts&) = delete;

  // Creates the banner (it arrives later) and the interstitial; start-up
  // calls it only when the advertising service exists on the device.
  void create(int screenX);
  bool exists() const { return interstitial_ != nullptr; }

  // A trigger for a new interstitial: loads one when none is loaded (the
  // menu is built, a game is set up, an online game starts).
  void request_interstitial();
  // A pause that shows a loaded interstitial (the options screens); true when
  // one was shown. The caller builds its screen beneath it at once.
  bool show_interstitial();
  // The main menu is being built.
  void on_menu_built();
  // The next-deal button was shown: a new break begins.
  void on_next_deal_shown();
  // `amanosiguiente`: the next-deal button was pressed.
  void amanosiguiente();
  // `cargaintersticialmulti`: the menu button of an online result screen.
  void cargaintersticialmulti();

  // Banner events.
  void loadedHandler() {}
  void openedHandler() {}
  void closedHandler() {}
  void errorHandler(int code);
  // Interstitial events.
  void intloadedHandler() {}
  void interrorHandler(int code);
  void failedToShowHandler(int code);
  void intopenedHandler();
  void intclosedHandler();

  bool interstmostrado() const { return interstmostrado_; }
  bool intersticialpuntos() const { return intersticialpuntos_; }
  int punteroanuncio() const { return punteroanuncio_; }
  bool banner_created() const { return adView_ != nullptr; }

 private:
  void on_banner_arrived(platform::BannerView& view);
  void next_deal();
  void trace(const std::string& line) const;

  platform::AdvertisingService& service_;
  const AdUnits& units_;
  BackgroundMusic& music_;
  AdvertsHooks hooks_;
  int screenX_ = 0;
  bool android_ = false;  // the service runs on Android: its own units, whatever the width
  platform::BannerView* adView_ = nullptr;
  platform::Interstitial* interstitial_ = nullptr;
  bool interstmostrado_ = false;
  bool intersticialpuntos_ = false;
  int punteroanuncio_ = 0;
  bool awaiting_dismissal_ = false;  // a press in this break waits for the dismissal
};

}  // namespace velmora::shell
