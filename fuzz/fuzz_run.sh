# Sourced by the fuzz scripts, with $corpus set to the kept corpus's folder:
# the tree's folders, the run's length (the script's first argument, 60 s
# unless given), and a copy of the corpus that the run may add to.
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-60}
out=${FUZZ_OUT:-$root/build-fuzz}
mkdir -p "$out/$corpus"
cp "$here/$corpus"/* "$out/$corpus/"

# fuzz_target NAME MAX_LEN SOURCE... [FLAGS...]: builds NAME with libFuzzer
# and the sanitizers, then runs it over the corpus for the given time.
fuzz_target() {
  name=$1 max_len=$2
  shift 2
  clang++-14 -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root" "$@" -o "$out/$name"
  "$out/$name" -max_total_time="$seconds" -max_len="$max_len" -artifact_prefix="$out/" "$out/$corpus"
}
