#include "server/game/cluster/game_store.h"

#include <openssl/evp.h>
#include <spdlog/spdlog.h>

#include "protocol/codec.h"
#include "protocol/sha256.h"

namespace velmora::server::game {

namespace {

namespace pr = protocol;

// KEYS[1] lease, KEYS[2] epoch; ARGV[1] token, ARGV[2] epoch, ARGV[3] lease ms.
// A lease nobody else took (the epoch did not move) is taken back.
constexpr std::string_view kFence = R"(
local held = redis.call('GET', KEYS[1])
if not held and redis.call('GET', KEYS[2]) == ARGV[2] then
  redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[3])
  held = ARGV[1]
end
if held ~= ARGV[1] then return 0 end
)";

// KEYS[3] record; ARGV[4..] entries.
constexpr std::string_view kAppend = R"(
for i = 4, #ARGV do redis.call('RPUSH', KEYS[3], ARGV[i]) end
return 1
)";

constexpr std::string_view kRenew = R"(
redis.call('PEXPIRE', KEYS[1], ARGV[3])
return 1
)";

// KEYS[3] record, KEYS[4] and KEYS[5] the players; ARGV[4] game id, ARGV[5..] entries.
constexpr std::string_view kEnd = R"(
for i = 5, #ARGV do redis.call('RPUSH', KEYS[3], ARGV[i]) end
redis.call('DEL', KEYS[1])
for k = 4, 5 do
  if redis.call('GET', KEYS[k]) == ARGV[4] then redis.call('DEL', KEYS[k]) end
end
redis.call('PEXPIRE', KEYS[3], 86400000)
redis.call('PEXPIRE', KEYS[2], 86400000)
return 1
)";

// KEYS lease, epoch, record, player, player; ARGV token, lease ms, game id, entries.
// A game id is written once: a retried start never makes a second game.
constexpr std::string_view kBegin = R"(
if redis.call('EXISTS', KEYS[2]) == 1 or redis.call('EXISTS', KEYS[3]) == 1 then return 0 end
redis.call('SET', KEYS[2], 1)
redis.call('SET', KEYS[1], ARGV[1], 'PX', ARGV[2])
redis.call('SET', KEYS[4], ARGV[3])
redis.call('SET', KEYS[5], ARGV[3])
for i = 4, #ARGV do redis.call('RPUSH', KEYS[3], ARGV[i]) end
return 1
)";

constexpr std::string_view kRelease = R"(
if redis.call('GET', KEYS[1]) == ARGV[1] then redis.call('DEL', KEYS[1]) return 1 end
return 0
)";

// KEYS lease, epoch; ARGV node, lease ms. The new epoch; 0 for no such
// game; minus the time left while another node holds it.
constexpr std::string_view kTake = R"(
if redis.call('EXISTS', KEYS[2]) == 0 then return 0 end
local left = redis.call('PTTL', KEYS[1])
if left ~= -2 then return -math.max(left, 1) end
local e = redis.call('INCR', KEYS[2])
redis.call('SET', KEYS[1], ARGV[1] .. ':' .. e, 'PX', ARGV[2])
return e
)";

// Redis names a loaded script by the SHA-1 of its text.
std::string sha1_hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha1(), nullptr);
  return pr::to_hex(digest, size);
}

GameStore::Outcome outcome_of(const RedisReply& r) {
  if (r.failed()) return GameStore::Outcome::unavailable;
  return r.type == RedisReply::Type::integer && r.integer == 1 ? GameStore::Outcome::done
                                                               : GameStore::Outcome::fenced;
}

// Times on record are on the shared wall clock; the journal comes back on ours.
std::optional<GameOnRecord> read_record(const std::string& game_id, const std::vector<RedisReply>& entries,
                                        TimeMs clock_shift) {
  GameOnRecord g;
  g.game_id = game_id;
  bool started = false;
  for (const RedisReply& e : entries) {
    auto decoded = pr::decode(e.text, {.max_bytes = 1 << 20});
    const auto* m = std::get_if<pr::Message>(&decoded);
    if (!m) return std::nullopt;
    if (m->type == "start") {
      auto s = start_from(m->fields);
      if (!s) return std::nullopt;
      g.start = *s;
      started = true;
    } else if (m->type == "steps") {
      auto j = journal_from(m->fields, clock_shift);
      if (!j) return std::nullopt;
      g.journal.append(std::move(*j));
    } else if (m->type == "end") {
      g.ended = true;
    }
  }
  if (!started) return std::nullopt;
  return g;
}

}  // namespace

std::string lease_key(const std::string& id) { return "escoba:game:" + id + ":lease"; }
std::string epoch_key(const std::string& id) { return "escoba:game:" + id + ":epoch"; }
std::string record_key(const std::string& id) { return "escoba:game:" + id + ":record"; }
std::string player_key(const identity::VerifiedIdentity& who) {
  return "escoba:player:" + pr::to_hex(pr::sha256(who.issuer + '\n' + who.subject));
}

GameStore::Script::Script(std::string text) : body(std::move(text)), sha(sha1_hex(body)) {}

// The scripts are loaded on every connection before anything else is sent
// on it, so each write is an EVALSHA of a few bytes.
GameStore::GameStore(RedisConnection& redis, std::string node_id, TimeMs lease_ms, TimeMs clock_shift)
    : redis_(redis),
      node_id_(std::move(node_id)),
      lease_ms_(lease_ms),
      clock_shift_(clock_shift),
      begin_(std::string(kBegin)),
      append_(std::string(kFence) + std::string(kAppend)),
      end_(std::string(kFence) + std::string(kEnd)),
      renew_(std::string(kFence) + std::string(kRenew)),
      release_(std::string(kRelease)),
      take_(std::string(kTake)) {
  for (const Script* s : {&begin_, &append_, &end_, &renew_, &release_, &take_})
    redis_.add_preamble({"SCRIPT", "LOAD", s->body});
}

std::string GameStore::entry(const GameWrite& w) const {
  return pr::encode({"steps", journal_object(w.journal, clock_shift_)});
}

void GameStore::fenced_call(const Script& script, std::vector<std::string> keys, std::vector<std::string> args,
                            Then then) {
  std::vector<std::string> command{"EVALSHA", script.sha, std::to_string(keys.size())};
  command.insert(command.end(), keys.begin(), keys.end());
  command.insert(command.end(), args.begin(), args.end());
  redis_.command(command, [then = std::move(then)](const RedisReply& r) {
    if (r.failed() && r.text.find("connection") == std::string::npos && r.text.find("connected") == std::string::npos)
      spdlog::error("redis script failed: {}", r.text);
    then(outcome_of(r));
  });
}

void GameStore::begin(const GameWrite& w, Then then) {
  const std::string& id = w.game_id;
  std::vector<std::string> args{token(1), std::to_string(lease_ms_), id,
                                pr::encode({"start", start_object(*w.start)})};
  if (!w.journal.empty()) args.push_back(entry(w));
  fenced_call(begin_,
              {lease_key(id), epoch_key(id), record_key(id), player_key(w.start->seated[0]),
               player_key(w.start->seated[1])},
              std::move(args), std::move(then));
}

void GameStore::append(const GameWrite& w, std::int64_t epoch, Then then) {
  const std::string& id = w.game_id;
  fenced_call(append_, {lease_key(id), epoch_key(id), record_key(id)},
              {token(epoch), std::to_string(epoch), std::to_string(lease_ms_), entry(w)}, std::move(then));
}

void GameStore::end(const GameWrite& w, std::int64_t epoch, const GameStart& start, Then then) {
  const std::string& id = w.game_id;
  std::vector<std::string> args{token(epoch), std::to_string(epoch), std::to_string(lease_ms_), id};
  if (!w.journal.empty()) args.push_back(entry(w));
  args.push_back(pr::encode({"end", {}}));
  fenced_call(end_,
              {lease_key(id), epoch_key(id), record_key(id), player_key(start.seated[0]), player_key(start.seated[1])},
              std::move(args), std::move(then));
}

void GameStore::renew(const std::string& id, std::int64_t epoch, Then then) {
  fenced_call(renew_, {lease_key(id), epoch_key(id)},
              {token(epoch), std::to_string(epoch), std::to_string(lease_ms_)}, std::move(then));
}

void GameStore::release(const std::string& id, std::int64_t epoch, Then then) {
  fenced_call(release_, {lease_key(id)}, {token(epoch)}, std::move(then));
}

void GameStore::game_of(const identity::VerifiedIdentity& who,
                        std::function<void(std::optional<std::string>)> then) {
  redis_.command({"GET", player_key(who)}, [then = std::move(then)](const RedisReply& r) {
    if (r.type == RedisReply::Type::text && !r.text.empty() && r.text.size() <= 64) return then(r.text);
    then(std::nullopt);
  });
}

void GameStore::take(const std::string& id,
                     std::function<void(std::optional<std::int64_t>, std::optional<GameOnRecord>)> then) {
  redis_.command({"EVALSHA", take_.sha, "2", lease_key(id), epoch_key(id), node_id_, std::to_string(lease_ms_)},
                 [this, id, then = std::move(then)](const RedisReply& r) {
                   if (r.type != RedisReply::Type::integer || r.integer == 0) return then(std::nullopt, std::nullopt);
                   if (r.integer < 0) return then(r.integer, std::nullopt);  // held: how long yet, negated
                   load(id, r.integer, then);
                 });
}

void GameStore::load(const std::string& id, std::int64_t epoch,
                     std::function<void(std::optional<std::int64_t>, std::optional<GameOnRecord>)> then) {
  redis_.command({"LRANGE", record_key(id), "0", "-1"}, [this, id, epoch, then](const RedisReply& r) {
    auto record = r.type == RedisReply::Type::array ? read_record(id, r.elements, clock_shift_) : std::nullopt;
    if (!record) spdlog::error("game {}: its record cannot be read", id);
    then(epoch, std::move(record));
  });
}

}  // namespace velmora::server::game
