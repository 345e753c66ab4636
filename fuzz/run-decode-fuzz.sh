#!/bin/sh
# Builds the message decoder's fuzz target with clang's libFuzzer and runs it
# for a bounded time (default 60 s): ./fuzz/run-decode-fuzz.sh [SECONDS]
set -eu
corpus=corpus
. "$(dirname "$0")/fuzz_run.sh"
fuzz_target decode_fuzz 65536 "$here/decode_fuzz.cpp" "$root/protocol/decode.cpp" "$root/protocol/encode.cpp"
