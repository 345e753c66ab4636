#pragma once
// The system's question whether the app may track the player across apps.
// A request is answered later, on the app's event loop, by a status change.

#include <functional>

namespace velmora::platform {

enum class TrackingStatus { not_determined, authorised, denied, restricted };

class TrackingAuthorisation {
 public:
  virtual ~TrackingAuthorisation() = default;
  virtual TrackingStatus status() const = 0;
  // Subscribing again replaces the handler.
  virtual void on_status_changed(std::function<void()> handler) = 0;
  virtual void request_authorisation() = 0;
};

}  // namespace velmora::platform
