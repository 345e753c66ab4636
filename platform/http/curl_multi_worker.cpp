/*
 * Runs curl transfers on one thread, which alone drives the multi handle while it is alive. Other
 * threads put work into incoming_ and cancelled_ under the mutex and wake the poll; each round
 * takes that work over, lets curl progress, delivers what finished and sleeps.
 */
#include "platform/http/curl_multi_worker.h"

namespace velmora::platform {
namespace {

constexpr int kPollLimitMs = 1000;

void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// The comma expression makes the global curl setup run before the first handle is created. The
// thread starts in the body, once the other members exist.
CurlMultiWorker::CurlMultiWorker(Deliver deliver)
    : deliver_(std::move(deliver)), multi_((init_curl_once(), curl_multi_init())) {
  thread_ = std::thread([this] { run(); });
}

CurlMultiWorker::~CurlMultiWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(multi_);
  // After the join no other thread uses active_ or the multi handle, so both can be taken apart
  // here. Easy handles must leave the multi handle before they are cleaned up.
  thread_.join();
  for (auto& [id, transfer] : active_) curl_multi_remove_handle(multi_, transfer->handle());
  active_.clear();
  curl_multi_cleanup(multi_);
}

void CurlMultiWorker::start(std::unique_ptr<CurlTransfer> transfer) {
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(transfer));
  }
  curl_multi_wakeup(multi_);
}

void CurlMultiWorker::cancel(HttpRequestId id) {
  {
    std::lock_guard lock(mutex_);
    cancelled_.push_back(id);
  }
  curl_multi_wakeup(multi_);
}

void CurlMultiWorker::run() {
  while (take_requests()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    collect_finished();
    // A wakeup sent before this call is remembered by curl and ends the poll at once, so work
    // queued since take_requests() does not wait out the limit.
    curl_multi_poll(multi_, nullptr, 0, kPollLimitMs, nullptr);
  }
}

bool CurlMultiWorker::take_requests() {
  std::vector<std::unique_ptr<CurlTransfer>> incoming;
  std::vector<HttpRequestId> cancelled;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    // Swapping keeps the lock short: no curl call is made while holding it.
    incoming.swap(incoming_);
    cancelled.swap(cancelled_);
  }
  for (auto& transfer : incoming) {
    curl_multi_add_handle(multi_, transfer->handle());
    active_.emplace(transfer->id(), std::move(transfer));
  }
  // Cancellations come after additions, so a request started and cancelled within one round is
  // found and dropped.
  for (auto id : cancelled) drop(id);
  return true;
}

void CurlMultiWorker::drop(HttpRequestId id) {
  auto found = active_.find(id);
  if (found == active_.end()) return;
  curl_multi_remove_handle(multi_, found->second->handle());
  active_.erase(found);
}

void CurlMultiWorker::collect_finished() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    void* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    auto* transfer = static_cast<CurlTransfer*>(owner);
    // The result is copied now because removing the handle in drop() invalidates the message.
    const CURLcode code = message->data.result;
    TransferOutcome outcome = transfer->finish(code);
    // The outcome already owns the response, so the transfer can be destroyed before delivery.
    drop(outcome.id);
    deliver_(std::move(outcome));
  }
}

}  // namespace velmora::platform
