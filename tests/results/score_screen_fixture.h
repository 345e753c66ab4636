#pragma once
// The score screens on the headless stage: the real library, a scripted
// HTTP client answering on the virtual clock, and the score client on it.
#include <gtest/gtest.h>

#include "accounts/score_client.h"
#include "accounts/score_session.h"
#include "accounts/ui_helpers.h"
#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "platform/http/scripted_http_client.h"

namespace velmora::accounts::testing {

class ScoreScreenFixture : public ::testing::Test {
 protected:
  ScoreScreenFixture() : library(platform::Library::default_asset_root()) {
    for (const std::string& e : library.load_all()) ADD_FAILURE() << e;
  }

  static std::string url(const std::string& ruta) { return "http://127.0.0.1:9" + ruta; }
  static ScoreSession google() { return {true, false, {"Ana", "ana@x", "https://p/ana.png", ""}}; }
  static ScoreSession apple() { return {false, true, {"Luis", "luis@x", "", "000123.abc"}}; }

  // Requests sent to this path so far.
  int enviadas(const std::string& ruta) const {
    int n = 0;
    for (const auto& r : http.requests()) n += r.url == url(ruta);
    return n;
  }
  void responde(const std::string& ruta, const std::string& xml) {
    ASSERT_TRUE(http.reply(url(ruta), {200, {}, xml})) << ruta;
    h.loop.advance(1);
  }
  void sin_red(const std::string& ruta) {
    ASSERT_TRUE(http.fail(url(ruta), {7, "Failed to connect"})) << ruta;
    h.loop.advance(1);
  }
  // Shown on the stage: the object and all its parents visible.
  static bool se_ve(const platform::DisplayObject* o) {
    if (!o) return false;
    for (; o; o = o->parent())
      if (!o->visible()) return false;
    return true;
  }
  bool se_ve(std::string_view nombre) const { return se_ve(h.stage.find(nombre)); }
  std::string texto(std::string_view nombre) const { return accounts::texto(h.stage, nombre); }
  // A finger on the middle of a control, if it is the topmost thing there.
  bool toca(std::string_view nombre) { return toca(h.stage.find(nombre)); }
  bool toca(platform::DisplayObject* o) {
    auto b = o && se_ve(o) ? o->bounds_in(nullptr) : std::nullopt;
    if (!b) return false;
    platform::Point p{b->x + b->width / 2, b->y + b->height / 2};
    bool dentro = false;
    for (auto* n = h.stage.hit_test(p); n; n = n->parent()) dentro = dentro || n == o;
    if (!dentro) return false;
    h.stage.touch(p.x, p.y);
    h.loop.advance(20);
    return true;
  }

  platform::HeadlessStage h;
  platform::Library library;
  platform::ScriptedHttpClient http{h.loop};
  ScoreClient cliente{http, {"http://127.0.0.1:9", "http://127.0.0.1:9/sondeo"}, [] { return "tok"; }};
};

}  // namespace velmora::accounts::testing
