/*
 * Builds request paths for the score server. A path is the fixed prefix, a part for the kind of
 * game, a digit, "facil" where it applies, the account where the request depends on it, and
 * ".php".
 */
#include "accounts/rutas_puntos.h"

namespace velmora::accounts {
namespace {

std::string parte_tipo(const ScoreKind& tipo) {
  switch (tipo.dificultad) {
    case escoba::modo::facil: return "ind2j";
    case escoba::modo::medio: return "ind4j";
    case escoba::modo::multi: break;
  }
  return "multi";
}

// Multi never gets this part, whatever tipounjugador says.
std::string parte_facil(const ScoreKind& tipo) {
  bool facil = tipo.dificultad != escoba::modo::multi && tipo.tipounjugador == escoba::fuerza::facil;
  return facil ? "facil" : "";
}

std::string parte_cuenta(AccountKind cuenta) { return cuenta == AccountKind::apple ? "apple" : "google"; }

constexpr const char* kPrefijo = "/escoba/vur2edadov";

}  // namespace

ScoreKind tipo_de_textos(std::string_view dificultad, std::string_view tipounjugador) {
  ScoreKind t;
  // Unknown or empty text counts as multi, and below as dificil.
  t.dificultad = dificultad == "facil"   ? escoba::modo::facil
                 : dificultad == "medio" ? escoba::modo::medio
                                         : escoba::modo::multi;
  t.tipounjugador = tipounjugador == "facil" ? escoba::fuerza::facil : escoba::fuerza::dificil;
  return t;
}

std::string ruta_puntos(const ScoreKind& tipo, ScoreOperation op, AccountKind cuenta) {
  // The digit is the enum's own value, so renumbering ScoreOperation changes the paths. Medio and
  // facil with an operation of value 2 for google give "/escoba/vur2edadovind4j2facilgoogle.php".
  return kPrefijo + parte_tipo(tipo) + std::to_string(static_cast<int>(op)) + parte_facil(tipo) +
         parte_cuenta(cuenta) + ".php";
}

std::string ruta_lista(const ScoreKind& tipo) {
  // No account part: the list has the same path for both kinds of account.
  return kPrefijo + parte_tipo(tipo) + "4" + parte_facil(tipo) + ".php";
}

std::string ruta_resumen(AccountKind cuenta) { return kPrefijo + std::string("ind2j5facil") + parte_cuenta(cuenta) + ".php"; }

}  // namespace velmora::accounts
