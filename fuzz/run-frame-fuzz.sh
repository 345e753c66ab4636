#!/bin/sh
# Builds the WebSocket frame reader's fuzz target with clang's libFuzzer and
# runs it for a bounded time (default 60 s): ./fuzz/run-frame-fuzz.sh [SECONDS]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-60}
out=${FUZZ_OUT:-$root/build-fuzz}
mkdir -p "$out/corpus-frame"
cp "$here"/corpus-frame/* "$out/corpus-frame/"
clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root" \
  "$here/frame_fuzz.cpp" "$root/server/game/net/websocket_frames.cpp" \
  -o "$out/frame_fuzz"
"$out/frame_fuzz" -max_total_time="$seconds" -max_len=20000 -artifact_prefix="$out/" "$out/corpus-frame"
