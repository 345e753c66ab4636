/*
 * Sends one report with a blocking libcurl call and sorts the answer into counted, already
 * counted, refused or failed. Transport errors become failed directly, while a completed exchange
 * is judged by its status and, for 200, by a marker in the body.
 */
#include "server/game/net/result_post.h"

#include <curl/curl.h>

namespace velmora::server::game {
namespace {

constexpr std::size_t kMaxAnswerBytes = 4096;

std::size_t keep_body(char* data, std::size_t size, std::size_t n, void* out) {
  auto* body = static_cast<std::string*>(out);
  // Caps what is kept: with 4000 bytes held, a chunk of 200 adds only 96.
  if (body->size() < kMaxAnswerBytes) body->append(data, std::min(size * n, kMaxAnswerBytes - body->size()));
  // The full size is reported even when bytes were discarded, because libcurl aborts the transfer
  // on a smaller count.
  return size * n;
}

PostOutcome outcome_of(long status, const std::string& body) {
  using Kind = PostOutcome::Kind;
  const std::string code = "status " + std::to_string(status);
  if (status == 200) {
    const bool before = body.find("<contado>0</contado>") != std::string::npos;
    return {before ? Kind::already_counted : Kind::counted, code};
  }
  // Only a report the score server can never take is dropped; a wrong
  // credential or address is an operator's to mend, and then it counts.
  if (status == 400 || status == 413) return {Kind::refused, code};
  return {Kind::failed, code};
}

}  // namespace

PostOutcome post_result(const std::string& url, const std::string& credential, const std::string& form,
                        long timeout_ms) {
  CURL* curl = curl_easy_init();
  if (!curl) return {PostOutcome::Kind::failed, "no HTTP client"};
  const std::string bearer = "Authorization: Bearer " + credential;
  curl_slist* headers = curl_slist_append(nullptr, bearer.c_str());
  std::string body;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  // libcurl does not copy this body, so `form` must stay unchanged until the transfer ends.
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout_ms);
  // Keeps libcurl from using signals for timeouts, which matters in a threaded program.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, keep_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  const CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  // An HTTP error status still arrives as CURLE_OK here, so 4xx and 5xx reach outcome_of.
  if (code != CURLE_OK) return {PostOutcome::Kind::failed, curl_easy_strerror(code)};
  return outcome_of(status, body);
}

}  // namespace velmora::server::game
