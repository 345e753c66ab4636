/*
 * Checks how the app prepares the system's notifications and when it posts its two, against a fake
 * service that logs the calls and keeps what was posted. set_up describes the channel and category
 * where that is supported, subscribes to changes of the permission, and then registers or asks,
 * depending on the status. A post needs both the app in the background and the permission, and a
 * refusal by the service is only traced.
 */
#include "shell/app_notifications.h"

#include <gtest/gtest.h>

#include "platform/services/fake/fake_notifications.h"

namespace velmora::shell {
namespace {

using platform::NotificationAuthorisation;
namespace fake = platform::fake;

class AppNotificationsTest : public ::testing::Test {
 protected:
  // The order of the members matters: service uses log and notificaciones uses service, and
  // members are built in the order they are declared.
  fake::CallLog log;
  fake::FakeNotifications service{log};
  // Read through the callback, so a test can change it after notificaciones has been built.
  bool activa = true;
  std::vector<std::string> trazas;
  AppNotifications notificaciones{service, [this] { return activa; },
                                  [this](const std::string& line) { trazas.push_back(line); }};
};

TEST_F(AppNotificationsTest, TheSetUpDescribesTheChannelAndTheInvitationCategory) {
  service.status = NotificationAuthorisation::authorised;
  notificaciones.set_up();
  ASSERT_TRUE(service.description.has_value());
  const auto& d = *service.description;
  // The sizes are asserted before the entries are used, so a missing one ends the test instead of
  // reading past the end.
  ASSERT_EQ(d.channels.size(), 1u);
  EXPECT_EQ(d.channels[0].identifier, "channel1");
  EXPECT_EQ(d.channels[0].name, "Channel1");
  EXPECT_TRUE(d.show_while_active);
  ASSERT_EQ(d.categories.size(), 1u);
  EXPECT_EQ(d.categories[0].identifier, "INVITACION");
  ASSERT_EQ(d.categories[0].actions.size(), 2u);
  // The order of the actions is part of the check: accepting comes first and opens the app,
  // refusing comes second and is marked destructive.
  const auto& aceptar = d.categories[0].actions[0];
  const auto& no = d.categories[0].actions[1];
  EXPECT_EQ(aceptar.title, "ACEPTAR");
  EXPECT_EQ(aceptar.identifier, "ACCEPT_IDENTIFIER");
  EXPECT_TRUE(aceptar.opens_app && aceptar.removes_notification && !aceptar.destructive);
  EXPECT_EQ(no.title, "NO");
  EXPECT_EQ(no.identifier, "DELETE_IDENTIFIER");
  EXPECT_TRUE(no.destructive);
}

TEST_F(AppNotificationsTest, TheSetUpActsOnTheAuthorisationStatus) {
  struct Case {
    bool supported;
    NotificationAuthorisation status;
    std::vector<std::string> calls;
  };
  // The lists are compared whole, so order counts and an extra call fails. Authorised leads to
  // registration, undetermined to the prompt, denied to neither. Without support the description
  // is left out, but the subscription is still made.
  const std::vector<Case> cases = {
      {true, NotificationAuthorisation::authorised,
       {"notifications_setup", "notifications_subscribe", "notifications_register"}},
      {true, NotificationAuthorisation::not_determined,
       {"notifications_setup", "notifications_subscribe", "notifications_request"}},
      {true, NotificationAuthorisation::denied, {"notifications_setup", "notifications_subscribe"}},
      {false, NotificationAuthorisation::denied, {"notifications_subscribe"}},
  };
  for (const auto& c : cases) {
    // set_up runs again on the same object for each case, so the calls of the case before must go.
    log.calls.clear();
    service.supported = c.supported;
    service.status = c.status;
    notificaciones.set_up();
    EXPECT_EQ(log.calls, c.calls);
  }
}

TEST_F(AppNotificationsTest, PermissionGrantedFromThePromptLeadsToRegistration) {
  notificaciones.set_up();
  EXPECT_TRUE(log.has("notifications_request"));
  EXPECT_FALSE(log.has("notifications_register"));
  // The answer to the prompt arrives as a change of status. The subscription made in set_up turns
  // it into the registration, with no second call to set_up.
  service.change_status(NotificationAuthorisation::authorised);
  EXPECT_TRUE(log.has("notifications_register"));
}

TEST_F(AppNotificationsTest, PostedOnlyInTheBackgroundAndWhenAllowed) {
  struct Case {
    bool activa;
    NotificationAuthorisation status;
    bool posted;
  };
  // Only the first row meets both conditions. The others fail on the active app, on the
  // permission, or on both.
  const std::vector<Case> cases = {
      {false, NotificationAuthorisation::authorised, true},
      {true, NotificationAuthorisation::authorised, false},
      {false, NotificationAuthorisation::denied, false},
      {false, NotificationAuthorisation::not_determined, false},
      {true, NotificationAuthorisation::denied, false},
  };
  for (const auto& c : cases) {
    service.posted.clear();
    activa = c.activa;
    service.status = c.status;
    EXPECT_EQ(notificaciones.post_invitation(), c.posted);
    EXPECT_EQ(notificaciones.post_game_started(), c.posted);
    // Both posts of a case are kept in posted, even though the second replaces the first on
    // screen.
    EXPECT_EQ(service.posted.size(), c.posted ? 2u : 0u);
  }
}

TEST_F(AppNotificationsTest, TheTwoNotificationsCarryTheirExactTextsAndReplaceEachOther) {
  activa = false;
  service.status = NotificationAuthorisation::authorised;
  notificaciones.post_invitation();
  notificaciones.post_game_started();
  ASSERT_EQ(service.posted.size(), 2u);
  struct Expected {
    const char* alert;
    const char* body;
  };
  const Expected expected[] = {
      {"INVITACION VELMORA", "TE HAN INVITADO A UNA PARTIDA PRIVADA"},
      {"PARTIDA COMENZADA VELMORA", "LA PARTIDA YA HA EMPEZADO"},
  };
  // posted holds the notifications in the order they were sent, so the index pairs each with its
  // expected text.
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& n = service.posted[i];
    EXPECT_EQ(n.id, 1);  // the same id: the game-started one replaces the invitation
    EXPECT_EQ(n.alert, expected[i].alert);
    EXPECT_EQ(n.title, "VELMORA");
    EXPECT_EQ(n.body, expected[i].body);
    EXPECT_EQ(n.category, "INVITACION");
    EXPECT_EQ(n.sound, "notifios.mp3");
    EXPECT_TRUE(n.vibrate);
  }
  // shown holds what is still on screen: two posts with one id leave a single entry, the later
  // one.
  ASSERT_EQ(service.shown.size(), 1u);
  EXPECT_EQ(service.shown.begin()->second.alert, "PARTIDA COMENZADA VELMORA");
}

TEST_F(AppNotificationsTest, AFailedPostIsTracedAndTheAppGoesOn) {
  activa = false;
  service.status = NotificationAuthorisation::authorised;
  service.post_succeeds = false;
  // The result is true although the service refused: it says that the conditions allowed the post,
  // not that it was shown. The refusal appears only in the trace.
  EXPECT_TRUE(notificaciones.post_invitation());
  EXPECT_EQ(trazas, std::vector<std::string>{"notificacion no mostrada: refused"});
}

}  // namespace
}  // namespace velmora::shell
