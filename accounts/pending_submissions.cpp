#include "accounts/pending_submissions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <random>

namespace velmora::accounts {
namespace {

constexpr const char* kClave = "enviospendientes";

}  // namespace

std::vector<PendingSubmission> PendingSubmissions::todos() const {
  const auto guardado = memoria_.read(kClave);
  const std::string* texto = guardado ? std::get_if<std::string>(&*guardado) : nullptr;
  if (!texto) return {};
  const auto lista = nlohmann::json::parse(*texto, nullptr, false);
  if (!lista.is_array()) return {};
  std::vector<PendingSubmission> envios;
  for (const auto& e : lista) {
    if (!e.is_object()) continue;
    PendingSubmission envio{e.value("clave", ""), e.value("ruta", ""), e.value("cuerpo", "")};
    if (!envio.clave.empty() && envio.ruta.starts_with("/escoba/")) envios.push_back(std::move(envio));
  }
  return envios;
}

bool PendingSubmissions::anota(const PendingSubmission& envio) {
  auto envios = todos();
  envios.push_back(envio);
  if (envios.size() > kMaximo) envios.erase(envios.begin(), envios.end() - kMaximo);
  return guarda(envios);
}

bool PendingSubmissions::quita(const std::string& clave) {
  auto envios = todos();
  std::erase_if(envios, [&](const PendingSubmission& e) { return e.clave == clave; });
  return guarda(envios);
}

bool PendingSubmissions::guarda(const std::vector<PendingSubmission>& envios) {
  auto lista = nlohmann::json::array();
  for (const auto& e : envios) lista.push_back({{"clave", e.clave}, {"ruta", e.ruta}, {"cuerpo", e.cuerpo}});
  memoria_.write(kClave, lista.dump());
  return memoria_.flush();
}

std::string nueva_clave_envio() {
  std::random_device azar;
  std::uniform_int_distribution<unsigned> byte(0, 255);
  unsigned char b[16];
  for (auto& x : b) x = static_cast<unsigned char>(byte(azar));
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  char texto[37];
  std::snprintf(texto, sizeof texto, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return texto;
}

}  // namespace velmora::accounts
