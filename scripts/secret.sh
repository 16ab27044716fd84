# Sourced by ./run and ./test: puts the application secret into APP_SECRET.
# Taken from the environment when given; otherwise made once and kept in build/app_secret,
# so the app and the demo server always share the same value.
revez_secret() {
  local root=$1 file="$1/build/app_secret"
  if [ -n "${APP_SECRET:-}" ]; then
    if ! [[ "$APP_SECRET" =~ ^[0-9a-f]{32}$ ]]; then
      echo "APP_SECRET must be exactly 32 lowercase hexadecimal characters." >&2
      return 1
    fi
    return 0
  fi
  mkdir -p "$root/build"
  if [ ! -s "$file" ]; then
    (umask 077; od -An -tx1 -N16 /dev/urandom | tr -d ' \n' > "$file")
  fi
  APP_SECRET=$(cat "$file")
  export APP_SECRET
}
