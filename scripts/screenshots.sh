#!/usr/bin/env bash
# Makes the screenshots under docs/screenshots/<size>/: for each of the four sizes, starts
# the demo server on a fresh database and the app on its own virtual display, walked by
# the steps of scripts/screenshot-walk.txt (one line adds a screen to the walk).
#
#   scripts/screenshots.sh [PORT]      (PORT, or REVEZ_SHOT_PORT, default 18740)
#   REVEZ_SHOT_DISPLAY=114             the first virtual display number to use
#   REVEZ_SHOT_SIZES="phone-portrait"  only some of the sizes
#   REVEZ_SHOT_TODAY=2027-03-15        the demo server's today (default: the date when the
#                                      script starts, one day for every size)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-${REVEZ_SHOT_PORT:-18740}}
display=${REVEZ_SHOT_DISPLAY:-114}
today=${REVEZ_SHOT_TODAY:-$(date +%F)}
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-4}

. "$root/scripts/secret.sh"
. "$root/scripts/configure.sh"
revez_secret "$root"
revez_configure "$root" "$root/build" Release OFF
cmake --build "$root/build" --target revezezazid_shots revezezazid-demo-server

# name, window in logical pixels, density class
sizes=(
  "phone-portrait 1080x1920 480"
  "phone-landscape 1920x1080 480"
  "small-phone 720x1280 480"
  "tablet-landscape 2048x1536 320"
)
wanted=${REVEZ_SHOT_SIZES:-}

work=$(mktemp -d)
server=""
xvfb=""
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

password=demo1234
# A fresh database for each size, so that every size meets the same data (a message read
# or a student clocked in at one size is new again at the next).
start_server() {
  REVEZ_APP_SECRET="$APP_SECRET" REVEZ_DEMO_PASSWORD=$password \
    "$root/build/bin/revezezazid-demo-server" --port "$port" --data "$work/server-$1" --reset \
    --today "$today" \
    > "$work/server-$1.log" 2>&1 &
  server=$!
  for _ in $(seq 1 100); do
    grep -q '^listening on ' "$work/server-$1.log" 2>/dev/null && return 0
    kill -0 "$server" 2>/dev/null || { cat "$work/server-$1.log"; exit 1; }
    sleep 0.1
  done
  echo "The demo server did not start." >&2
  exit 1
}
stop_server() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  server=""
}

failed=0
for entry in "${sizes[@]}"; do
  read -r name window dpi <<< "$entry"
  if [ -n "$wanted" ] && [[ " $wanted " != *" $name "* ]]; then
    continue
  fi
  out="$root/docs/screenshots/$name"
  start_server "$name"
  rm -rf "$out"
  mkdir -p "$out"
  Xvfb ":$display" -screen 0 "${window}x24" -nolisten tcp > /dev/null 2>&1 &
  xvfb=$!
  sleep 1
  # A fresh device: no profile yet, so the walk starts where a new user starts.
  home="$work/home-$name"
  mkdir -p "$home"
  chmod 700 "$home"
  if ! env -u DBUS_SESSION_BUS_ADDRESS HOME="$home" XDG_DATA_HOME="$home/data" \
      XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home" \
      DISPLAY=":$display" REVEZ_DPI="$dpi" REVEZ_WINDOW="$window" \
      QT_QPA_PLATFORM=xcb \
      REVEZ_SHOT_WALK="$root/scripts/screenshot-walk.txt" REVEZ_SHOT_DIR="$out" \
      REVEZ_SHOT_SERVER="127.0.0.1:$port" REVEZ_SHOT_PASSWORD="$password" \
      timeout 300 "$root/build/bin/revezezazid_shots"; then
    echo "The walk at size $name did not end well." >&2
    failed=1
  fi
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
  stop_server
  echo "$name: $(ls "$out" | wc -l) pictures in $out"
done
exit $failed
