#pragma once
// HttpClient on libcurl's multi interface. One worker thread drives every
// transfer and posts each outcome to the event loop; the loop thread never
// waits on the network. Only http and https are spoken, TLS peers and host
// names are verified, redirects are followed up to a few hops.
// send() and cancel() are called on the loop thread.

#include <memory>

#include "platform/http/http_client.h"
#include "platform/loop/event_loop.h"

namespace velmora::platform {

class CurlMultiWorker;

class CurlHttpClient final : public HttpClient {
 public:
  explicit CurlHttpClient(EventLoop& loop);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  HttpRequestId send(HttpRequest request, std::function<void(const HttpResponse&)> on_answer,
                     ErrorHandler on_error) override;
  void cancel(HttpRequestId id) override;

 private:
  struct Handlers;
  EventLoop& loop_;
  std::shared_ptr<Handlers> handlers_;  // loop-thread side: who waits for what
  std::unique_ptr<CurlMultiWorker> worker_;
  HttpRequestId next_id_ = 1;
};

}  // namespace velmora::platform
