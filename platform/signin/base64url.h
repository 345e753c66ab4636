#pragma once
// Base64url without padding, as JOSE and PKCE use it: the sign-in pieces
// share the identity layer's codec.

#include "identity/base64url.h"

namespace velmora::platform {

using identity::base64url_decode;
using identity::base64url_encode;

}  // namespace velmora::platform
