/*
 * Sends HTTP requests through a worker thread and brings the outcomes back to the event loop.
 * send() files the handlers under a new id and gives the transfer to the worker; the outcome is
 * posted to the loop, where deliver() looks the id up and calls one handler. The table of waiting
 * handlers is touched on the loop thread alone, so it has no lock.
 */
#include "platform/http/curl_http_client.h"

#include <map>

#include "platform/http/curl_multi_worker.h"
#include "platform/http/http_errors.h"

namespace velmora::platform {

struct CurlHttpClient::Handlers {
  struct Waiting {
    std::function<void(const HttpResponse&)> on_answer;
    ErrorHandler on_error;
  };
  std::map<HttpRequestId, Waiting> waiting;

  // On the loop thread: a cancelled request is no longer waited for.
  void deliver(TransferOutcome& outcome) {
    auto found = waiting.find(outcome.id);
    if (found == waiting.end()) return;
    // The entry is taken out before the handler runs, so a handler may send or cancel requests
    // without disturbing the one in use.
    Waiting handlers = std::move(found->second);
    waiting.erase(found);
    if (outcome.response) {
      if (handlers.on_answer) handlers.on_answer(*outcome.response);
    } else if (handlers.on_error) {
      handlers.on_error(outcome.error);
    }
  }
};

namespace {

// Outcomes reach the handlers only while the client is alive.
template <typename Handlers>
void post_outcome(EventLoop& loop, std::weak_ptr<Handlers> weak, TransferOutcome outcome) {
  loop.post([weak = std::move(weak), outcome = std::move(outcome)]() mutable {
    // The weak pointer is locked when the posted task runs, so outcomes still queued after the
    // client is gone are dropped.
    if (auto handlers = weak.lock()) handlers->deliver(outcome);
  });
}

}  // namespace

CurlHttpClient::CurlHttpClient(EventLoop& loop)
    : loop_(loop), handlers_(std::make_shared<Handlers>()) {
  std::weak_ptr<Handlers> weak = handlers_;
  worker_ = std::make_unique<CurlMultiWorker>(
      [&loop, weak](TransferOutcome outcome) { post_outcome(loop, weak, std::move(outcome)); });
}

// Members go in reverse order: worker_ first, which joins its thread, then handlers_. It is
// defined here because both types are incomplete in the header.
CurlHttpClient::~CurlHttpClient() = default;

HttpRequestId CurlHttpClient::send(HttpRequest request,
                                   std::function<void(const HttpResponse&)> on_answer,
                                   ErrorHandler on_error) {
  const HttpRequestId id = next_id_++;
  handlers_->waiting[id] = {std::move(on_answer), std::move(on_error)};
  if (request.method != "GET" && request.method != "POST") {
    // A refused method is reported through the loop like other outcomes, not by calling on_error
    // from inside send().
    post_outcome(loop_, std::weak_ptr<Handlers>(handlers_),
                 {id, std::nullopt, {kHttpBadRequest, "method not allowed: " + request.method}});
    return id;
  }
  worker_->start(std::make_unique<CurlTransfer>(id, std::move(request)));
  return id;
}

void CurlHttpClient::cancel(HttpRequestId id) {
  // If the outcome is already posted, erasing the entry is what silences it; the worker then finds
  // no such transfer and ignores the id.
  if (handlers_->waiting.erase(id) > 0) worker_->cancel(id);
}

}  // namespace velmora::platform
