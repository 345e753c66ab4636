#pragma once
// The person at the browser, for end-to-end sign-in tests and pictures:
// opens the authorize address, fills in the development provider's sign-in
// page (name, e-mail, the first avatar) and presses "Entrar" or "Cancelar",
// following the provider's redirect back to the app's loopback address, as a
// browser does.
// Runs on a thread of its own while the app's loop goes on.

#include <curl/curl.h>

#include <map>
#include <regex>
#include <string>
#include <thread>

#include "platform/http/http_client.h"

namespace velmora::tools {

struct BrowserChoice {
  std::string name = "Ana";
  std::string email = "ana@example.com";
  std::string decision = "entrar";  // or "cancelar"
  std::string forged_state;        // set: the form goes back with this state
};

class BrowserStep {
 public:
  ~BrowserStep() { wait(); }
  // Starts the step; true, as a browser that opened.
  bool open(const std::string& url, BrowserChoice choice) {
    wait();
    opened_ = url;
    thread_ = std::thread([url, choice] { run(url, choice); });
    return true;
  }
  void wait() {
    if (thread_.joinable()) thread_.join();
  }
  const std::string& opened() const { return opened_; }

 private:
  static std::string fetch(CURL* curl, const std::string& url, const std::string* post) {
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* d, size_t s, size_t n, void* out) {
      static_cast<std::string*>(out)->append(d, s * n);
      return s * n;
    });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    if (post) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post->c_str());
    curl_easy_perform(curl);
    return body;
  }

  static std::string unescape(std::string text) {
    for (const auto& [from, to] : std::map<std::string, std::string>{{"&quot;", "\""}, {"&#39;", "'"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}}) {
      for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    }
    return text;
  }

  static void run(const std::string& url, const BrowserChoice& choice) {
    CURL* curl = curl_easy_init();
    const std::string page = fetch(curl, url, nullptr);
    std::vector<std::pair<std::string, std::string>> fields;
    const std::regex hidden(R"re(<input type="hidden" name="([^"]+)" value="([^"]*)">)re");
    for (std::sregex_iterator it(page.begin(), page.end(), hidden), end; it != end; ++it) {
      std::string value = unescape((*it)[2]);
      if ((*it)[1] == "state" && !choice.forged_state.empty()) value = choice.forged_state;
      fields.emplace_back((*it)[1], value);
    }
    fields.insert(fields.end(), {{"name", choice.name}, {"email", choice.email}, {"avatar", "0"},
                                 {"decision", choice.decision}});
    const std::string form = platform::form_encode(fields);
    const std::string origin = url.substr(0, url.find('/', url.find("//") + 2));
    fetch(curl, origin + "/authorize", &form);
    curl_easy_cleanup(curl);
  }

  std::string opened_;
  std::thread thread_;
};

}  // namespace velmora::tools
