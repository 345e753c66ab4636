#pragma once
// The whole app on the headless stage with a scripted game-server client for
// every connection attempt, and a signed-in Google player for the tests that
// go online.
#include <memory>
#include <string>
#include <vector>

#include "platform/multiplayer/scripted_multiplayer_client.h"
#include "tests/menu/app_fixture.h"

namespace velmora::shell::testing {

class OnlineAppFixture : public AppFixture {
 protected:
  // Starts the app; each connection attempt then gets a fresh scripted client.
  void arranca_online() {
    arranca();
    app->app_platform().multiplayer = [this] {
      auto c = std::make_unique<platform::ScriptedMultiplayerClient>(h.loop);
      clients.push_back(c.get());
      return c;
    };
  }
  void conecta_google(const std::string& id, const std::string& nombre, const std::string& email = "") {
    app->identidad.conectadoGoogle = true;
    app->identidad.myidGoogle = id;
    app->identidad.myname = nombre;
    if (!email.empty()) app->identidad.myemail = email;
  }
  std::vector<platform::ScriptedMultiplayerClient*> clients;
};

}  // namespace velmora::shell::testing
