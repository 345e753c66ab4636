#pragma once
// The request methods the servers' cores tell apart; the rest are refused.

namespace velmora::web {

enum class HttpMethod { get, post, other };

}  // namespace velmora::web
