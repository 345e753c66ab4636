#pragma once
// Desktop: there is no advertising network on this machine. The service says
// so (not supported); if it is used anyway, nothing loads and every request
// that expects an answer gets a failure on the loop.

#include <memory>

#include "platform/loop/event_loop.h"
#include "platform/services/advertising.h"

namespace velmora::platform {

inline constexpr int kNoAdvertisingNetwork = -1;

class DesktopAdvertising final : public AdvertisingService {
 public:
  explicit DesktopAdvertising(EventLoop& loop);
  ~DesktopAdvertising() override;

  bool is_supported() const override { return false; }
  bool is_platform_supported(AdNetwork) const override { return false; }
  void setup(AdNetwork) override {}
  std::string implementation_name() const override { return "desktop"; }
  void initialise(std::function<void()>) override {}
  ConsentInformation& consent() override;
  void create_banner_view(std::function<void(BannerView&)>) override {}
  Interstitial& create_interstitial() override;

 private:
  class NoConsent;
  class NoInterstitial;
  std::unique_ptr<NoConsent> consent_;
  std::unique_ptr<NoInterstitial> interstitial_;
};

}  // namespace velmora::platform
