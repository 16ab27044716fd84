#!/usr/bin/env bash
# Builds the Debian packages revezezazid and revezezazid-demo-server from this tree into
# build-pkg/ (dpkg-buildpackage on a copy of the tree, so the checkout stays as it is),
# checks them with lintian and appstreamcli, and starts them from a scratch root
# (tests/package/installed.sh). ./test runs it when REVEZ_PACKAGE=1.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/secret.sh"
revez_secret "$root"
out="$root/build-pkg"
rm -rf "$out"
mkdir -p "$out/revezezazid"
tar -C "$root" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . \
  | tar -C "$out/revezezazid" -xf -
echo "package: building (log in build-pkg/build.log)"
if ! (cd "$out/revezezazid" && DEB_BUILD_OPTIONS="parallel=$(nproc)" \
      dpkg-buildpackage -b -us -uc) > "$out/build.log" 2>&1; then
  tail -60 "$out/build.log"
  echo "package: dpkg-buildpackage failed" >&2
  exit 1
fi
ls "$out"/*.deb
# lintian's errors fail the step; its warnings are shown.
lintian --fail-on error --no-tag-display-limit "$out"/*.changes
appstreamcli validate --no-net "$root/packaging/org.revezezazid.RevezEzazid.metainfo.xml"
desktop-file-validate "$root/packaging/org.revezezazid.RevezEzazid.desktop"
"$root/tests/package/installed.sh" "$out"
rm -rf "$out/revezezazid"
