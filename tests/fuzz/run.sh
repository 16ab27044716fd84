#!/usr/bin/env bash
# Builds the fuzz targets in build-fuzz/ (Debian's clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time over its seed corpus. Fails
# on a crash, a sanitizer report, a leak, a hang or a broken invariant. Skipped, with a word,
# where no clang with libFuzzer is installed.
#
#   tests/fuzz/run.sh [TARGET...]        every target, or the ones named
#   REVEZ_FUZZ_SECONDS=3600 tests/fuzz/run.sh screen_walk   one target for an hour
#   REVEZ_FUZZ_JOBS=4                    parallel fuzzing processes per target
#   REVEZ_FUZZ_KEEP=1                    keep what earlier runs found and start from it
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
here="$root/tests/fuzz"
build="$root/build-fuzz"
seconds=${REVEZ_FUZZ_SECONDS:-6}
jobs=${REVEZ_FUZZ_JOBS:-1}
all=(reply_reader json_rows password_codec id_value two_decimals screen_walk)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

cxx=$(command -v clang++-14 || command -v clang++ || true)
if [ -z "$cxx" ]; then
  echo "fuzz: no clang++ on this machine; the fuzz targets are skipped."
  exit 0
fi
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' \
  > "$probe/probe.cpp"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: $cxx cannot link libFuzzer (libclang-rt-14-dev); the fuzz targets are skipped."
  exit 0
fi

. "$root/scripts/secret.sh"
revez_secret "$root"
mkdir -p "$build"
if [ ! -f "$build/CMakeCache.txt" ] || ! grep -q "^APP_SECRET:STRING=$APP_SECRET\$" "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" \
    -DREVEZ_SANITIZE=ON -DREVEZ_FUZZ=ON -DREVEZ_BUILD_TESTS=OFF -DREVEZ_BUILD_BENCH=OFF \
    -DAPP_SECRET="$APP_SECRET" > "$build/configure.log" 2>&1 \
    || { cat "$build/configure.log"; exit 1; }
fi
cmake --build "$build" --target fuzz_targets

export QT_QPA_PLATFORM=offscreen QT_HASH_SEED=0
# Stop at the first report, with the whole stack; UBSan's reports are crashes too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
failed=()
for t in "${targets[@]}"; do
  bin="$build/bin/fuzz_$t"
  [ -x "$bin" ] || { echo "fuzz: no target $t"; failed+=("$t"); continue; }
  work="$build/fuzz-corpus/$t"
  artifacts="$build/fuzz-artifacts"
  # A short run starts from the committed seeds alone, so it takes the same time every day.
  [ "${REVEZ_FUZZ_KEEP:-0}" = 1 ] || rm -rf "$work"
  mkdir -p "$work" "$artifacts" "$here/corpus/$t"
  log="$build/fuzz-$t.log"
  # Parallel workers write their own logs (fuzz-N.log) into the folder they run in.
  logs="$build/fuzz-logs/$t"
  rm -rf "$logs"
  mkdir -p "$logs"
  dict=()
  [ -f "$here/dict/$t.dict" ] && dict=(-dict="$here/dict/$t.dict")
  parallel=()
  [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
  # New inputs go to the work folder; the committed seeds are only read.
  if (cd "$logs" && "$bin" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
        -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/$t-" "${dict[@]}" \
        "${parallel[@]}" "$work" "$here/corpus/$t") > "$log" 2>&1; then
    passed=1
  else
    passed=0
  fi
  outputs=("$log")
  for f in "$logs"/*.log; do
    if [ -f "$f" ]; then outputs+=("$f"); fi
  done
  if [ "$passed" = 1 ] && ! grep -qsE 'runtime error:|ERROR: (Address|Leak|UndefinedBehavior)Sanitizer|==FUZZ==' \
          "${outputs[@]}"; then
    # Each process prints its final figures once: the runs add up, the coverage is the widest.
    runs=$(grep -hsoE 'stat::number_of_executed_units: *[0-9]+' "${outputs[@]}" \
      | awk '{ n += $NF } END { if (NR) print n }' || true)
    cov=$(grep -hsoE 'cov: [0-9]+' "${outputs[@]}" | sort -t' ' -k2 -n | tail -1 || true)
    echo "fuzz: $t passed (${runs:-?} runs in ${seconds}s, ${cov:-cov: ?})"
  else
    echo "fuzz: $t FAILED; its log: $log (and the workers' in $logs)"
    grep -hsE 'runtime error:|ERROR:|==FUZZ==|SUMMARY:|Test unit written|#[0-9]+ 0x' \
      "${outputs[@]}" | head -40 || true
    failed+=("$t")
  fi
done
echo "fuzz: $(( ${#targets[@]} - ${#failed[@]} )) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
