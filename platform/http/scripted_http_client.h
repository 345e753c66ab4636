#pragma once
// A scripted HttpClient for flow and screen tests: answers are queued by URL
// (the whole URL, or the URL without its query), each used once, in order.
// A request with no answer queued waits until the test answers it with
// reply() or fail(). Answers arrive through the event loop like real ones.

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <variant>

#include "platform/http/http_client.h"
#include "platform/loop/event_loop.h"

namespace velmora::platform {

class ScriptedHttpClient final : public HttpClient {
 public:
  explicit ScriptedHttpClient(EventLoop& loop) : loop_(loop) {}

  HttpRequestId send(HttpRequest request, std::function<void(const HttpResponse&)> on_answer,
                     ErrorHandler on_error) override;
  void cancel(HttpRequestId id) override;

  // Queue the answer of the next request to `url`.
  void answer(const std::string& url, HttpResponse response);
  void answer(const std::string& url, long status, std::string body);
  void answer_error(const std::string& url, ServiceError error);

  // Answer the oldest waiting request to `url`; false when none waits.
  bool reply(const std::string& url, HttpResponse response);
  bool fail(const std::string& url, ServiceError error);

  // Every request sent so far, cancelled ones included.
  const std::vector<HttpRequest>& requests() const { return sent_; }
  std::size_t waiting_count() const;
  std::size_t cancelled_count() const { return cancelled_; }

 private:
  using Scripted = std::variant<HttpResponse, ServiceError>;
  struct Waiting {
    HttpRequestId id;
    HttpRequest request;
    std::function<void(const HttpResponse&)> on_answer;
    ErrorHandler on_error;
    bool answering = false;  // its answer is posted to the loop
  };
  std::optional<Scripted> take_queued(const std::string& url);
  bool resolve_oldest(const std::string& url, Scripted outcome);
  void deliver(Waiting waiting, Scripted outcome);

  EventLoop& loop_;
  std::map<std::string, std::deque<Scripted>> queued_;
  std::vector<Waiting> waiting_;
  std::vector<HttpRequest> sent_;
  std::size_t cancelled_ = 0;
  HttpRequestId next_id_ = 1;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace velmora::platform
