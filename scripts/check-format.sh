#!/usr/bin/env bash
# Fails when a C++ file of the tree is not in the form the repository's .clang-format gives.
# scripts/check-format.sh --fix rewrites them in place instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else
  mapfile -t files < <(find src tests bench demo-server -name '*.cpp' -o -name '*.h')
fi
fmt=$(command -v clang-format-14 || command -v clang-format)
if [ "${1:-}" = --fix ]; then
  "$fmt" -i "${files[@]}"
  exit 0
fi
if ! "$fmt" --dry-run --Werror "${files[@]}" 2> "${TMPDIR:-/tmp}/revez-format.log"; then
  grep -E '^[^ ].*: (error|warning):' "${TMPDIR:-/tmp}/revez-format.log" | cut -d: -f1 | sort -u \
    | sed 's/^/out of format: /'
  echo "Run scripts/check-format.sh --fix to put them in form."
  exit 1
fi
