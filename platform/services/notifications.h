#pragma once
// Local notifications: set up once with channels and categories of actions,
// authorised by the player, then posted by the app. Authorisation changes and
// post results arrive later on the app's event loop.

#include <functional>
#include <string>
#include <vector>

namespace velmora::platform {

enum class NotificationAuthorisation { authorised, not_determined, denied };

struct NotificationAction {
  std::string title;
  std::string identifier;
  bool opens_app = false;
  bool removes_notification = false;
  bool destructive = false;
};

struct NotificationCategory {
  std::string identifier;
  std::vector<NotificationAction> actions;
};

struct NotificationChannel {
  std::string identifier;
  std::string name;
};

struct NotificationServiceDescription {
  std::vector<NotificationChannel> channels;
  std::vector<NotificationCategory> categories;
  bool show_while_active = false;
};

// A notification with the same id replaces the one still shown.
struct Notification {
  int id = 0;
  std::string alert;
  std::string title;
  std::string body;
  std::string category;
  std::string sound;  // a sound file shipped with the app
  bool vibrate = false;
};

// What became of one post: shown, or why not.
struct PostResult {
  bool shown = false;
  std::string error;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual bool is_supported() const = 0;
  virtual void setup(const NotificationServiceDescription& description) = 0;
  virtual NotificationAuthorisation authorisation_status() const = 0;
  virtual void request_authorisation() = 0;
  virtual void register_for_notifications() = 0;
  // Subscribing again replaces the handler.
  virtual void on_authorisation_changed(std::function<void()> handler) = 0;
  virtual void post(const Notification& notification,
                    std::function<void(const PostResult&)> on_result = {}) = 0;
};

}  // namespace velmora::platform
