#pragma once
// The thread that runs every transfer through one curl multi handle. It sleeps
// in curl_multi_poll and is woken for new transfers, cancellations and stop.
// Finished transfers go to `deliver`, called on the worker thread.

#include <curl/curl.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/curl_transfer.h"

namespace velmora::platform {

class CurlMultiWorker {
 public:
  using Deliver = std::function<void(TransferOutcome)>;
  explicit CurlMultiWorker(Deliver deliver);
  // Stops at once: transfers under way are dropped without delivery.
  ~CurlMultiWorker();
  CurlMultiWorker(const CurlMultiWorker&) = delete;
  CurlMultiWorker& operator=(const CurlMultiWorker&) = delete;

  // Thread-safe.
  void start(std::unique_ptr<CurlTransfer> transfer);
  void cancel(HttpRequestId id);

 private:
  void run();
  bool take_requests();  // false once stopping
  void drop(HttpRequestId id);
  void collect_finished();

  Deliver deliver_;
  CURLM* multi_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<CurlTransfer>> incoming_;
  std::vector<HttpRequestId> cancelled_;
  bool stopping_ = false;
  std::map<HttpRequestId, std::unique_ptr<CurlTransfer>> active_;  // worker thread only
  std::thread thread_;
};

}  // namespace velmora::platform
