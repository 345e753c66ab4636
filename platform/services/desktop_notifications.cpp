/*
 * Sends notifications to the desktop's daemon through libnotify, with the state split between two
 * threads. The loop side keeps the categories, the status and the handlers; post() gathers what a
 * notification needs there and hands copies to the worker, where Daemon makes or updates it.
 * Results return through loop_.post, and each posted callback first checks alive_, so none runs on
 * a destroyed service. setup() has to come before post(), since Daemon refuses to show anything
 * until notify_init has succeeded.
 */
#include "platform/services/desktop_notifications.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <system_error>

namespace velmora::platform {
namespace {

constexpr const char* kAppName = "Velmora Escoba";

// libnotify requires a callback for an action, so the buttons get one that does nothing.
void ignore_action(NotifyNotification*, char*, gpointer) {}

bool server_has_actions() {
  GList* caps = notify_get_server_caps();
  bool found = false;
  for (GList* c = caps; c; c = c->next) {
    if (std::string_view(static_cast<const char*>(c->data)) == "actions") found = true;
  }
  // The caller owns both the list and its strings.
  g_list_free_full(caps, g_free);
  return found;
}

}  // namespace

SoundHint sound_hint(const std::filesystem::path& sound_folder, const std::string& sound) {
  if (sound.empty()) return {};
  const std::filesystem::path name(sound);
  std::error_code ec;
  // "ding.wav" is bare; "../ding.wav" is not, as its filename() differs. "." and ".." equal their
  // own filename(), so they are excluded by name.
  const bool bare = name == name.filename() && name != "." && name != "..";
  if (bare && std::filesystem::is_regular_file(sound_folder / name, ec)) {
    return {"sound-file", (sound_folder / name).string()};
  }
  return {"sound-name", "message-new-instant"};
}

bool session_bus_available() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) return false;
  std::error_code ec;
  // With ec, a missing path gives false instead of an exception.
  return std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", ec);
}

struct DesktopNotifications::Daemon {
  bool initialised = false;
  bool actions = false;
  std::map<int, NotifyNotification*> shown;  // by id, so a new one replaces the old

  ~Daemon() {
    // Each stored notification is unreferenced once, before libnotify itself is closed.
    for (auto& [id, n] : shown) g_object_unref(n);
    if (initialised) notify_uninit();
  }

  NotifyNotification* notification_for(const Notification& what) {
    auto it = shown.find(what.id);
    if (it != shown.end()) {
      notify_notification_update(it->second, what.title.c_str(), what.body.c_str(), nullptr);
      // An update keeps the old actions and hints, so they are cleared; otherwise a second post
      // under id 7 would still carry the first one's buttons and sound.
      notify_notification_clear_actions(it->second);
      notify_notification_clear_hints(it->second);
      return it->second;
    }
    auto* n = notify_notification_new(what.title.c_str(), what.body.c_str(), nullptr);
    shown.emplace(what.id, n);
    return n;
  }

  PostResult show(const Notification& what, const NotificationCategory* category,
                  const SoundHint& sound) {
    if (!initialised) return {false, "the notification service is not set up"};
    NotifyNotification* n = notification_for(what);
    if (!sound.key.empty()) {
      notify_notification_set_hint_string(n, sound.key.c_str(), sound.value.c_str());
    }
    if (actions && category) {
      for (const auto& action : category->actions) {
        notify_notification_add_action(n, action.identifier.c_str(), action.title.c_str(),
                                       ignore_action, nullptr, nullptr);
      }
    }
    GError* error = nullptr;
    if (notify_notification_show(n, &error)) return {true, {}};
    PostResult result{false, error ? error->message : "the notification was not shown"};
    if (error) g_error_free(error);
    return result;
  }
};

DesktopNotifications::DesktopNotifications(EventLoop& loop, bool has_session_bus,
                                           std::filesystem::path sound_folder)
    : loop_(loop),
      has_bus_(has_session_bus),
      sound_folder_(std::move(sound_folder)),
      status_(has_session_bus ? NotificationAuthorisation::authorised
                              : NotificationAuthorisation::denied),
      daemon_(std::make_unique<Daemon>()),
      worker_(std::make_unique<SerialWorker>()) {}

DesktopNotifications::~DesktopNotifications() {
  *alive_ = false;
  // With the flag cleared, answers already queued on the loop do nothing. The worker goes next,
  // while daemon_ and the other members its jobs use still exist.
  worker_.reset();
}

void DesktopNotifications::setup(const NotificationServiceDescription& description) {
  for (const auto& category : description.categories) categories_[category.identifier] = category;
  if (!has_bus_) return;
  Daemon* daemon = daemon_.get();
  std::weak_ptr<bool> alive = alive_;
  // The raw daemon pointer holds because worker_ is destroyed before daemon_. Calling setup()
  // again after a success skips notify_init but asks for the capabilities again.
  worker_->run([this, daemon, alive] {
    if (!daemon->initialised) daemon->initialised = notify_init(kAppName);
    if (daemon->initialised) daemon->actions = server_has_actions();
    const bool ok = daemon->initialised;
    loop_.post([this, alive, ok] {
      // Success changes nothing, since with a bus the status began as authorised.
      if (auto a = alive.lock(); a && *a && !ok) set_status(NotificationAuthorisation::denied);
    });
  });
}

void DesktopNotifications::request_authorisation() {
  // Nothing to ask on a desktop: report the status as it is.
  std::weak_ptr<bool> alive = alive_;
  loop_.post([this, alive] {
    if (auto a = alive.lock(); a && *a && on_changed_) on_changed_();
  });
}

void DesktopNotifications::set_status(NotificationAuthorisation status) {
  if (status_ == status) return;
  status_ = status;
  if (on_changed_) on_changed_();
}

void DesktopNotifications::answer(std::function<void(const PostResult&)> on_result,
                                  PostResult result) {
  if (!on_result) return;
  std::weak_ptr<bool> alive = alive_;
  loop_.post([alive, on_result = std::move(on_result), result = std::move(result)] {
    if (auto a = alive.lock(); a && *a) on_result(result);
  });
}

void DesktopNotifications::post(const Notification& notification,
                                std::function<void(const PostResult&)> on_result) {
  // Even this refusal is posted to the loop, so on_result never runs inside post().
  if (!has_bus_) return answer(std::move(on_result), {false, "no session bus"});
  auto it = categories_.find(notification.category);
  // The category is copied here because categories_ belongs to the loop side; an unknown name
  // gives none, and so no buttons.
  std::optional<NotificationCategory> category;
  if (it != categories_.end()) category = it->second;
  const SoundHint sound = sound_hint(sound_folder_, notification.sound);
  Daemon* daemon = daemon_.get();
  worker_->run([this, daemon, notification, category, sound, on_result = std::move(on_result)] {
    answer(on_result, daemon->show(notification, category ? &*category : nullptr, sound));
  });
}

}  // namespace velmora::platform
