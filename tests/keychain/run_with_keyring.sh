#!/usr/bin/env bash
# Runs a test under a private session bus with a freshly unlocked gnome-keyring, in a
# temporary home, so it meets a real keychain without touching the user's own.
set -euo pipefail
test_binary=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/home/.local/share"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
exec dbus-run-session -- bash -c '
  printf "test-keyring-password" | gnome-keyring-daemon --unlock --components=secrets > /dev/null
  REVEZ_TEST_KEYRING=1 "$0"' "$test_binary"
