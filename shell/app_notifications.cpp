#include "shell/app_notifications.h"

namespace velmora::shell {

using platform::NotificationAuthorisation;

const platform::NotificationServiceDescription& descripcion_notificaciones() {
  static const platform::NotificationServiceDescription description{
      {{"channel1", "Channel1"}},
      {{"INVITACION",
        {{"ACEPTAR", "ACCEPT_IDENTIFIER", /*opens_app=*/true, /*removes_notification=*/true,
          /*destructive=*/false},
         {"NO", "DELETE_IDENTIFIER", false, false, /*destructive=*/true}}}},
      /*show_while_active=*/true};
  return description;
}

const platform::Notification& notificacion_invitacion() {
  static const platform::Notification notification{
      1, "INVITACION VELMORA", "VELMORA", "TE HAN INVITADO A UNA PARTIDA PRIVADA",
      "INVITACION", "notifios.mp3", true};
  return notification;
}

const platform::Notification& notificacion_partida_comenzada() {
  static const platform::Notification notification{
      1, "PARTIDA COMENZADA VELMORA", "VELMORA", "LA PARTIDA YA HA EMPEZADO",
      "INVITACION", "notifios.mp3", true};
  return notification;
}

AppNotifications::AppNotifications(platform::NotificationService& service,
                                   std::function<bool()> activa,
                                   std::function<void(const std::string&)> traza)
    : service_(service), activa_(std::move(activa)), traza_(std::move(traza)) {}

void AppNotifications::configura() {
  if (service_.is_supported()) service_.setup(descripcion_notificaciones());
  service_.on_authorisation_changed([this] { notauthorisationChangedHandler(); });
  actua_segun_autorizacion();
}

void AppNotifications::notauthorisationChangedHandler() { actua_segun_autorizacion(); }

void AppNotifications::actua_segun_autorizacion() {
  switch (service_.authorisation_status()) {
    case NotificationAuthorisation::authorised:
      service_.register_for_notifications();
      break;
    case NotificationAuthorisation::not_determined:
      service_.request_authorisation();
      break;
    case NotificationAuthorisation::denied:
      break;
  }
}

bool AppNotifications::publicaInvitacion() { return publica(notificacion_invitacion()); }

bool AppNotifications::publicaPartidaComenzada() {
  return publica(notificacion_partida_comenzada());
}

bool AppNotifications::publica(const platform::Notification& notification) {
  if (activa_()) return false;
  if (service_.authorisation_status() != NotificationAuthorisation::authorised) return false;
  service_.post(notification, [traza = traza_](const platform::PostResult& result) {
    if (!result.shown && traza) traza("notificacion no mostrada: " + result.error);
  });
  return true;
}

}  // namespace velmora::shell
