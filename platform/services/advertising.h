#pragma once
// The advertising service for the Google mobile advertising network, with its
// consent part: banner, interstitial, consent information and form. Every
// answer (initialised, update and form results, a banner view, advert events)
// arrives later on the app's event loop, never inside the call that asked.

#include <functional>
#include <string>

#include "platform/services/service_error.h"

namespace velmora::platform {

enum class AdNetwork { google_mobile_ads };

// Consent status value that means a consent form must be shown.
inline constexpr int kConsentRequired = 2;

class ConsentInformation {
 public:
  virtual ~ConsentInformation() = default;
  virtual int consent_status() const = 0;
  // An update with default parameters.
  virtual void request_update(std::function<void()> on_success, ErrorHandler on_failure) = 0;
  virtual bool is_form_available() const = 0;
  virtual void load_form(std::function<void()> on_success, ErrorHandler on_failure) = 0;
  virtual void show_form() = 0;
};

struct BannerHandlers {
  std::function<void()> loaded;
  std::function<void(int code)> error;
  std::function<void()> opened;
  std::function<void()> closed;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void set_handlers(BannerHandlers handlers) = 0;
  virtual void set_adaptive_size() = 0;
  // Centred horizontally at the bottom of the screen.
  virtual void place_bottom_centre() = 0;
  virtual void set_unit(const std::string& unit_id) = 0;
  virtual void load() = 0;  // a default request
  virtual void show() = 0;
  virtual void hide() = 0;
};

struct InterstitialHandlers {
  std::function<void()> loaded;
  std::function<void(int code)> error;
  std::function<void()> shown;
  std::function<void(int code)> failed_to_show;
  std::function<void()> dismissed;
};

class Interstitial {
 public:
  virtual ~Interstitial() = default;
  virtual void set_handlers(InterstitialHandlers handlers) = 0;
  virtual void set_unit(const std::string& unit_id) = 0;
  virtual void load() = 0;  // a default request
  virtual bool is_loaded() const = 0;
  virtual void show() = 0;
};

class AdvertisingService {
 public:
  virtual ~AdvertisingService() = default;
  virtual bool is_supported() const = 0;
  virtual bool is_platform_supported(AdNetwork network) const = 0;
  virtual void setup(AdNetwork network) = 0;
  // "Android" on Android devices.
  virtual std::string implementation_name() const = 0;
  virtual void initialise(std::function<void()> on_initialised) = 0;
  virtual ConsentInformation& consent() = 0;
  // The view arrives later; it belongs to the service.
  virtual void create_banner_view(std::function<void(BannerView&)> on_created) = 0;
  // The one interstitial; it belongs to the service.
  virtual Interstitial& create_interstitial() = 0;
};

}  // namespace velmora::platform
