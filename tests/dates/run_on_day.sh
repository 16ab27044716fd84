#!/usr/bin/env bash
# Runs date-sensitive test programs with the system clock moved to another day, through
# libfaketime: run_on_day.sh LIBFAKETIME "YYYY-MM-DD HH:MM" PROBE -- PROGRAM [ARGS] [@@ PROGRAM
# [ARGS]]... The clock is moved once by an offset, so it keeps running and every process of
# the run (the demo servers the tests start included) shares it; the monotonic clocks that
# timers read are left alone. First it checks that the moved day reaches `date`, a Qt
# program (PROBE) and a child it starts; then each program runs in turn. Exits non-zero
# when the clock could not be moved or any program fails.
set -uo pipefail
lib=$1 when=$2 probe=$3
shift 3
[ "${1:-}" = "--" ] && shift

target=$(date -u -d "$when" +%s) || exit 2
export TZ=UTC
export LD_PRELOAD="$lib${LD_PRELOAD:+:$LD_PRELOAD}"
offset=$((target - $(date -u +%s)))
[ "$offset" -ge 0 ] && offset="+$offset"
export FAKETIME="${offset}s"
export FAKETIME_DONT_FAKE_MONOTONIC=1
# The preloaded library comes before the sanitizer's runtime in a sanitized build.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
day=${when%% *}

seen=$(date +%F)
if [ "$seen" != "$day" ]; then
  echo "the moved clock does not reach date: it reads $seen, not $day" >&2
  exit 2
fi
if ! probed=$("$probe"); then
  echo "the probe failed under the moved clock" >&2
  exit 2
fi
while read -r line; do
  case $line in
    "$day "*) ;;
    *) echo "the moved clock does not reach Qt or its child: \"$line\", not $day" >&2
       exit 2 ;;
  esac
done <<<"$probed"
[ "$(wc -l <<<"$probed")" = 2 ] || { echo "the probe's child said nothing" >&2; exit 2; }
echo "on $when: date and Qt (parent and child) read $day"

failed=()
command=()
run() {
  [ ${#command[@]} = 0 ] && return
  local name
  name=$(basename "${command[0]}")
  local start=$SECONDS
  if out=$("${command[@]}" 2>&1); then
    echo "PASS $name ($((SECONDS - start)) s)"
  else
    echo "FAIL $name on $when"
    printf '%s\n' "$out" | grep -v '^PASS ' | tail -n 60
    failed+=("$name")
  fi
  command=()
}
for arg in "$@"; do
  if [ "$arg" = "@@" ]; then
    run
  else
    command+=("$arg")
  fi
done
run
if [ ${#failed[@]} != 0 ]; then
  echo "failed on $when: ${failed[*]}" >&2
  exit 1
fi
