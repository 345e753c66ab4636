#include "shell/settings.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

namespace velmora::shell {
namespace {

using Check = bool (*)(std::string_view);

struct Field {
  const char* key;
  std::string Settings::*top = nullptr;
  std::string UnidadesAnuncio::*unit = nullptr;
  Check check;
};

const std::vector<Field>& top_fields() {
  static const std::vector<Field> fields = {
      {"game_server_host", &Settings::servidor_juego, nullptr, is_valid_host},
      {"score_server_base", &Settings::servidor_puntos, nullptr, is_valid_base_address},
      {"probe_page", &Settings::pagina_sondeo, nullptr, is_valid_base_address},
      {"google_ios_client_id", &Settings::google_client_id_ios, nullptr, is_valid_google_client_id},
  };
  return fields;
}

const std::vector<Field>& unit_fields() {
  static const std::vector<Field> fields = {
      {"android_banner", nullptr, &UnidadesAnuncio::banner_android, is_valid_ad_unit},
      {"ios_small_banner", nullptr, &UnidadesAnuncio::banner_ios_pequena, is_valid_ad_unit},
      {"ios_large_banner", nullptr, &UnidadesAnuncio::banner_ios_grande, is_valid_ad_unit},
      {"android_interstitial", nullptr, &UnidadesAnuncio::intersticial_android, is_valid_ad_unit},
      {"ios_small_interstitial", nullptr, &UnidadesAnuncio::intersticial_ios_pequena, is_valid_ad_unit},
      {"ios_large_interstitial", nullptr, &UnidadesAnuncio::intersticial_ios_grande, is_valid_ad_unit},
  };
  return fields;
}

// Reads the fields of one JSON object into `target`, noting every problem.
void read_fields(const nlohmann::json& object, const std::vector<Field>& fields,
                 const std::function<std::string&(const Field&)>& target, const std::string& where,
                 std::vector<std::string>& problems) {
  for (const auto& [key, value] : object.items()) {
    const bool known = std::any_of(fields.begin(), fields.end(),
                                   [&key](const Field& f) { return key == f.key; });
    if (!known && !(where.empty() && key == "ad_units")) problems.push_back("unknown key " + where + key);
  }
  for (const auto& field : fields) {
    const std::string name = where + field.key;
    auto it = object.find(field.key);
    if (it == object.end()) {
      problems.push_back(name + " missing: default used");
    } else if (!it->is_string() || !field.check(it->get_ref<const std::string&>())) {
      problems.push_back(name + " is not valid: default used");
    } else {
      target(field) = it->get<std::string>();
    }
  }
}

struct HostAndPort {
  std::string_view host;
  std::string_view port;  // empty when none is given
  bool has_colon = false;
};

HostAndPort split_authority(std::string_view address) {
  const auto scheme = address.find("://");
  std::string_view rest = address.substr(scheme + 3);
  rest = rest.substr(0, rest.find_first_of("/?#"));
  const auto host_end = rest.starts_with("[") ? rest.find(']') + 1 : rest.find(':');
  if (host_end == std::string_view::npos || host_end >= rest.size()) return {rest, {}, false};
  if (rest[host_end] != ':') return {rest, {}, false};  // "[v6]x": no valid port part
  return {rest.substr(0, host_end), rest.substr(host_end + 1), true};
}

bool is_valid_port(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  if (!std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  const int value = std::stoi(std::string(port));
  return value >= 1 && value <= 65535;
}

// Only names that can never leave this machine: "127.0.0.1.example.org" is remote.
bool is_loopback(std::string_view host) {
  static const std::regex v4(R"(^127\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}$)");
  return host == "localhost" || host == "[::1]" || std::regex_match(host.begin(), host.end(), v4);
}

}  // namespace

bool is_valid_host(std::string_view host) {
  static const std::regex pattern(R"(^[A-Za-z0-9]([A-Za-z0-9.-]{0,251}[A-Za-z0-9])?$|^\[[0-9A-Fa-f:.]+\]$)");
  return std::regex_match(host.begin(), host.end(), pattern);
}

bool is_valid_base_address(std::string_view address) {
  static const std::regex pattern(R"(^https?://[A-Za-z0-9.\-\[\]:]+(/[A-Za-z0-9._~\-/]*)?$)");
  if (!std::regex_match(address.begin(), address.end(), pattern)) return false;
  const HostAndPort authority = split_authority(address);
  if (!is_valid_host(authority.host)) return false;
  if (authority.has_colon && !is_valid_port(authority.port)) return false;
  return address.starts_with("https://") || is_loopback(authority.host);
}

bool is_valid_ad_unit(std::string_view unit) {
  static const std::regex pattern(R"(^ca-app-pub-[0-9]{16}/[0-9]{10}$)");
  return std::regex_match(unit.begin(), unit.end(), pattern);
}

bool is_valid_google_client_id(std::string_view id) {
  static const std::regex pattern(R"(^[0-9]{12}-[a-z0-9]{32}\.apps\.googleusercontent\.com$)");
  return std::regex_match(id.begin(), id.end(), pattern);
}

SettingsLoad parse_settings(std::string_view json_text) {
  SettingsLoad load;
  const auto root = nlohmann::json::parse(json_text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    load.problems.push_back("the settings file is not a JSON object: every default used");
    return load;
  }
  read_fields(root, top_fields(), [&](const Field& f) -> std::string& { return load.settings.*f.top; },
              "", load.problems);
  const auto units = root.find("ad_units");
  if (units == root.end() || !units->is_object()) {
    load.problems.push_back("ad_units missing or not an object: default units used");
    return load;
  }
  read_fields(*units, unit_fields(),
              [&](const Field& f) -> std::string& { return load.settings.unidades.*f.unit; },
              "ad_units.", load.problems);
  return load;
}

std::filesystem::path find_settings_file(const std::filesystem::path& asset_folder,
                                         const platform::EnvironmentLookup& env) {
  std::optional<std::filesystem::path> config;
  if (auto xdg = env("XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
    config = std::filesystem::path(*xdg);
  } else if (auto home = env("HOME"); home && std::filesystem::path(*home).is_absolute()) {
    config = std::filesystem::path(*home) / ".config";
  }
  std::error_code ec;
  if (config) {
    auto own = *config / "velmora-escoba" / "settings.json";
    if (std::filesystem::is_regular_file(own, ec)) return own;
  }
  return asset_folder / "settings.json";
}

SettingsLoad load_settings(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return SettingsLoad{{}, {"no settings file at " + file.string() + ": every default used"}};
  std::ostringstream text;
  text << in.rdbuf();
  return parse_settings(text.str());
}

}  // namespace velmora::shell
