#pragma once
// Which provider the signed-in account belongs to.

namespace velmora::accounts {

enum class AccountKind { google, apple };

}  // namespace velmora::accounts
