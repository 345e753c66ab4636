#pragma once
// Codes of the errors the desktop sign-in reports through its error event.

namespace velmora::platform {

inline constexpr int kSignInCancelled = 1;      // the player declined, or the browser step timed out
inline constexpr int kSignInWrongState = 2;     // the browser came back with another flow's state
inline constexpr int kSignInProviderError = 3;  // the provider answered with an error
inline constexpr int kSignInNetwork = 4;        // the provider could not be reached
inline constexpr int kSignInBadToken = 5;       // the ID token failed its checks
inline constexpr int kSignInNoBrowser = 6;      // the browser could not be started
inline constexpr int kSignInNoUser = 7;         // a silent sign-in with nothing to restore
inline constexpr int kSignInExpired = 8;        // the kept sign-in was refused by the provider

}  // namespace velmora::platform
