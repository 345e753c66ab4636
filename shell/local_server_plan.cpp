#include "shell/local_server_plan.h"

#include <charconv>

namespace velmora::shell {
namespace {

constexpr std::string_view kHttp = "http://";

// The servers are given a numeric address, so where they listen does not depend on how "localhost"
// resolves.
std::string listen_host(const std::string& host) { return host == "localhost" ? "127.0.0.1" : host; }

std::string listen_arg(const LoopbackAddress& a) { return listen_host(a.host) + ":" + std::to_string(a.port); }

std::string without_trailing_slash(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

// Both servers trust the provider for both kinds of account it plays.
std::vector<std::string> trust_args(const Settings& settings) {
  // Trimmed only for the address built from it, which would otherwise get a double slash before
  // "apple"; the issuer itself is passed exactly as the settings spell it, as provider() does.
  const std::string issuer = without_trailing_slash(settings.sign_in.issuer);
  return {"--trust-google", settings.sign_in.issuer, "--trust-apple", issuer + "/apple",
          "--audience", settings.sign_in.client_id};
}

// Holds references to the arguments of plan_local_servers(), so it must not be kept beyond that
// call.
struct Places {
  const std::filesystem::path& data;
  const std::filesystem::path& credential;
};

LocalServer provider(const Settings& settings, const LoopbackAddress& at, const std::filesystem::path& data) {
  return {"escoba-idp", listen_host(at.host), at.port,
          {"serve", "--listen", listen_arg(at), "--data", (data / "idp").string(), "--issuer",
           settings.sign_in.issuer, "--audience", settings.sign_in.client_id}};
}

LocalServer scores(const Settings& settings, const LoopbackAddress& at, const Places& places) {
  LocalServer s{"escoba-scores", listen_host(at.host), at.port,
                {"--listen", listen_arg(at), "--data", (places.data / "scores").string(), "--service-credential-file",
                 places.credential.string(), "--allow-loopback-photos"}};
  for (std::string& a : trust_args(settings)) s.args.push_back(std::move(a));
  return s;
}

// Online wins reach the score server only when it runs here too: the
// credential is this machine's own. The provider's avatars are loopback
// pictures, which both servers take only when told.
LocalServer game(const Settings& settings, const LoopbackAddress& at, const Places& places, bool scores_here) {
  LocalServer s{"escoba-server", listen_host(at.host), at.port,
                {"--listen", listen_arg(at), "--game-logs", (places.data / "game-logs").string(), "--allow-loopback-photos"}};
  for (std::string& a : trust_args(settings)) s.args.push_back(std::move(a));
  if (scores_here) {
    for (std::string a : {std::string("--scores-url"), settings.score_server_base,
                          std::string("--service-credential-file"), places.credential.string(), std::string("--data"),
                          (places.data / "game").string()})
      s.args.push_back(std::move(a));
  }
  return s;
}

}  // namespace

// Decides on the text alone, without a name lookup. After the "127." prefix a letter ends it, so
// 127.0.0.1.example.org is refused, and so is 127.1, which has one dot instead of three.
bool is_loopback_host(std::string_view host) {
  if (host == "localhost") return true;
  if (!host.starts_with("127.")) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') ++dots;
    else if (c < '0' || c > '9') return false;
  }
  return dots == 3;
}

std::optional<LoopbackAddress> loopback_http_address(std::string_view address) {
  if (!address.starts_with(kHttp)) return std::nullopt;
  address.remove_prefix(kHttp.size());
  const std::string_view authority = address.substr(0, address.find('/'));
  const auto colon = authority.find(':');
  LoopbackAddress a{std::string(authority.substr(0, colon)), 80};
  if (colon != std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), a.port);
    // from_chars() stops at the first character that is no digit, so the end is compared too:
    // "80x" is refused, and an empty port fails with an error code.
    if (ec != std::errc() || end != port.data() + port.size() || a.port < 1 || a.port > 65535) return std::nullopt;
  }
  if (!is_loopback_host(a.host)) return std::nullopt;
  return a;
}

std::filesystem::path service_credential_path(const std::filesystem::path& folder) {
  return folder / "service-credential";
}

// The game server is told of the score server only when that one is in this plan, hence scores_at
// is kept for the last step.
std::vector<LocalServer> plan_local_servers(const Settings& settings, const std::filesystem::path& data,
                                            const std::filesystem::path& credential) {
  const Places places{data, credential};
  std::vector<LocalServer> plan;
  if (auto at = loopback_http_address(settings.sign_in.issuer)) plan.push_back(provider(settings, *at, data));
  const auto scores_at = loopback_http_address(settings.score_server_base);
  if (scores_at) plan.push_back(scores(settings, *scores_at, places));
  if (is_loopback_host(settings.game_server_host))
    plan.push_back(
        game(settings, {settings.game_server_host, settings.game_server_port}, places, scores_at.has_value()));
  return plan;
}

// Uses the same tests as plan_local_servers(), so a port is set here exactly for the servers that
// would be planned; the two must change together.
LocalPorts local_ports(const Settings& settings) {
  LocalPorts ports;
  if (auto at = loopback_http_address(settings.sign_in.issuer)) ports.idp = at->port;
  if (auto at = loopback_http_address(settings.score_server_base)) ports.scores = at->port;
  if (is_loopback_host(settings.game_server_host)) ports.game = settings.game_server_port;
  return ports;
}

// Ties the binary names used in the plan and in the record to the fields; a server added to the
// plan needs its line here, or its port is never moved or compared.
int* port_for(LocalPorts& ports, std::string_view binary) {
  if (binary == "escoba-idp") return &ports.idp;
  if (binary == "escoba-scores") return &ports.scores;
  if (binary == "escoba-server") return &ports.game;
  return nullptr;
}

std::string with_port(const std::string& address, int port) {
  const auto start = address.find("://");
  if (start == std::string::npos) return address;
  const auto host = start + 3;
  const auto path = address.find('/', host);
  const std::string authority = address.substr(host, path == std::string::npos ? std::string::npos : path - host);
  const std::string name = authority.substr(0, authority.find(':'));
  return address.substr(0, host) + name + ":" + std::to_string(port) +
         (path == std::string::npos ? "" : address.substr(path));
}

// A port moves only when both sides are set: 0 in `now` means the server is not on this machine, 0
// in `ports` that it stays where it is.
Settings with_local_ports(Settings settings, const LocalPorts& ports) {
  const LocalPorts now = local_ports(settings);
  if (now.idp && ports.idp) settings.sign_in.issuer = with_port(settings.sign_in.issuer, ports.idp);
  if (now.scores && ports.scores) {
    const std::string before = without_trailing_slash(settings.score_server_base);
    if (settings.probe_page.starts_with(before + "/") || settings.probe_page == before)
      settings.probe_page = with_port(settings.probe_page, ports.scores);
    settings.score_server_base = with_port(settings.score_server_base, ports.scores);
  }
  if (now.game && ports.game) settings.game_server_port = ports.game;
  return settings;
}

}  // namespace velmora::shell
