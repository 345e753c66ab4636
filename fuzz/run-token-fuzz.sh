#!/bin/sh
# Builds the ID-token verifier's fuzz target with clang's libFuzzer and runs
# it for a bounded time (default 60 s): ./fuzz/run-token-fuzz.sh [SECONDS]
set -eu
corpus=corpus-token
. "$(dirname "$0")/fuzz_run.sh"
# Token-shaped seeds are made here, never kept in the tree: an RS256 one with
# a signature nobody made, and an unsigned one.
b64url() { printf '%s' "$1" | base64 -w0 | tr '+/' '-_' | tr -d '='; }
claims=$(b64url '{"iss":"https://issuer.fuzz","aud":"velmora-escoba","sub":"1","iat":1800000000,"exp":1800003600}')
printf '%s.%s.%s' "$(b64url '{"alg":"RS256","kid":"k1"}')" "$claims" "$(b64url sig)" > "$out/corpus-token/rs256"
printf '%s.%s.' "$(b64url '{"alg":"none"}')" "$(b64url '{"iss":"https://issuer.fuzz"}')" > "$out/corpus-token/none"
fuzz_target token_fuzz 20000 "$here/token_fuzz.cpp" "$root"/identity/*.cpp \
  $(pkg-config --cflags --libs libcurl libcrypto)
