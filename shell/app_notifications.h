#pragma once
// Local notifications of online events: the service is set up at start-up
// with channel "channel1" and category "INVITACION" (actions "ACEPTAR" and
// "NO"), the player's permission is asked while it is not determined, and the
// two notifications (an invitation to a private game, an online game that has
// started) are posted only while the app is in the background and allowed to.
// Both use id 1, so a new one replaces the one still shown.

#include <functional>
#include <string>

#include "platform/services/notifications.h"

namespace velmora::shell {

const platform::NotificationServiceDescription& notification_service_description();
const platform::Notification& invitation_notification();
const platform::Notification& game_started_notification();

class AppNotifications {
 public:
  // `activa` reads the app field of the same name; `trace` takes debug lines.
  AppNotifications(platform::NotificationService& service, std::function<bool()> activa,
                   std::function<void(const std::string&)> trace = {});

  // The first thing the second initialiser `velmora1` does: sets the service
  // up, follows its authorisation and registers or asks for it.
  void set_up();
  // The authorisation status changed: act on it again.
  void notauthorisationChangedHandler();

  // An invitation arrived (`amigoaconectar`) / an online game started
  // (`startGame`). True when a notification was handed to the service.
  bool post_invitation();
  bool post_game_started();

 private:
  void follow_authorisation();
  bool post(const platform::Notification& notification);

  platform::NotificationService& service_;
  std::function<bool()> activa_;
  std::function<void(const std::string&)> trace_;
};

}  // namespace velmora::shell
