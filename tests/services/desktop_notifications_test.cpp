// Desktop notifications never block the loop nor fail loudly without a bus:
// each post gets an answer on the loop, shown or not.
#include "platform/services/desktop_notifications.h"

#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/loop/virtual_event_loop.h"
#include "tests/store/temp_folder.h"

namespace velmora::platform {
namespace {

const Notification kNote{1, "INVITACION VELMORA", "VELMORA", "TE HAN INVITADO A UNA PARTIDA PRIVADA",
                         "INVITACION", "notifios.mp3", true};

// Runs the loop until `done` holds; the worker answers from its own thread.
template <typename Done>
bool run_until(VirtualEventLoop& loop, Done done) {
  // At most 3000 waits of 10 ms, about 30 seconds. The loop has to be polled because an answer can
  // be queued at any moment by the other thread, and the final `done()` makes a timeout return
  // false.
  for (int i = 0; i < 3000 && !done(); ++i) {
    loop.run_ready();
    if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

TEST(DesktopNotifications, WithoutASessionBusItIsUnsupportedAndPostsReportFailure) {
  VirtualEventLoop loop;
  DesktopNotifications service(loop, false, ".");
  EXPECT_FALSE(service.is_supported());
  EXPECT_EQ(service.authorisation_status(), NotificationAuthorisation::denied);
  service.setup({});
  std::optional<PostResult> result;
  service.post(kNote, [&](const PostResult& r) { result = r; });
  // The callback must not run inside `post`, even though the failure is already certain; the
  // caller gets it on the next turn of the loop.
  EXPECT_FALSE(result.has_value());
  loop.run_ready();
  ASSERT_TRUE(result.has_value());
  EXPECT_FALSE(result->shown);
  EXPECT_EQ(result->error, "no session bus");
}

TEST(DesktopNotifications, ABusThatCannotBeReachedGivesAFailedPostOnTheLoop) {
  const char* saved = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // The value is copied because the `setenv` below may invalidate the pointer that `getenv`
  // returned.
  const std::string restore = saved ? saved : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velmora-test-bus", 1);
  {
    VirtualEventLoop loop;
    DesktopNotifications service(loop, session_bus_available(), ".");
    // The service counts as supported although nothing listens at that path: the address being set
    // is enough, and only a post finds out that the bus cannot be reached.
    EXPECT_TRUE(service.is_supported());
    NotificationServiceDescription description;
    description.categories = {{"INVITACION", {{"ACEPTAR", "ACCEPT_IDENTIFIER"}, {"NO", "DELETE_IDENTIFIER"}}}};
    service.setup(description);
    std::vector<PostResult> results;
    service.post(kNote, [&](const PostResult& r) { results.push_back(r); });
    // A second post checks that one failure does not leave later posts unanswered.
    service.post(kNote, [&](const PostResult& r) { results.push_back(r); });
    ASSERT_TRUE(run_until(loop, [&] { return results.size() == 2; }));
    for (const auto& r : results) {
      EXPECT_FALSE(r.shown);
      EXPECT_NE(r.error, "");
    }
  }
  // Testing the pointer, not the copy, tells a variable that was unset from one that was set but
  // empty. The service has already been destroyed when the environment changes back.
  if (saved) {
    setenv("DBUS_SESSION_BUS_ADDRESS", restore.c_str(), 1);
  } else {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
}

// A notification rings with the shipped file when there is one, with the
// desktop's message sound otherwise, never with a file outside the folder.
TEST(DesktopNotifications, TheSoundHintNeverLeavesTheNotificationSilentOrTheFolder) {
  testing::TempFolder temp;
  const auto sounds = temp.path() / "sounds";
  std::filesystem::create_directories(sounds);
  std::ofstream(sounds / "notifios.mp3") << "x";
  // This file really exists, so when it is refused below the cause is its place outside the
  // folder, not a missing file.
  std::ofstream(temp.path() / "outside.mp3") << "x";
  struct Case {
    std::string sound;
    SoundHint expected;
  };
  // Only a file found inside the folder is named by path. A missing file, a relative or absolute
  // path that leads outside, and a bare `..` fall back to the named desktop sound. An empty name
  // gives an empty hint, not the fallback.
  const std::vector<Case> cases = {
      {"notifios.mp3", {"sound-file", (sounds / "notifios.mp3").string()}},
      {"missing.mp3", {"sound-name", "message-new-instant"}},
      {"../outside.mp3", {"sound-name", "message-new-instant"}},
      {(temp.path() / "outside.mp3").string(), {"sound-name", "message-new-instant"}},
      {"..", {"sound-name", "message-new-instant"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    const SoundHint hint = sound_hint(sounds, c.sound);
    EXPECT_EQ(hint.key, c.expected.key) << c.sound;
    EXPECT_EQ(hint.value, c.expected.value) << c.sound;
  }
}

TEST(DesktopNotifications, GoingAwayWithPostsInFlightIsSafe) {
  VirtualEventLoop loop;
  int answers = 0;
  {
    DesktopNotifications service(loop, false, ".");
    // The service is destroyed before the loop has run, so the answer to this post is still
    // pending at that point.
    service.post(kNote, [&](const PostResult&) { ++answers; });
  }
  loop.run_ready();
  // The pending answer is dropped, not delivered late: the callback does not run once its service
  // is gone.
  EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace velmora::platform
