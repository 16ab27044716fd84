#!/usr/bin/env bash
# Unpacks the built packages into a scratch root, as dpkg would install them, then starts
# the installed demo server and the installed app from there: the server must answer a
# registration, the app must draw its first frame and show its company screen with the
# demo profile, and its run-time module (the scanner) must find every library it needs.
#
#   tests/package/installed.sh FOLDER_WITH_DEBS
set -euo pipefail
debs=$1
: "${APP_SECRET:?APP_SECRET must be set}"
scratch=$(mktemp -d)
server=""
cleanup() { [ -n "$server" ] && kill "$server" 2>/dev/null || true; rm -rf "$scratch"; }
trap cleanup EXIT
fail() { echo "package test: $*" >&2; exit 1; }

for deb in "$debs"/revezezazid_*.deb "$debs"/revezezazid-demo-server_*.deb; do
  [ -f "$deb" ] || fail "no package $deb"
  dpkg -x "$deb" "$scratch/root"
done
usr="$scratch/root/usr"
[ -x "$usr/bin/revezezazid" ] || fail "the app is not in the package"
[ -x "$usr/bin/revezezazid-demo-server" ] || fail "the demo server is not in its package"
for f in share/applications/org.revezezazid.RevezEzazid.desktop \
         share/metainfo/org.revezezazid.RevezEzazid.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.revezezazid.RevezEzazid.svg \
         share/icons/hicolor/256x256/apps/org.revezezazid.RevezEzazid.png; do
  [ -s "$usr/$f" ] || fail "missing $f"
done
plugin=$(find "$usr/lib" -path '*/revezezazid/qml/Revez/Scan/librevez_scanplugin.so')
[ -n "$plugin" ] || fail "the scanner's module is not in the package"
[ -f "$(dirname "$plugin")/qmldir" ] || fail "the scanner's module has no qmldir"
if ldd "$plugin" | grep -q 'not found'; then
  ldd "$plugin" >&2
  fail "the installed scanner module misses a library"
fi

# The installed demo server, on a free port, with a database of its own.
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
"$usr/bin/revezezazid-demo-server" --port 0 --data "$scratch/server" --secret "$APP_SECRET" \
  > "$scratch/server.log" 2>&1 &
server=$!
address=""
for _ in $(seq 1 100); do
  address=$(sed -n 's|^listening on http://||p' "$scratch/server.log")
  [ -n "$address" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$scratch/server.log" >&2; fail "the demo server did not start"; }
  sleep 0.1
done
[ -n "$address" ] || fail "the demo server did not say where it listens"
reply=$(curl -sS --max-time 10 -X POST "http://$address/revezezazid/companyRegister" \
  --data-urlencode "cust_id=DEMO01" --data-urlencode "app_secret=$APP_SECRET")
echo "$reply" | grep -q '"company_list"' || fail "the demo server's registration reply: $reply"

# The installed app, pointed at it, to its company screen's first settled frame.
out="$scratch/app.log"
if ! QT_QPA_PLATFORM=offscreen REVEZ_TRACE=1 REVEZ_QUIT_AFTER=CompanySelect_View \
     timeout 120 "$usr/bin/revezezazid" --demo-profile "Demo Company|$address|DEMO01" \
     > "$out" 2> "$scratch/app.err"; then
  cat "$scratch/app.err" >&2
  fail "the installed app did not reach its company screen"
fi
grep -q '^frame ' "$out" || fail "the installed app drew no frame"
grep -q '^settled CompanySelect_View ' "$out" || fail "the installed app did not show its company screen"
echo "package test: the installed app and demo server run from a scratch root"
