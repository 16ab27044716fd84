# Sourced by ./run and ./test: configures build/ (once, or again when the secret changed).
revez_configure() {
  local root=$1; shift
  local cache="$root/build/CMakeCache.txt"
  if [ ! -f "$cache" ] || ! grep -q "^APP_SECRET:STRING=$APP_SECRET\$" "$cache" || [ $# -gt 0 ]; then
    cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DAPP_SECRET="$APP_SECRET" "$@" > "$root/build/configure.log" 2>&1 \
      || { cat "$root/build/configure.log"; return 1; }
  fi
}
