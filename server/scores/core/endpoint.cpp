/*
 * Maps a request path to what it asks for, through one hash table built from the score family's
 * naming pattern plus a few fixed paths. The table is filled on first use and not changed
 * afterwards, so lookups from several threads need no lock. The lookup does not look at the HTTP
 * method; it hands back the one the endpoint expects.
 */
#include "server/scores/core/endpoint.h"

#include <string>
#include <unordered_map>

namespace velmora::scores {
namespace {

using identity::AccountKind;

struct KindName {
  GameKind kind;
  std::string_view part;
  bool easy;  // "facil" follows the operation digit
};

// The easy kinds share their part with the normal ones and differ only by the suffix. A kind left
// out here gets no score paths.
constexpr KindName kKindNames[] = {
    {GameKind::ind2j, "ind2j", false},  {GameKind::ind2jfacil, "ind2j", true},
    {GameKind::ind4j, "ind4j", false},  {GameKind::ind4jfacil, "ind4j", true},
    {GameKind::multi, "multi", false},
};

std::string_view account_part(AccountKind account) {
  return account == AccountKind::apple ? "apple" : "google";
}

// For ind2jfacil, digit '2' and "apple" this gives "/escoba/vur2edadovind2j2facilapple.php"; an
// empty account leaves that part out.
std::string score_path(const KindName& name, char digit, std::string_view account) {
  std::string path = "/escoba/vur2edadov";
  path += name.part;
  path += digit;
  if (name.easy) path += "facil";
  path += account;
  path += ".php";
  return path;
}

using Routes = std::unordered_map<std::string, Endpoint>;

void add_score_family(Routes& routes) {
  for (const KindName& name : kKindNames) {
    for (AccountKind account : {AccountKind::google, AccountKind::apple}) {
      routes[score_path(name, '1', account_part(account))] =
          {Operation::submit_win, Method::post, name.kind, account};
      routes[score_path(name, '2', account_part(account))] =
          {Operation::record_list, Method::get, name.kind, account};
    }
    // The full list covers both account kinds, so its path has no account part and the google
    // value is only a filler.
    routes[score_path(name, '4', "")] = {Operation::full_list, Method::get, name.kind,
                                         AccountKind::google};
  }
  // The two summaries carry the name of one kind but answer for all five.
  for (AccountKind account : {AccountKind::google, AccountKind::apple}) {
    // Row 1 is the easy ind2j row, so the paths contain "ind2j5facilgoogle" and
    // "ind2j5facilapple"; reordering kKindNames would change them.
    routes[score_path(kKindNames[1], '5', account_part(account))] =
        {Operation::summary, Method::post, GameKind::ind2j, account};
  }
}

Routes build_routes() {
  Routes routes;
  add_score_family(routes);
  routes["/escoba/grabadatosapple.php"] = {Operation::save_apple_profile, Method::post,
                                           GameKind::ind2j, AccountKind::apple};
  routes["/escoba/recuperadatosapple.php"] = {Operation::fetch_apple_profile, Method::post,
                                              GameKind::ind2j, AccountKind::apple};
  routes["/escoba/borradatosapple.php"] = {Operation::delete_player, Method::post,
                                           GameKind::ind2j, AccountKind::apple};
  routes["/escoba/borradatosgoogle.php"] = {Operation::delete_player, Method::post,
                                            GameKind::ind2j, AccountKind::google};
  routes[std::string(kOnlineResultPath)] = {Operation::online_result, Method::post,
                                            GameKind::multi, AccountKind::google};
  routes["/healthz"] = {Operation::health, Method::get, GameKind::ind2j, AccountKind::google};
  routes["/readyz"] = {Operation::ready, Method::get, GameKind::ind2j, AccountKind::google};
  return routes;
}

const Routes& routes() {
  static const Routes built = build_routes();
  return built;
}

}  // namespace

// The order is that of the hash table, so callers can't rely on it.
std::vector<std::string> endpoint_paths() {
  std::vector<std::string> paths;
  for (const auto& [path, endpoint] : routes()) paths.push_back(path);
  return paths;
}

// Matches the whole path exactly, case included; a query string still attached makes the lookup
// fail.
std::optional<Endpoint> find_endpoint(std::string_view path) {
  const Routes& table = routes();
  const auto found = table.find(std::string(path));
  if (found == table.end()) return std::nullopt;
  return found->second;
}

}  // namespace velmora::scores
