#!/bin/sh
# Builds the WebSocket frame reader's fuzz target with clang's libFuzzer and
# runs it for a bounded time (default 60 s): ./fuzz/run-frame-fuzz.sh [SECONDS]
set -eu
corpus=corpus-frame
. "$(dirname "$0")/fuzz_run.sh"
fuzz_target frame_fuzz 20000 "$here/frame_fuzz.cpp" "$root/server/game/net/websocket_frames.cpp"
