/*
 * Joins a shared prefix, a kind part, an operation digit, an optional "facil", an account part and
 * ".php" into a request path. It only builds strings; nothing is sent from here.
 * score_kind_of_texts supplies the kind when the caller holds the app's texts.
 */
#include "accounts/score_routes.h"

namespace velmora::accounts {
namespace {

std::string kind_part(const ScoreKind& kind) {
  switch (kind.dificultad) {
    case escoba::modo::facil: return "ind2j";
    case escoba::modo::medio: return "ind4j";
    case escoba::modo::multi: break;
  }
  return "multi";
}

std::string easy_part(const ScoreKind& kind) {
  // Strength is dropped online: a multi kind marked easy gets the same route as a hard one.
  bool easy = kind.dificultad != escoba::modo::multi && kind.tipounjugador == escoba::fuerza::facil;
  return easy ? "facil" : "";
}

std::string account_part(AccountKind account) { return account == AccountKind::apple ? "apple" : "google"; }

constexpr const char* kPrefix = "/escoba/vur2edadov";

}  // namespace

ScoreKind score_kind_of_texts(std::string_view dificultad, std::string_view tipounjugador) {
  ScoreKind k;
  k.dificultad = dificultad == "facil"   ? escoba::modo::facil
                 : dificultad == "medio" ? escoba::modo::medio
                                         : escoba::modo::multi;
  k.tipounjugador = tipounjugador == "facil" ? escoba::fuerza::facil : escoba::fuerza::dificil;
  return k;
}

std::string score_route(const ScoreKind& kind, ScoreOperation op, AccountKind account) {
  // A 4-seat easy game, record, Google: the prefix is followed by "ind4j", "2", "facil", "google"
  // and ".php".
  return kPrefix + kind_part(kind) + std::to_string(static_cast<int>(op)) + easy_part(kind) +
         account_part(account) + ".php";
}

std::string full_list_route(const ScoreKind& kind) {
  return kPrefix + kind_part(kind) + "4" + easy_part(kind) + ".php";
}

// The std::string is needed because two character pointers cannot be added.
std::string summary_route(AccountKind account) { return kPrefix + std::string("ind2j5facil") + account_part(account) + ".php"; }

}  // namespace velmora::accounts
