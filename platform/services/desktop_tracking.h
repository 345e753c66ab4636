#pragma once
// Desktop: no system asks about tracking here and nothing tracks the player,
// so the status is "restricted" and a request only reports it again.

#include "platform/loop/event_loop.h"
#include "platform/services/tracking_authorisation.h"

namespace velmora::platform {

class DesktopTracking final : public TrackingAuthorisation {
 public:
  explicit DesktopTracking(EventLoop& loop) : loop_(loop) {}
  TrackingStatus status() const override { return TrackingStatus::restricted; }
  void on_status_changed(std::function<void()> handler) override { handler_ = std::move(handler); }
  void request_authorisation() override;

 private:
  EventLoop& loop_;
  std::function<void()> handler_;
};

}  // namespace velmora::platform
