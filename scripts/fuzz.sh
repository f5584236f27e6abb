#!/usr/bin/env bash
# Runs every libFuzzer target in turn for SECONDS each (default 60) under AddressSanitizer and
# UBSan. The targets (every *_fuzz.cpp) are built with clang in build-fuzz; each is seeded from
# the files of the generated data set named on its "// fuzz seeds:" line, and its corpus is
# kept in build-fuzz/corpus/<target> between runs. A crash stops the run; its input is in
# build-fuzz/crashes/<target>. Optional: FUZZ_JOBS runs that many targets side by side
# (default 1), FUZZ_ONLY=name runs one target.
set -euo pipefail
seconds=${1:-60}
jobs=${FUZZ_JOBS:-1}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
cd "$root"

scripts/deps.sh
# clang and its fuzzer runtime, only when a test program cannot be built with them.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2>/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq clang libclang-rt-14-dev
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPONDARA_FUZZ=ON >/dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-6}" --target pondara_fuzz pondara-data

# The generated data set: every file it writes and every entry of its volumes, side by side,
# and samples of the two text formats it has none of.
seeds=$build/seeds
rm -rf "$seeds"
"$build/pondara-data" build "$seeds/data" >/dev/null
mkdir -p "$seeds/files"
find "$seeds/data" -type f -exec cp {} "$seeds/files/" \;
for volume in "$seeds"/data/install/*.tbv; do
  "$build/pondara-data" extract "$volume" "$seeds/files" >/dev/null
done
printf '[PONDARA]\r\nMusic=1\r\nVideoMode=1024x768\r\n; note\r\n[Other]\r\nKey="a value"\r\n' >"$seeds/files/PONDARA.INI"
printf 'wait 3\nmove 10 20\nclick 100 200\nkey alt+enter\ntype hello\nanswer 1\nscreenshot shot.png\nquit\n' \
  >"$seeds/files/PLAY.SCRIPT"

run_target() {
  local source=$1 name
  name=$(basename "$source" .cpp)
  local corpus=$build/corpus/$name crashes=$build/crashes/$name
  mkdir -p "$corpus" "$crashes"
  for ext in $(sed -n 's|^// fuzz seeds: *||p' "$source" | head -1); do
    find "$seeds/files" -maxdepth 1 -iname "*.$ext" -exec cp {} "$corpus/" \;
  done
  echo "== $name: $seconds s"
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
    "$build/fuzz/$name" "$corpus" -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=2048 \
    -artifact_prefix="$crashes/" -print_final_stats=1 >"$build/crashes/$name.log" 2>&1 || {
    echo "!! $name failed; see $build/crashes/$name.log and $crashes/"
    tail -30 "$build/crashes/$name.log"
    exit 255  # stops xargs from starting the targets still waiting
  }
  echo "ok $name: $(grep -E '^Done' "$build/crashes/$name.log")"
}
export -f run_target
export build seeds seconds

mapfile -t sources < <(git ls-files '*_fuzz.cpp' && git ls-files --others --exclude-standard '*_fuzz.cpp')
if [ -n "${FUZZ_ONLY:-}" ]; then
  mapfile -t sources < <(printf '%s\n' "${sources[@]}" | grep "/${FUZZ_ONLY}.cpp$")
fi
printf '%s\n' "${sources[@]}" | sort -u | xargs -P "$jobs" -I{} bash -c 'run_target "$@"' _ {}
