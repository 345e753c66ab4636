/*
 * Copies a hiredis reply, nested arrays included, into plain values, and makes the error replies
 * used when there is no reply to copy.
 */
#include "server/game/cluster/redis_reply.h"

#include <hiredis/hiredis.h>

namespace velmora::server::game {

RedisReply RedisReply::error(std::string why) {
  RedisReply r;
  r.type = Type::error;
  r.text = std::move(why);
  return r;
}

RedisReply RedisReply::from(const redisReply* reply) {
  if (!reply) return error("the connection to Redis was lost");
  RedisReply r;
  switch (reply->type) {
    case REDIS_REPLY_STATUS: r.type = Type::status; break;
    case REDIS_REPLY_ERROR: r.type = Type::error; break;
    case REDIS_REPLY_INTEGER: r.type = Type::integer; break;
    case REDIS_REPLY_STRING: r.type = Type::text; break;
    case REDIS_REPLY_ARRAY: r.type = Type::array; break;
    // Kinds without a case above, a missing value among them, become nil.
    default: r.type = Type::nil; break;
  }
  r.integer = reply->integer;
  // Copied by length, so text with zero bytes in it stays whole.
  if (reply->str) r.text.assign(reply->str, reply->len);
  for (std::size_t i = 0; r.type == Type::array && i < reply->elements; ++i)
    r.elements.push_back(from(reply->element[i]));
  return r;
}

}  // namespace velmora::server::game
