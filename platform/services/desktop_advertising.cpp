/*
 * Builds one consent object and one interstitial with the service and hands out the same two on
 * every call. Their failures are posted to the loop with a copy of the handler, so replacing the
 * handlers later does not alter an answer already queued. Without a handler nothing is posted.
 */
#include "platform/services/desktop_advertising.h"

namespace velmora::platform {
namespace {

const ServiceError kAbsent{kNoAdvertisingNetwork, "no advertising network on this desktop"};

}  // namespace

class DesktopAdvertising::NoConsent final : public ConsentInformation {
 public:
  explicit NoConsent(EventLoop& loop) : loop_(loop) {}
  // 0 differs from kConsentRequired (2), so no form is called for.
  int consent_status() const override { return 0; }
  void request_update(std::function<void()>, ErrorHandler on_failure) override {
    if (on_failure) loop_.post([on_failure] { on_failure(kAbsent); });
  }
  bool is_form_available() const override { return false; }
  void load_form(std::function<void()>, ErrorHandler on_failure) override {
    if (on_failure) loop_.post([on_failure] { on_failure(kAbsent); });
  }
  void show_form() override {}

 private:
  EventLoop& loop_;
};

class DesktopAdvertising::NoInterstitial final : public Interstitial {
 public:
  explicit NoInterstitial(EventLoop& loop) : loop_(loop) {}
  void set_handlers(InterstitialHandlers handlers) override { handlers_ = std::move(handlers); }
  void set_unit(const std::string&) override {}
  void load() override {
    if (handlers_.error) loop_.post([error = handlers_.error] { error(kNoAdvertisingNetwork); });
  }
  bool is_loaded() const override { return false; }
  void show() override {
    // No load succeeds here, so show() can only fail; with a handler set it posts
    // failed_to_show(-1).
    if (handlers_.failed_to_show) {
      loop_.post([failed = handlers_.failed_to_show] { failed(kNoAdvertisingNetwork); });
    }
  }

 private:
  EventLoop& loop_;
  InterstitialHandlers handlers_;
};

DesktopAdvertising::DesktopAdvertising(EventLoop& loop)
    : consent_(std::make_unique<NoConsent>(loop)),
      interstitial_(std::make_unique<NoInterstitial>(loop)) {}

// Defined here, where the nested classes are complete, as the unique_ptr members need to delete
// them.
DesktopAdvertising::~DesktopAdvertising() = default;

ConsentInformation& DesktopAdvertising::consent() { return *consent_; }

Interstitial& DesktopAdvertising::create_interstitial() { return *interstitial_; }

}  // namespace velmora::platform
