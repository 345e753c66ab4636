#!/bin/sh
# Builds the message decoder's fuzz target with clang's libFuzzer and runs it
# for a bounded time (default 60 s): ./fuzz/run-decode-fuzz.sh [SECONDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-60}
out=${FUZZ_OUT:-$root/build-fuzz}
mkdir -p "$out/corpus"
cp "$here"/corpus/* "$out/corpus/"
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root" \
  "$here/decode_fuzz.cpp" "$root/protocol/decode.cpp" "$root/protocol/encode.cpp" \
  -o "$out/decode_fuzz"
"$out/decode_fuzz" -max_total_time="$seconds" -max_len=65536 -artifact_prefix="$out/" "$out/corpus"
