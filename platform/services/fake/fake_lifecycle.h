/*
 * Each call from the app becomes a text entry in a shared CallLog, so a test can check both what
 * was asked and in what order. The two lifecycle handlers are also kept, and the test fires them
 * by hand in place of the system.
 */
#pragma once
// Scripted lifecycle and native-services core: they record what the app asks;
// the test sends the app to the background and back.

#include "platform/services/app_lifecycle.h"
#include "platform/services/fake/call_log.h"
#include "platform/services/native_services.h"

namespace velmora::platform::fake {

class FakeLifecycle final : public AppLifecycle {
 public:
  explicit FakeLifecycle(CallLog& log) : log_(log) {}
  void keep_awake() override { log_.add("keep_awake"); }
  void allow_background_execution() override { log_.add("allow_background_execution"); }
  void on_activate(std::function<void()> handler) override {
    log_.add("on_activate");
    // Moved into a single slot, so a second subscription replaces the first.
    activate_ = std::move(handler);
  }
  void on_deactivate(std::function<void()> handler) override {
    log_.add("on_deactivate");
    deactivate_ = std::move(handler);
  }
  void activate() {
    // Calling an empty std::function throws, so firing before the app subscribes does nothing.
    if (activate_) activate_();
  }
  void deactivate() {
    if (deactivate_) deactivate_();
  }

 private:
  CallLog& log_;
  std::function<void()> activate_;
  std::function<void()> deactivate_;
};

class FakeNativeServices final : public NativeServicesCore {
 public:
  explicit FakeNativeServices(CallLog& log) : log_(log) {}
  void initialise() override { log_.add("native_initialise"); }

 private:
  CallLog& log_;
};

}  // namespace velmora::platform::fake
