#pragma once
// Scripted advertising service: the test chooses what the device supports
// and the consent answers, then delivers each answer when it wants (as the
// loop would, later). Banner and interstitial record what the app did.

#include <optional>

#include "platform/services/advertising.h"
#include "platform/services/fake/call_log.h"

namespace velmora::platform::fake {

class FakeConsent final : public ConsentInformation {
 public:
  explicit FakeConsent(CallLog& log) : log_(log) {}
  int consent_status() const override { return status; }
  void request_update(std::function<void()> on_success, ErrorHandler on_failure) override;
  bool is_form_available() const override { return form_available; }
  void load_form(std::function<void()> on_success, ErrorHandler on_failure) override;
  void show_form() override;

  // Answers the pending update / form load; false when none was asked.
  bool answer_update(std::optional<ServiceError> failure = std::nullopt);
  bool answer_form(std::optional<ServiceError> failure = std::nullopt);

  int status = 0;
  bool form_available = false;
  int forms_shown = 0;

 private:
  CallLog& log_;
  std::function<void()> update_success_, form_success_;
  ErrorHandler update_failure_, form_failure_;
};

class FakeBanner final : public BannerView {
 public:
  explicit FakeBanner(CallLog& log) : log_(log) {}
  void set_handlers(BannerHandlers handlers) override { this->handlers = std::move(handlers); }
  void set_adaptive_size() override { adaptive = true; }
  void place_bottom_centre() override { bottom_centre = true; }
  void set_unit(const std::string& unit_id) override { unit = unit_id; }
  void load() override { ++loads; }
  void show() override;
  void hide() override;

  BannerHandlers handlers;
  std::string unit;
  bool adaptive = false, bottom_centre = false, visible = false;
  int loads = 0;

 private:
  CallLog& log_;
};

class FakeInterstitial final : public Interstitial {
 public:
  explicit FakeInterstitial(CallLog& log) : log_(log) {}
  void set_handlers(InterstitialHandlers handlers) override { this->handlers = std::move(handlers); }
  void set_unit(const std::string& unit_id) override { unit = unit_id; }
  void load() override;
  bool is_loaded() const override { return loaded; }
  void show() override;

  // The service's side: a load finishes or fails; a show opens, fails or is dismissed.
  void finish_load();
  void fail_load(int code);
  void open();
  void fail_show(int code);
  void dismiss();

  InterstitialHandlers handlers;
  std::string unit;
  bool loaded = false;
  int load_requests = 0;
  int show_requests = 0;

 private:
  CallLog& log_;
};

class FakeAdvertising final : public AdvertisingService {
 public:
  explicit FakeAdvertising(CallLog& log) : log_(log), consent_(log), banner_(log), interstitial_(log) {}
  bool is_supported() const override { return supported; }
  bool is_platform_supported(AdNetwork) const override { return network_supported; }
  void setup(AdNetwork) override { log_.add("ads_setup"); }
  std::string implementation_name() const override { return implementation; }
  void initialise(std::function<void()> on_initialised) override;
  ConsentInformation& consent() override;
  void create_banner_view(std::function<void(BannerView&)> on_created) override;
  Interstitial& create_interstitial() override;

  // Delivers the "initialised" event / the banner view; false when not asked for.
  bool answer_initialised();
  bool deliver_banner();

  FakeConsent& fake_consent() { return consent_; }
  FakeBanner& banner() { return banner_; }
  FakeInterstitial& interstitial() { return interstitial_; }

  bool supported = true;
  bool network_supported = true;
  std::string implementation = "iOS";

 private:
  CallLog& log_;
  FakeConsent consent_;
  FakeBanner banner_;
  FakeInterstitial interstitial_;
  std::function<void()> on_initialised_;
  std::function<void(BannerView&)> on_banner_;
};

}  // namespace velmora::platform::fake
