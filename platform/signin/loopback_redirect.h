#pragma once
// The loopback end of a desktop sign-in (RFC 8252): a listener on 127.0.0.1
// at a port the system picks, waiting for the browser to come back to
// /callback with the provider's answer. It answers the browser with a short
// page, hands the query fields to the event loop once, and stops listening.
// Other paths (a browser asking for its icon) get 404 and are ignored.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/loop/event_loop.h"

namespace velmora::platform {

using RedirectFields = std::map<std::string, std::string>;

class LoopbackRedirect {
 public:
  // `on_redirect` runs on the loop thread, at most once, unless stopped first.
  LoopbackRedirect(EventLoop& loop, std::function<void(const RedirectFields&)> on_redirect);
  ~LoopbackRedirect();
  LoopbackRedirect(const LoopbackRedirect&) = delete;
  LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

  // Binds and starts listening; the error text when it could not.
  std::optional<std::string> start();
  // http://127.0.0.1:PORT/callback, once started.
  std::string redirect_uri() const;
  void stop();

 private:
  struct Listener;
  EventLoop& loop_;
  std::function<void(const RedirectFields&)> on_redirect_;
  std::unique_ptr<Listener> listener_;
  // Bumped by stop(): an answer of an earlier listener still on its way is dropped.
  std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
};

}  // namespace velmora::platform
