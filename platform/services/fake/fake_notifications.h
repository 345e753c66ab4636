/*
 * Calls from the app go into the shared CallLog, while their arguments stay in public fields for
 * the test to read. Asking for authorisation only logs; the status moves when the test changes it.
 * Posting is answered on the spot from a flag the test sets beforehand.
 */
#pragma once
// Scripted notification service: records the set-up and every post; the test
// sets the authorisation status and fires its change.

#include <map>
#include <optional>
#include <vector>

#include "platform/services/fake/call_log.h"
#include "platform/services/notifications.h"

namespace velmora::platform::fake {

class FakeNotifications final : public NotificationService {
 public:
  explicit FakeNotifications(CallLog& log) : log_(log) {}
  bool is_supported() const override { return supported; }
  void setup(const NotificationServiceDescription& given) override {
    log_.add("notifications_setup");
    description = given;
  }
  NotificationAuthorisation authorisation_status() const override { return status; }
  void request_authorisation() override { log_.add("notifications_request"); }
  void register_for_notifications() override { log_.add("notifications_register"); }
  void on_authorisation_changed(std::function<void()> handler) override {
    log_.add("notifications_subscribe");
    changed = std::move(handler);
  }
  void post(const Notification& notification,
            std::function<void(const PostResult&)> on_result) override {
    log_.add("notifications_post");
    posted.push_back(notification);
    // A refused post is still listed in posted but leaves shown as it was. Posting id 7 twice with
    // success gives two entries in posted and one in shown.
    if (post_succeeds) shown[notification.id] = notification;  // the same id replaces
    // Runs before post returns, so the caller must be ready for the result inside its own call.
    if (on_result) on_result(PostResult{post_succeeds, post_succeeds ? "" : "refused"});
  }

  void change_status(NotificationAuthorisation to) {
    // Set before the handler runs, so a handler that reads the status sees the new value.
    status = to;
    if (changed) changed();
  }

  bool supported = true;
  bool post_succeeds = true;
  NotificationAuthorisation status = NotificationAuthorisation::not_determined;
  std::optional<NotificationServiceDescription> description;
  std::vector<Notification> posted;
  std::map<int, Notification> shown;  // what the tray holds now, by id
  std::function<void()> changed;

 private:
  CallLog& log_;
};

}  // namespace velmora::platform::fake
