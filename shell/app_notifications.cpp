/*
 * Sets up the notification service, keeps up with the player's permission and posts two fixed
 * notifications about online games. set_up() runs first; from then on each change of authorisation
 * leads back to follow_authorisation(), which registers or asks as the status requires. Both
 * public post methods go through post(), which checks the app's state and the permission every
 * time.
 */
#include "shell/app_notifications.h"

namespace velmora::shell {

using platform::NotificationAuthorisation;

// Built on first use and kept for the whole run, so the reference stays valid. The category name
// must match the one in the notifications below, or their two actions would not belong to them.
const platform::NotificationServiceDescription& notification_service_description() {
  static const platform::NotificationServiceDescription description{
      {{"channel1", "Channel1"}},
      {{"INVITACION",
        {{"ACEPTAR", "ACCEPT_IDENTIFIER", /*opens_app=*/true, /*removes_notification=*/true,
          /*destructive=*/false},
         {"NO", "DELETE_IDENTIFIER", false, false, /*destructive=*/true}}}},
      /*show_while_active=*/true};
  return description;
}

const platform::Notification& invitation_notification() {
  static const platform::Notification notification{
      1, "INVITACION VELMORA", "VELMORA", "TE HAN INVITADO A UNA PARTIDA PRIVADA",
      "INVITACION", "notifios.mp3", true};
  return notification;
}

const platform::Notification& game_started_notification() {
  static const platform::Notification notification{
      1, "PARTIDA COMENZADA VELMORA", "VELMORA", "LA PARTIDA YA HA EMPEZADO",
      "INVITACION", "notifios.mp3", true};
  return notification;
}

AppNotifications::AppNotifications(platform::NotificationService& service,
                                   std::function<bool()> activa,
                                   std::function<void(const std::string&)> trace)
    : service_(service), activa_(std::move(activa)), trace_(std::move(trace)) {}

void AppNotifications::set_up() {
  if (service_.is_supported()) service_.setup(notification_service_description());
  // Listening starts before the first check, so an answer to the request made there is not missed.
  service_.on_authorisation_changed([this] { notauthorisationChangedHandler(); });
  follow_authorisation();
}

void AppNotifications::notauthorisationChangedHandler() { follow_authorisation(); }

void AppNotifications::follow_authorisation() {
  switch (service_.authorisation_status()) {
    case NotificationAuthorisation::authorised:
      service_.register_for_notifications();
      break;
    // Asking leads to a change of status, whose handler comes back here and registers if the
    // answer was yes.
    case NotificationAuthorisation::not_determined:
      service_.request_authorisation();
      break;
    case NotificationAuthorisation::denied:
      break;
  }
}

bool AppNotifications::post_invitation() { return post(invitation_notification()); }

bool AppNotifications::post_game_started() {
  return post(game_started_notification());
}

bool AppNotifications::post(const platform::Notification& notification) {
  // True from here means handed over, not shown: a later failure reaches only the trace.
  if (activa_()) return false;
  if (service_.authorisation_status() != NotificationAuthorisation::authorised) return false;
  // The callback holds its own copy of `trace`, so it does not depend on this object still
  // existing.
  service_.post(notification, [trace = trace_](const platform::PostResult& result) {
    if (!result.shown && trace) trace("notificacion no mostrada: " + result.error);
  });
  return true;
}

}  // namespace velmora::shell
