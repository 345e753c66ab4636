/*
 * Turns a JSON settings file into a Settings value that keeps its default wherever something is
 * missing or bad. find_settings_file picks the file, load_settings checks and reads it, and
 * parse_settings fills the fields. A refused file or a syntax error still gives a usable Settings,
 * with the problems collected as text. Most strings are described by tables of Field entries and
 * go through read_fields, while the numbers and the flag have readers of their own.
 */
#include "shell/settings.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

namespace velmora::shell {
namespace {

using Check = bool (*)(std::string_view);

// A settings file is a few hundred bytes; anything much larger is not one.
constexpr std::uintmax_t kMaxSettingsBytes = 64 * 1024;

// One string setting: its key, its check and where it is stored. An entry sets just one of the
// three member pointers, and the lambda passed to read_fields must use the one its table sets, as
// the others are null.
struct Field {
  const char* key;
  std::string Settings::*top = nullptr;
  std::string AdUnits::*unit = nullptr;
  Check check;
  std::string SignInSettings::*sign_in = nullptr;
};

const std::vector<Field>& top_fields() {
  static const std::vector<Field> fields = {
      {"game_server_host", &Settings::game_server_host, nullptr, is_valid_host},
      {"score_server_base", &Settings::score_server_base, nullptr, is_valid_base_address},
      {"probe_page", &Settings::probe_page, nullptr, is_valid_base_address},
      {"google_ios_client_id", &Settings::google_client_id_ios, nullptr, is_valid_google_client_id},
  };
  return fields;
}

const std::vector<Field>& sign_in_fields() {
  static const std::vector<Field> fields = {
      {"issuer", nullptr, nullptr, is_valid_base_address, &SignInSettings::issuer},
      {"client_id", nullptr, nullptr, is_valid_client_id, &SignInSettings::client_id},
      {"scopes", nullptr, nullptr, is_valid_scopes, &SignInSettings::scopes},
      {"client_secret", nullptr, nullptr, is_valid_client_secret, &SignInSettings::client_secret},
  };
  return fields;
}

const std::vector<Field>& unit_fields() {
  static const std::vector<Field> fields = {
      {"android_banner", nullptr, &AdUnits::android_banner, is_valid_ad_unit},
      {"ios_small_banner", nullptr, &AdUnits::ios_small_banner, is_valid_ad_unit},
      {"ios_large_banner", nullptr, &AdUnits::ios_large_banner, is_valid_ad_unit},
      {"android_interstitial", nullptr, &AdUnits::android_interstitial, is_valid_ad_unit},
      {"ios_small_interstitial", nullptr, &AdUnits::ios_small_interstitial, is_valid_ad_unit},
      {"ios_large_interstitial", nullptr, &AdUnits::ios_large_interstitial, is_valid_ad_unit},
  };
  return fields;
}

// Reads the fields of one JSON object into `target`, noting every problem.
void read_fields(const nlohmann::json& object, const std::vector<Field>& fields,
                 const std::function<std::string&(const Field&)>& target, const std::string& where,
                 std::vector<std::string>& problems) {
  // This pass starts from the file, to find keys the table lacks; the next starts from the table,
  // to find keys the file lacks.
  for (const auto& [key, value] : object.items()) {
    const bool known = std::any_of(fields.begin(), fields.end(),
                                   [&key](const Field& f) { return key == f.key; });
    if (!known && !(where.empty() && (key == "ad_units" || key == "sign_in" || key == "game_server_port" ||
                                  key == "game_server_tls")))
      problems.push_back("unknown key " + where + key);
  }
  for (const auto& field : fields) {
    const std::string name = where + field.key;
    // The type is tested first because get_ref throws on a value that is not a string. If
    // android_banner in ad_units is the number 5, the note reads "ad_units.android_banner is not
    // valid: default used" and the target is left alone.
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

// "line L, column C" of the 1-based byte offset `byte` of `text`.
std::string text_position(std::string_view text, std::size_t byte) {
  const std::string_view before = text.substr(0, byte == 0 ? 0 : std::min(byte - 1, text.size()));
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const auto last_break = before.rfind('\n');
  const auto column = 1 + before.size() - (last_break == std::string_view::npos ? 0 : last_break + 1);
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// "game_server_port": the one number among the settings.
void read_game_port(const nlohmann::json& root, Settings& settings, std::vector<std::string>& problems) {
  // The range is tested as long long, before narrowing to int: 4294967297 could otherwise pass as
  // port 1.
  const auto it = root.find("game_server_port");
  if (it == root.end()) {
    problems.push_back("game_server_port missing: default used");
  } else if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 65535) {
    problems.push_back("game_server_port is not valid: default used");
  } else {
    settings.game_server_port = it->get<int>();
  }
}

// "game_server_tls": optional, false when missing.
void read_game_tls(const nlohmann::json& root, Settings& settings, std::vector<std::string>& problems) {
  const auto it = root.find("game_server_tls");
  if (it == root.end()) return;
  if (!it->is_boolean()) return problems.push_back("game_server_tls is not true or false: default used");
  settings.game_server_tls = it->get<bool>();
}

// "game_rejoin_window_s": optional, the server's default when missing.
void read_rejoin_window(const nlohmann::json& root, Settings& settings, std::vector<std::string>& problems) {
  const auto it = root.find("game_rejoin_window_s");
  if (it == root.end()) return;
  // Both ends are allowed: 1 and 3600 are taken, 0 and 3601 leave the default.
  if (!it->is_number_integer() || it->get<long long>() < 1 || it->get<long long>() > 3600)
    return problems.push_back("game_rejoin_window_s is not a number of seconds from 1 to 3600: default used");
  settings.game_rejoin_window_s = it->get<int>();
}

}  // namespace

SettingsLoad parse_settings(std::string_view json_text) {
  SettingsLoad load;
  nlohmann::json root;
  try {
    // After a syntax error no setting is taken, not even from the part before it.
    root = nlohmann::json::parse(json_text);
  } catch (const nlohmann::json::parse_error& error) {
    load.problems.push_back("syntax error at " + text_position(json_text, error.byte) + ": every default used");
    return load;
  }
  if (!root.is_object()) {
    load.problems.push_back("the settings file is not a JSON object: every default used");
    return load;
  }
  // The lambda states its return type to yield a reference into load.settings; without it, it
  // would return a copy of the string.
  read_fields(root, top_fields(), [&](const Field& f) -> std::string& { return load.settings.*f.top; },
              "", load.problems);
  read_game_port(root, load.settings, load.problems);
  read_game_tls(root, load.settings, load.problems);
  read_rejoin_window(root, load.settings, load.problems);
  // A missing sign_in passes in silence; one of the wrong type is noted.
  if (const auto sign_in = root.find("sign_in"); sign_in != root.end()) {
    if (sign_in->is_object()) {
      read_fields(*sign_in, sign_in_fields(),
                  [&](const Field& f) -> std::string& { return load.settings.sign_in.*f.sign_in; }, "sign_in.",
                  load.problems);
    } else {
      load.problems.push_back("sign_in is not an object: default sign-in used");
    }
  }
  // Read last because a missing ad_units ends the function; a section added below would then be
  // skipped.
  const auto units = root.find("ad_units");
  if (units == root.end() || !units->is_object()) {
    load.problems.push_back("ad_units missing or not an object: default units used");
    return load;
  }
  read_fields(*units, unit_fields(),
              [&](const Field& f) -> std::string& { return load.settings.ad_units.*f.unit; },
              "ad_units.", load.problems);
  return load;
}

std::filesystem::path find_settings_file(const std::filesystem::path& asset_folder,
                                         const platform::EnvironmentLookup& env) {
  std::optional<std::filesystem::path> config;
  // A relative XDG_CONFIG_HOME counts as unset, and HOME is tried. An absolute one settles the
  // folder: if it holds no settings file, ~/.config is not tried and the shipped file is used.
  if (auto xdg = env("XDG_CONFIG_HOME"); xdg && std::filesystem::path(*xdg).is_absolute()) {
    config = std::filesystem::path(*xdg);
  } else if (auto home = env("HOME"); home && std::filesystem::path(*home).is_absolute()) {
    config = std::filesystem::path(*home) / ".config";
  }
  std::error_code ec;
  if (config) {
    auto own = *config / "velmora-escoba" / "settings.json";
    // The error_code overload makes a folder that cannot be searched count as having no file,
    // instead of throwing.
    if (std::filesystem::is_regular_file(own, ec)) return own;
  }
  return asset_folder / "settings.json";
}

SettingsLoad load_settings(const std::filesystem::path& file) {
  const auto refuse = [&file](const std::string& reason) {
    return SettingsLoad{{}, {"settings file " + file.string() + " not read: " + reason + "; every default used"}};
  };
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) return refuse("it does not exist");
  // Refused before opening, because opening a named pipe could block.
  if (!std::filesystem::is_regular_file(status)) return refuse("it is not a regular file");
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return refuse(ec.message());
  // Exactly 65536 bytes pass, 65537 do not; this bounds the buffer allocated below.
  if (size > kMaxSettingsBytes) {
    return refuse("it is " + std::to_string(size) + " bytes, more than " + std::to_string(kMaxSettingsBytes));
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return refuse("it cannot be opened");
  std::string text(size, '\0');
  in.read(text.data(), static_cast<std::streamsize>(size));
  // The file may have shrunk since its size was taken; the unfilled zero bytes must not reach the
  // parser.
  text.resize(static_cast<std::size_t>(in.gcount()));
  SettingsLoad load = parse_settings(text);
  for (std::string& problem : load.problems) problem = file.string() + ": " + problem;
  return load;
}

}  // namespace velmora::shell
