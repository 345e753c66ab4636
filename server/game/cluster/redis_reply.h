#pragma once
// A reply of Redis as a plain value, copied out of hiredis's reply so it
// may outlive the callback that got it.

#include <string>
#include <vector>

struct redisReply;

namespace velmora::server::game {

struct RedisReply {
  enum class Type { nil, status, error, integer, text, array };
  Type type = Type::nil;
  std::string text;  // status, error or bulk text
  long long integer = 0;
  std::vector<RedisReply> elements;

  bool failed() const { return type == Type::error; }
  // A null reply is the connection going away before the answer came.
  static RedisReply from(const redisReply* reply);
  static RedisReply error(std::string why);
};

}  // namespace velmora::server::game
