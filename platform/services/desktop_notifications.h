#pragma once
// Desktop notifications through the desktop's notification service (libnotify
// over the session bus). Every libnotify call runs on a worker thread of its
// own, so a missing or slow notification daemon never blocks the loop; the
// results come back to the loop. Without a session bus the service reports
// itself unsupported and touches nothing. A desktop asks no permission: the
// status is authorised once set up, denied when set-up failed or there is no
// bus. The category's actions are shown as buttons where the daemon supports
// them; the app does not listen for them. There is no vibration here.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/loop/event_loop.h"
#include "platform/services/notifications.h"
#include "platform/services/serial_worker.h"

namespace velmora::platform {

// The sound hint of a post: the named file when the sound folder has it (a
// bare file name only), else the desktop theme's sound for a new message, so
// a notification is never silent for want of a file; none when no sound is named.
struct SoundHint {
  std::string key;  // "sound-file", "sound-name", or empty for none
  std::string value;
};
SoundHint sound_hint(const std::filesystem::path& sound_folder, const std::string& sound);

// A session bus is there to reach: DBUS_SESSION_BUS_ADDRESS is set, or the
// standard socket $XDG_RUNTIME_DIR/bus exists.
bool session_bus_available();

class DesktopNotifications final : public NotificationService {
 public:
  // `sound_folder` holds the sound files notifications name.
  DesktopNotifications(EventLoop& loop, bool has_session_bus, std::filesystem::path sound_folder);
  ~DesktopNotifications() override;

  bool is_supported() const override { return has_bus_; }
  void setup(const NotificationServiceDescription& description) override;
  NotificationAuthorisation authorisation_status() const override { return status_; }
  void request_authorisation() override;
  void register_for_notifications() override {}
  void on_authorisation_changed(std::function<void()> handler) override {
    on_changed_ = std::move(handler);
  }
  void post(const Notification& notification,
            std::function<void(const PostResult&)> on_result) override;

 private:
  struct Daemon;  // libnotify state, touched only on the worker
  void set_status(NotificationAuthorisation status);
  void answer(std::function<void(const PostResult&)> on_result, PostResult result);

  EventLoop& loop_;
  const bool has_bus_;
  const std::filesystem::path sound_folder_;
  NotificationAuthorisation status_ = NotificationAuthorisation::denied;
  std::function<void()> on_changed_;
  std::map<std::string, NotificationCategory> categories_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<Daemon> daemon_;
  std::unique_ptr<SerialWorker> worker_;  // last: joined before the rest goes
};

}  // namespace velmora::platform
