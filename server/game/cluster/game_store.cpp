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

// KEYS[3] record; ARGV[4] the index of the first entry, ARGV[5] the game
// id, ARGV[6..] entries. A record shorter than that index lost entries:
// minus one minus its length. Entries it holds already are not pushed again.
constexpr std::string_view kAppendAt = R"(
local len = redis.call('LLEN', KEYS[3])
local at = tonumber(ARGV[4])
if len < at then return -1 - len end
for i = 6 + len - at, #ARGV do redis.call('RPUSH', KEYS[3], ARGV[i]) end
)";

constexpr std::string_view kAppend = R"(
return 1
)";

constexpr std::string_view kRenew = R"(
redis.call('PEXPIRE', KEYS[1], ARGV[3])
return 1
)";

// KEYS[4] and KEYS[5] the players.
constexpr std::string_view kEnd = R"(
redis.call('DEL', KEYS[1])
for k = 4, 5 do
  if redis.call('GET', KEYS[k]) == ARGV[5] then redis.call('DEL', KEYS[k]) end
end
redis.call('PEXPIRE', KEYS[3], 86400000)
redis.call('PEXPIRE', KEYS[2], 86400000)
return 1
)";

// KEYS lease, epoch, record, player, player; ARGV token, lease ms, game id,
// entries. A game id is written once: a retried start never makes a second
// game, and this node's own start resent goes on as an append at index 0.
constexpr std::string_view kBegin = R"(
if redis.call('EXISTS', KEYS[2]) == 1 or redis.call('EXISTS', KEYS[3]) == 1 then
  if redis.call('GET', KEYS[1]) ~= ARGV[1] then return 0 end
  for i = 4 + redis.call('LLEN', KEYS[3]), #ARGV do redis.call('RPUSH', KEYS[3], ARGV[i]) end
  return 1
end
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

using Outcome = GameStore::Outcome;

// 1 done, 0 fenced, below 0 a hole (minus one minus the record's length).
std::pair<Outcome, std::int64_t> outcome_of(const RedisReply& r) {
  if (r.failed()) return {Outcome::unavailable, 0};
  if (r.type != RedisReply::Type::integer || r.integer == 0) return {Outcome::fenced, 0};
  if (r.integer < 0) return {Outcome::hole, -1 - r.integer};
  return {Outcome::done, 0};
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
      append_(std::string(kFence) + std::string(kAppendAt) + std::string(kAppend)),
      end_(std::string(kFence) + std::string(kAppendAt) + std::string(kEnd)),
      renew_(std::string(kFence) + std::string(kRenew)),
      release_(std::string(kRelease)),
      take_(std::string(kTake)) {
  for (const Script* s : {&begin_, &append_, &end_, &renew_, &release_, &take_})
    redis_.add_preamble({"SCRIPT", "LOAD", s->body});
}

GameStore::Entries GameStore::entries(const GameWrite& w) const {
  Entries out;
  if (w.start) out.push_back(pr::encode({"start", start_object(*w.start)}));
  if (!w.journal.empty()) out.push_back(pr::encode({"steps", journal_object(w.journal, clock_shift_)}));
  if (w.kind == GameWrite::Kind::end) out.push_back(pr::encode({"end", {}}));
  return out;
}

void GameStore::fenced_call(const Script& script, std::vector<std::string> keys, std::vector<std::string> args,
                            Appended then) {
  std::vector<std::string> command{"EVALSHA", script.sha, std::to_string(keys.size())};
  command.insert(command.end(), keys.begin(), keys.end());
  command.insert(command.end(), args.begin(), args.end());
  redis_.command(command, [then = std::move(then)](const RedisReply& r) {
    if (r.failed() && r.text.find("connection") == std::string::npos && r.text.find("connected") == std::string::npos)
      spdlog::error("redis script failed: {}", r.text);
    const auto [outcome, length] = outcome_of(r);
    then(outcome, length);
  });
}

void GameStore::begin(const std::string& id, const GameStart& start, const Entries& entries, Appended then) {
  std::vector<std::string> args{token(1), std::to_string(lease_ms_), id};
  args.insert(args.end(), entries.begin(), entries.end());
  fenced_call(begin_,
              {lease_key(id), epoch_key(id), record_key(id), player_key(start.seated[0]), player_key(start.seated[1])},
              std::move(args), std::move(then));
}

void GameStore::append(const std::string& id, std::int64_t epoch, std::int64_t at, const Entries& entries,
                       Appended then) {
  std::vector<std::string> args{token(epoch), std::to_string(epoch), std::to_string(lease_ms_), std::to_string(at), id};
  args.insert(args.end(), entries.begin(), entries.end());
  fenced_call(append_, {lease_key(id), epoch_key(id), record_key(id)}, std::move(args), std::move(then));
}

void GameStore::end(const std::string& id, std::int64_t epoch, const GameStart& start, std::int64_t at,
                    const Entries& entries, Appended then) {
  std::vector<std::string> args{token(epoch), std::to_string(epoch), std::to_string(lease_ms_), std::to_string(at), id};
  args.insert(args.end(), entries.begin(), entries.end());
  fenced_call(end_,
              {lease_key(id), epoch_key(id), record_key(id), player_key(start.seated[0]), player_key(start.seated[1])},
              std::move(args), std::move(then));
}

void GameStore::renew(const std::string& id, std::int64_t epoch, Then then) {
  fenced_call(renew_, {lease_key(id), epoch_key(id)},
              {token(epoch), std::to_string(epoch), std::to_string(lease_ms_)},
              [then = std::move(then)](Outcome o, std::int64_t) { then(o); });
}

void GameStore::release(const std::string& id, std::int64_t epoch, Then then) {
  fenced_call(release_, {lease_key(id)}, {token(epoch)}, [then = std::move(then)](Outcome o, std::int64_t) { then(o); });
}

void GameStore::game_of(const identity::VerifiedIdentity& who,
                        std::function<void(std::optional<std::string>)> then) {
  redis_.command({"GET", player_key(who)}, [then = std::move(then)](const RedisReply& r) {
    if (r.type == RedisReply::Type::text && !r.text.empty() && r.text.size() <= 64) return then(r.text);
    then(std::nullopt);
  });
}

void GameStore::take(const std::string& id, Taken then) {
  redis_.command({"EVALSHA", take_.sha, "2", lease_key(id), epoch_key(id), node_id_, std::to_string(lease_ms_)},
                 [this, id, then = std::move(then)](const RedisReply& r) {
                   if (r.type != RedisReply::Type::integer || r.integer == 0) return then(std::nullopt, std::nullopt, {});
                   if (r.integer < 0) return then(r.integer, std::nullopt, {});  // held: how long yet, negated
                   load(id, r.integer, then);
                 });
}

void GameStore::load(const std::string& id, std::int64_t epoch, Taken then) {
  redis_.command({"LRANGE", record_key(id), "0", "-1"}, [this, id, epoch, then](const RedisReply& r) {
    auto record = r.type == RedisReply::Type::array ? read_record(id, r.elements, clock_shift_) : std::nullopt;
    if (!record) spdlog::error("game {}: its record cannot be read", id);
    Entries entries;
    if (record)
      for (const RedisReply& e : r.elements) entries.push_back(e.text);
    then(epoch, std::move(record), std::move(entries));
  });
}

}  // namespace velmora::server::game
