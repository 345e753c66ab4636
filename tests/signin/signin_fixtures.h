#pragma once
// Helpers of the sign-in tests: unsigned ID tokens with chosen claims (the
// app checks claims, the servers signatures), a keyring in memory, and the
// browser's return to the loopback address.

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/signin/base64url.h"
#include "platform/signin/memory_token_store.h"
#include "platform/signin/oidc_google_sign_in.h"

namespace velmora::testing {

inline std::string unsigned_token(const nlohmann::json& claims) {
  using platform::base64url_encode;
  return base64url_encode(R"({"alg":"RS256","kid":"k1"})") + "." + base64url_encode(claims.dump()) + ".c2ln";
}

// A sign-in that ended in one error of `code` and left everything as it was:
// nobody signed in, no token in memory or in the keyring, no browser step open.
inline void expect_failed_sign_in(const std::vector<platform::ServiceError>& errors, int code,
                                  const std::vector<platform::GoogleUser>& users,
                                  const platform::OidcGoogleSignIn& signin, const platform::MemoryTokenStore& keyring) {
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, code) << errors[0].message;
  EXPECT_TRUE(users.empty());
  EXPECT_FALSE(signin.id_token());
  EXPECT_FALSE(keyring.token);
  EXPECT_FALSE(signin.browser_step_open());
}

// A GET from outside the app, as the browser makes it: the status, or -1.
inline long browser_get(const std::string& url, std::string* body = nullptr) {
  CURL* curl = curl_easy_init();
  std::string received;
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* out) {
    static_cast<std::string*>(out)->append(d, s * n);
    return s * n;
  });
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
  long status = -1;
  if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (body) *body = received;
  return status;
}

}  // namespace velmora::testing
