#pragma once
// Scripted tracking question: the test sets the status and answers a request.

#include "platform/services/fake/call_log.h"
#include "platform/services/tracking_authorisation.h"

namespace velmora::platform::fake {

class FakeTracking final : public TrackingAuthorisation {
 public:
  explicit FakeTracking(CallLog& log) : log_(log) {}
  TrackingStatus status() const override { return status_; }
  void on_status_changed(std::function<void()> handler) override {
    log_.add("tracking_subscribe");
    handler_ = std::move(handler);
  }
  void request_authorisation() override {
    log_.add("tracking_request");
    ++requests_;
  }

  void set_status(TrackingStatus status) { status_ = status; }
  // The system's answer: the status becomes `status` and the event arrives.
  void answer(TrackingStatus status) {
    status_ = status;
    if (handler_) handler_();
  }
  int requests() const { return requests_; }

 private:
  CallLog& log_;
  TrackingStatus status_ = TrackingStatus::not_determined;
  std::function<void()> handler_;
  int requests_ = 0;
};

}  // namespace velmora::platform::fake
