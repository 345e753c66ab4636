/*
 * Downloads an issuer's key set in two steps: the discovery document first, then the address that
 * document names. Both go through get, which applies the same address check, time limit and size
 * cap and accepts nothing but status 200. Failures come back as KeyFetchFailure values with a
 * reason, and fetch passes them on unchanged. Each get uses its own curl handle and buffer, so
 * calls share just the limits, which are not changed after construction.
 */
#include "identity/curl_key_source.h"

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <mutex>

namespace velmora::identity {

namespace {

// The state get shares with collect through curl's user pointer; it has to live until
// curl_easy_perform returns.
struct Download {
  std::string body;
  std::size_t max_bytes = 0;
  bool too_large = false;
};

// Curl may call this many times for one body, so the cap is tested against the running total
// before anything is appended. With the default cap of 524288, a body of 520000 bytes and a block
// of 5000 would make 525000, so the block is refused; a body of exactly the cap passes.
size_t collect(char* data, size_t size, size_t count, void* user) {
  auto* download = static_cast<Download*>(user);
  const size_t bytes = size * count;
  if (download->body.size() + bytes > download->max_bytes) {
    download->too_large = true;
    return 0;  // ends the transfer
  }
  download->body.append(data, bytes);
  return bytes;
}

bool loopback_host(const std::string& rest) {
  for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
    const std::string h = host;
    if (rest.compare(0, h.size(), h) == 0 && (rest.size() == h.size() || rest[h.size()] == ':' ||
                                              rest[h.size()] == '/'))
      return true;
  }
  return false;
}

}  // namespace

bool fetchable_address(const std::string& url) {
  // The prefix is 8 characters long, so a bare scheme with no host is refused. rfind with position
  // 0 matches at the start of the text and nowhere else.
  if (url.rfind("https://", 0) == 0) return url.size() > 8;
  const std::string plain = "http://";
  return url.rfind(plain, 0) == 0 && loopback_host(url.substr(plain.size()));
}

CurlKeySource::CurlKeySource(FetchLimits limits) : limits_(limits) {
  // Global set-up is run once per process, however many sources are built and from whichever
  // threads.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

KeyFetch CurlKeySource::get(const std::string& url) const {
  if (!fetchable_address(url)) return KeyFetchFailure{"refusing to fetch " + url + " (not https)"};
  std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return KeyFetchFailure{"cannot start a fetch"};
  Download download;
  download.max_bytes = limits_.max_bytes;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect would lead to an address that fetchable_address has not seen. With following off, a
  // 3xx answer ends as a failure at the status check.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for time-outs, which does not work well in a program with
  // several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.timeout.count()));
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &download);
  const CURLcode result = curl_easy_perform(c);
  // Tested before the curl result, because a transfer stopped by collect would otherwise be
  // reported as a general write error.
  if (download.too_large) return KeyFetchFailure{url + " answered more than the size cap"};
  if (result != CURLE_OK) return KeyFetchFailure{url + ": " + curl_easy_strerror(result)};
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) return KeyFetchFailure{url + " answered " + std::to_string(status)};
  return std::move(download.body);
}

KeyFetch CurlKeySource::fetch(const std::string& issuer) {
  // The slashes are dropped just for building the address, to avoid a double slash; the issuer
  // comparison below uses the name as it was given.
  std::string base = issuer;
  while (!base.empty() && base.back() == '/') base.pop_back();
  // The time limit applies to each request, so with the default of 5 seconds a whole fetch can
  // take about 10.
  auto discovery = get(base + "/.well-known/openid-configuration");
  if (std::holds_alternative<KeyFetchFailure>(discovery)) return discovery;
  const auto document = nlohmann::json::parse(std::get<std::string>(discovery), nullptr, false);
  // Text that failed to parse is not an object either, so it ends here too. The contains test must
  // come before the lookup, since operator[] on a const json needs the key to exist.
  if (!document.is_object() || !document.contains("jwks_uri") || !document["jwks_uri"].is_string())
    return KeyFetchFailure{"discovery document of " + issuer + " names no jwks_uri"};
  // A discovery document must speak for the issuer it was fetched from.
  if (document.value("issuer", std::string()) != issuer)
    return KeyFetchFailure{"discovery document of " + issuer + " names another issuer"};
  return get(document["jwks_uri"].get<std::string>());
}

}  // namespace velmora::identity
