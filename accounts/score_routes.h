#pragma once
// The score server's script paths under "/escoba/": which endpoint a game
// kind, an operation and an account kind go to. The kind part is "ind2j",
// "ind4j" or "multi"; the easy computer adds "facil" after the digit.
#include <string>

#include "accounts/account_kind.h"
#include "rules/ajustes.h"

namespace velmora::accounts {

// The operation digit of a score endpoint.
enum class ScoreOperation { submit = 1, record = 2, list = 4 };

// A game kind as the score server knows it; the strength is ignored online.
struct ScoreKind {
  escoba::modo dificultad = escoba::modo::facil;
  escoba::fuerza tipounjugador = escoba::fuerza::dificil;
  friend bool operator==(const ScoreKind&, const ScoreKind&) = default;
};

// The kind of the app's text fields: "medio" is 4 seats, "facil" 2 seats,
// anything else online; strength "facil" is easy, anything else hard.
ScoreKind score_kind_of_texts(std::string_view dificultad, std::string_view tipounjugador);

// Win submission and record list: one endpoint per kind and account kind.
std::string score_route(const ScoreKind& kind, ScoreOperation op, AccountKind account);
// Full ranking list: shared by both account kinds.
std::string full_list_route(const ScoreKind& kind);
// The summary of all five kinds for one player.
std::string summary_route(AccountKind account);

inline constexpr const char* kGrabadatosappleRoute = "/escoba/grabadatosapple.php";
inline constexpr const char* kRecuperadatosappleRoute = "/escoba/recuperadatosapple.php";
inline constexpr const char* kBorradatosappleRoute = "/escoba/borradatosapple.php";
inline constexpr const char* kBorradatosgoogleRoute = "/escoba/borradatosgoogle.php";

}  // namespace velmora::accounts
