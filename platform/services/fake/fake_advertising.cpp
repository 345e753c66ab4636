/*
 * Plays the advertising service by hand: a request is logged and its callback stored, or just
 * counted, and nothing is answered until the test calls a matching method such as answer_update,
 * deliver_banner or finish_load. A stored request has one slot for its kind, so asking again
 * before the answer replaces the earlier callbacks. An answer empties the slot, and a further one
 * returns false until there is a new request.
 */
#include "platform/services/fake/fake_advertising.h"

#include <utility>

namespace velmora::platform::fake {
namespace {

// Runs the success or the failure handler of a pending request and clears both.
bool finish(std::function<void()>& success, ErrorHandler& failure,
            const std::optional<ServiceError>& error) {
  // True means a request was pending, even if the handler for this outcome was empty.
  if (!success && !failure) return false;
  // Both slots are emptied before either handler runs, so a handler that makes the same request
  // again keeps its new callbacks.
  auto ok = std::exchange(success, {});
  auto bad = std::exchange(failure, {});
  if (error) {
    if (bad) bad(*error);
  } else if (ok) {
    ok();
  }
  return true;
}

}  // namespace

void FakeConsent::request_update(std::function<void()> on_success, ErrorHandler on_failure) {
  log_.add("consent_update");
  update_success_ = std::move(on_success);
  update_failure_ = std::move(on_failure);
}

void FakeConsent::load_form(std::function<void()> on_success, ErrorHandler on_failure) {
  log_.add("consent_load_form");
  form_success_ = std::move(on_success);
  form_failure_ = std::move(on_failure);
}

void FakeConsent::show_form() {
  log_.add("consent_show_form");
  ++forms_shown;
}

bool FakeConsent::answer_update(std::optional<ServiceError> failure) {
  return finish(update_success_, update_failure_, failure);
}

bool FakeConsent::answer_form(std::optional<ServiceError> failure) {
  return finish(form_success_, form_failure_, failure);
}

void FakeBanner::show() {
  log_.add("banner_show");
  visible = true;
}

void FakeBanner::hide() {
  log_.add("banner_hide");
  visible = false;
}

void FakeInterstitial::load() {
  log_.add("interstitial_load");
  ++load_requests;
}

void FakeInterstitial::show() {
  log_.add("interstitial_show");
  ++show_requests;
}

void FakeInterstitial::finish_load() {
  // Set before the handler runs, so code called from it already finds loaded true.
  loaded = true;
  if (handlers.loaded) handlers.loaded();
}

void FakeInterstitial::fail_load(int code) {
  loaded = false;
  if (handlers.error) handlers.error(code);
}

void FakeInterstitial::open() {
  loaded = false;  // a shown advert is used up
  if (handlers.shown) handlers.shown();
}

void FakeInterstitial::fail_show(int code) {
  // loaded is left as it was, unlike in open().
  if (handlers.failed_to_show) handlers.failed_to_show(code);
}

void FakeInterstitial::dismiss() {
  if (handlers.dismissed) handlers.dismissed();
}

void FakeAdvertising::initialise(std::function<void()> on_initialised) {
  log_.add("ads_initialise");
  on_initialised_ = std::move(on_initialised);
}

ConsentInformation& FakeAdvertising::consent() {
  log_.add("consent_information");
  return consent_;
}

void FakeAdvertising::create_banner_view(std::function<void(BannerView&)> on_created) {
  log_.add("banner_create");
  on_banner_ = std::move(on_created);
}

Interstitial& FakeAdvertising::create_interstitial() {
  log_.add("interstitial_create");
  return interstitial_;
}

bool FakeAdvertising::answer_initialised() {
  auto handler = std::exchange(on_initialised_, {});
  if (!handler) return false;
  handler();
  return true;
}

bool FakeAdvertising::deliver_banner() {
  // Emptied first, so the handler may ask for another view; it would be given the same banner_
  // again.
  auto handler = std::exchange(on_banner_, {});
  if (!handler) return false;
  handler(banner_);
  return true;
}

}  // namespace velmora::platform::fake
