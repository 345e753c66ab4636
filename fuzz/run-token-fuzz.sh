#!/bin/sh
# Builds the ID-token verifier's fuzz target with clang's libFuzzer and runs
# it for a bounded time (default 60 s): ./fuzz/run-token-fuzz.sh [SECONDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-60}
out=${FUZZ_OUT:-$root/build-fuzz}
mkdir -p "$out/corpus-token"
cp "$here"/corpus-token/* "$out/corpus-token/"
# Token-shaped seeds are made here, never kept in the tree: an RS256 one with
# a signature nobody made, and an unsigned one.
b64url() { printf '%s' "$1" | base64 -w0 | tr '+/' '-_' | tr -d '='; }
claims=$(b64url '{"iss":"https://issuer.fuzz","aud":"velmora-escoba","sub":"1","iat":1800000000,"exp":1800003600}')
printf '%s.%s.%s' "$(b64url '{"alg":"RS256","kid":"k1"}')" "$claims" "$(b64url sig)" > "$out/corpus-token/rs256"
printf '%s.%s.' "$(b64url '{"alg":"none"}')" "$(b64url '{"iss":"https://issuer.fuzz"}')" > "$out/corpus-token/none"
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root" \
  "$here/token_fuzz.cpp" "$root"/identity/*.cpp \
  $(pkg-config --cflags --libs libcurl libcrypto) \
  -o "$out/token_fuzz"
"$out/token_fuzz" -max_total_time="$seconds" -max_len=20000 -artifact_prefix="$out/" "$out/corpus-token"
