#pragma once
// One libcurl easy handle set up from an HttpRequest, and what came back:
// status, lower-case headers of the last answer, and the body up to the cap.

#include <curl/curl.h>

#include <optional>

#include "platform/http/http_client.h"

namespace velmora::platform {

struct TransferOutcome {
  HttpRequestId id = 0;
  std::optional<HttpResponse> response;  // empty: `error` says why
  ServiceError error;
};

class CurlTransfer {
 public:
  CurlTransfer(HttpRequestId id, HttpRequest request);
  ~CurlTransfer();
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* handle() const { return easy_; }
  HttpRequestId id() const { return id_; }
  // Called once curl reports the transfer done with `code`.
  TransferOutcome finish(CURLcode code);

 private:
  void set_options();
  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* self);
  ServiceError error_for(CURLcode code) const;

  HttpRequestId id_;
  HttpRequest request_;
  CURL* easy_ = nullptr;
  curl_slist* header_list_ = nullptr;
  HttpResponse response_;
  bool too_large_ = false;
  char error_text_[CURL_ERROR_SIZE] = {};
};

}  // namespace velmora::platform
