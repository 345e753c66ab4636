#pragma once
// The ranking list screen of one kind (library clips
// `pantallapuntuacioneslistaapple` and `...google`): the whole list as the
// server sends it, fifty players a page with arrows to the next and the
// previous page, the player's own row above the page, and a waiting sign
// until the list arrives (a list that never arrives leaves it turning; the
// back button still works).
#include <memory>
#include <vector>

#include "accounts/rankings/tablapuntlista.h"
#include "accounts/score_answers.h"
#include "accounts/score_session.h"

namespace velmora::accounts {

struct RankingsContext {
  platform::EventLoop& loop;
  const platform::Library& library;
  ScoreClient* client;  // may be null: nothing is asked
  const platform::FetchPicture* fetch_picture;
  ScoreSession session;
};

class pantallapuntuacioneslista {
 public:
  pantallapuntuacioneslista(const RankingsContext& ctx, AccountKind cuenta, const ScoreKind& tipo,
                            std::function<void()> puntvolver);
  const platform::DisplayObject::Ptr& pantalla() const { return pantalla_; }

  void completadatos(std::vector<RankingRow> filas);
  void cargatodos();
  void down();
  void up();

  const std::vector<RankingRow>& Datostabla() const { return datostabla_; }
  std::uint64_t miorden() const { return mi_.miorden; }
  std::uint64_t numpantallas() const { return numpantallas_; }
  tablapuntlista* tabla() const { return tabla_.get(); }

 private:
  void muestra_pagina(std::uint64_t p);
  void flechas();

  RankingsContext ctx_;
  AccountKind cuenta_;
  ScoreKind tipo_;
  platform::DisplayObject::Ptr pantalla_;
  std::vector<RankingRow> datostabla_;
  OwnRow mi_;
  std::uint64_t numpantallas_ = 0;
  std::unique_ptr<tablapuntlista> tabla_;
  PendingRequests pendientes_;
};

}  // namespace velmora::accounts
