# Sourced by ./run, ./test and scripts/screenshots.sh: configures one build folder.
#   revez_configure ROOT FOLDER BUILD_TYPE SANITIZE [-DNAME=VALUE...]
# ./run and the screenshots build a Release app in build/, ./test a sanitized tree in
# build-asan/; each keeps its folder, so neither makes the other build again. A folder is
# configured once, and again when the secret, the build type or the sanitizers changed.
revez_configure() {
  local root=$1 dir=$2 type=$3 sanitize=$4; shift 4
  local cache="$dir/CMakeCache.txt"
  mkdir -p "$dir"
  if [ ! -f "$cache" ] || ! grep -q "^APP_SECRET:STRING=$APP_SECRET\$" "$cache" \
      || ! grep -q "^CMAKE_BUILD_TYPE:STRING=$type\$" "$cache" \
      || ! grep -q "^REVEZ_SANITIZE:BOOL=$sanitize\$" "$cache" || [ $# -gt 0 ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DREVEZ_SANITIZE="$sanitize" \
      -DAPP_SECRET="$APP_SECRET" "$@" > "$dir/configure.log" 2>&1 \
      || { cat "$dir/configure.log"; return 1; }
  fi
}
