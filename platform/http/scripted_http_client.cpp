/*
 * Plays the network's part from a script. send() pairs a request with an answer already queued for
 * its URL, or parks it in waiting_ until reply() or fail() picks it. Both ways end in deliver(),
 * which keeps the request in waiting_, marked as answering, until the posted task takes it out and
 * calls a handler. That list therefore decides what cancel() can still stop.
 */
#include "platform/http/scripted_http_client.h"

#include <algorithm>

namespace velmora::platform {
namespace {

std::string without_query(const std::string& url) { return url.substr(0, url.find('?')); }

// A scripted URL without a query matches a request with one: "/a" answers "/a?x=1", but "/a?x=1"
// does not answer "/a".
bool same_target(const std::string& sent, const std::string& url) {
  return sent == url || without_query(sent) == url;
}

}  // namespace

HttpRequestId ScriptedHttpClient::send(HttpRequest request,
                                       std::function<void(const HttpResponse&)> on_answer,
                                       ErrorHandler on_error) {
  const HttpRequestId id = next_id_++;
  // Copied before the move below, so the record outlives the request's delivery or cancellation.
  sent_.push_back(request);
  Waiting waiting{id, std::move(request), std::move(on_answer), std::move(on_error)};
  if (auto queued = take_queued(waiting.request.url)) {
    deliver(std::move(waiting), std::move(*queued));
  } else {
    waiting_.push_back(std::move(waiting));
  }
  return id;
}

void ScriptedHttpClient::cancel(HttpRequestId id) {
  auto found = std::find_if(waiting_.begin(), waiting_.end(), [id](const Waiting& w) { return w.id == id; });
  if (found == waiting_.end()) return;
  // An answering request is also found here; its posted task then finds no entry and calls
  // nothing, though its scripted answer stays used up.
  waiting_.erase(found);
  ++cancelled_;
}

std::size_t ScriptedHttpClient::waiting_count() const {
  return std::count_if(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return !w.answering; });
}

void ScriptedHttpClient::answer(const std::string& url, HttpResponse response) {
  queued_[url].push_back(std::move(response));
}

void ScriptedHttpClient::answer(const std::string& url, long status, std::string body) {
  answer(url, HttpResponse{status, {}, std::move(body)});
}

void ScriptedHttpClient::answer_error(const std::string& url, ServiceError error) {
  queued_[url].push_back(std::move(error));
}

bool ScriptedHttpClient::reply(const std::string& url, HttpResponse response) {
  return resolve_oldest(url, std::move(response));
}

bool ScriptedHttpClient::fail(const std::string& url, ServiceError error) {
  return resolve_oldest(url, std::move(error));
}

std::optional<ScriptedHttpClient::Scripted> ScriptedHttpClient::take_queued(const std::string& url) {
  // The exact URL goes first, so an answer queued for one query wins over one for the bare URL.
  for (const auto& key : {url, without_query(url)}) {
    auto found = queued_.find(key);
    if (found == queued_.end() || found->second.empty()) continue;
    Scripted next = std::move(found->second.front());
    found->second.pop_front();
    return next;
  }
  return std::nullopt;
}

bool ScriptedHttpClient::resolve_oldest(const std::string& url, Scripted outcome) {
  // Skipping answering entries lets two replies made before the loop turns reach two different
  // requests.
  auto found = std::find_if(waiting_.begin(), waiting_.end(),
                            [&url](const Waiting& w) { return !w.answering && same_target(w.request.url, url); });
  if (found == waiting_.end()) return false;
  Waiting waiting = std::move(*found);
  waiting_.erase(found);
  deliver(std::move(waiting), std::move(outcome));
  return true;
}

// Posted, so an answer never runs inside send() and a cancel before the loop
// turns still wins, as with the real client.
void ScriptedHttpClient::deliver(Waiting waiting, Scripted outcome) {
  const HttpRequestId id = waiting.id;
  waiting.answering = true;
  waiting_.push_back(std::move(waiting));
  loop_.post([this, alive = std::weak_ptr<bool>(alive_), id, outcome = std::move(outcome)] {
    // The task may outlive the client, so this test must come before any use of its members.
    if (alive.expired()) return;
    auto found = std::find_if(waiting_.begin(), waiting_.end(), [id](const Waiting& w) { return w.id == id; });
    if (found == waiting_.end()) return;
    Waiting ready = std::move(*found);
    // Removed before the handler runs, so the handler can send or cancel without disturbing this
    // entry.
    waiting_.erase(found);
    if (auto* response = std::get_if<HttpResponse>(&outcome)) {
      if (ready.on_answer) ready.on_answer(*response);
    } else if (ready.on_error) {
      ready.on_error(std::get<ServiceError>(outcome));
    }
  });
}

}  // namespace velmora::platform
