#pragma once
// The score server's account requests, scripted: each request is noted in
// the call log, and the Apple data fetch waits for the test to answer it.

#include "accounts/account_requests.h"
#include "platform/services/fake/call_log.h"

namespace velmora::testing {

class ScriptedAccountRequests final : public accounts::AccountRequests {
 public:
  explicit ScriptedAccountRequests(platform::fake::CallLog& log) : log_(log) {}
  void grabadatosapple(const std::string& idapple, const std::string& email, const std::string& nombre) override {
    log_.add("grabadatosapple " + idapple + " " + email + " " + nombre);
  }
  void recuperadatosapple(const std::string& idapple, std::function<void(const std::vector<accounts::AppleProfile>&)> llega,
                          std::function<void()> fallo) override {
    log_.add("recuperadatosapple " + idapple);
    llega_ = std::move(llega);
    fallo_ = std::move(fallo);
  }
  void borradatosgoogle(const std::string& email) override { log_.add("borradatosgoogle " + email); }
  void borradatosapple(const std::string& idapple) override { log_.add("borradatosapple " + idapple); }

  void answer(const std::vector<accounts::AppleProfile>& registros) { llega_(registros); }
  void fail() { fallo_(); }

 private:
  platform::fake::CallLog& log_;
  std::function<void(const std::vector<accounts::AppleProfile>&)> llega_;
  std::function<void()> fallo_;
};

}  // namespace velmora::testing
