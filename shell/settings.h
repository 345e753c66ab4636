#pragma once
// The values that differ between builds of the app (servers, sign-in client,
// advertising units), read from a JSON settings file; every value has a
// default, used when the file, the key or a valid value is missing. The
// defaults are loopback and placeholder values. The file format is in
// docs/settings.md. The game server's zone is fixed, not a setting.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_location.h"

namespace velmora::shell {

inline constexpr int kGameServerPort = 9933;
inline constexpr std::string_view kGameZone = "escoba";

// The six advertising units: Android, and iOS by screen width.
struct AdUnits {
  std::string android_banner = "ca-app-pub-0000000000000000/0000000001";
  std::string ios_small_banner = "ca-app-pub-0000000000000000/0000000002";
  std::string ios_large_banner = "ca-app-pub-0000000000000000/0000000003";
  std::string android_interstitial = "ca-app-pub-0000000000000000/0000000004";
  std::string ios_small_interstitial = "ca-app-pub-0000000000000000/0000000005";
  std::string ios_large_interstitial = "ca-app-pub-0000000000000000/0000000006";
};

// The desktop sign-in's OpenID provider: its issuer (our development
// provider on loopback by default), the app's client id there, the scopes
// asked for, and the client secret some providers want of a desktop app
// (not a secret there; empty: none is sent).
struct SignInSettings {
  std::string issuer = "http://127.0.0.1:8790";
  std::string client_id = "velmora-escoba";
  std::string scopes = "openid email profile";
  std::string client_secret;
};

struct Settings {
  // Host name or address of the game server.
  std::string game_server_host = "127.0.0.1";
  // Its port.
  int game_server_port = kGameServerPort;
  // wss, with the server's certificate verified, instead of ws.
  bool game_server_tls = false;
  // How long the game server keeps a dropped player's seat (its rejoin
  // limit, 90 s by default): the app reconnects at the table for that long.
  int game_rejoin_window_s = 90;
  // Base address of the score server; its scripts live under "/escoba/".
  std::string score_server_base = "http://127.0.0.1:8480";
  // The page fetched only to notice that there is no network.
  std::string probe_page = "http://127.0.0.1:8480/healthz";
  // Google OAuth client identifier for iOS, passed to the sign-in set-up.
  std::string google_client_id_ios =
      "000000000000-00000000000000000000000000000000.apps.googleusercontent.com";
  AdUnits ad_units;
  // The optional object "sign_in"; when it is absent every default holds.
  SignInSettings sign_in;
};

struct SettingsLoad {
  Settings settings;
  // One line per value left at its default because it was missing or bad,
  // and per unknown key; empty when the file was read cleanly.
  std::vector<std::string> problems;
};

// The player's own file, $XDG_CONFIG_HOME/velmora-escoba/settings.json (or
// ~/.config/velmora-escoba/settings.json), when it exists; otherwise the one
// shipped in the asset folder.
std::filesystem::path find_settings_file(
    const std::filesystem::path& asset_folder,
    const platform::EnvironmentLookup& env = platform::process_environment());

SettingsLoad parse_settings(std::string_view json_text);
SettingsLoad load_settings(const std::filesystem::path& file);

// Checks of single values, as the loader applies them.
bool is_valid_host(std::string_view host);
// https://, or http:// to a loopback host only.
bool is_valid_base_address(std::string_view address);
bool is_valid_ad_unit(std::string_view unit);
bool is_valid_google_client_id(std::string_view id);
// A client id or secret: visible ASCII without spaces, at most 256; the
// secret may be empty.
bool is_valid_client_id(std::string_view id);
bool is_valid_client_secret(std::string_view secret);
// Space-separated scope names that include "openid".
bool is_valid_scopes(std::string_view scopes);

}  // namespace velmora::shell
