#!/usr/bin/env bash
# Makes the Debian package from the build tree, unpacks it into an empty
# directory tree and runs vokarapro-cli --version from there; the package, the
# program and the AppStream entry all carry the project's version. Exit 77 (skipped)
# where cpack or dpkg is missing.
set -euo pipefail
build_dir=$1
version=$2
for tool in cpack dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/vokarapro_*.deb)
dpkg-deb --info "$deb" | grep -E "^ (Package|Version|Depends):"
dpkg-deb -x "$deb" "$work/root"

fail() { echo "FAIL: $*"; exit 1; }
dpkg-deb --field "$deb" Version | grep -qx "$version-[0-9]*" || fail "the package's version is not $version"
got=$("$work/root/usr/bin/vokarapro-cli" --version)
[ "$got" = "vokarapro-cli $version" ] || fail "vokarapro-cli --version said '$got'"
for file in usr/share/man/man1/vokarapro-cli.1.gz usr/share/bash-completion/completions/vokarapro-cli; do
  [ -s "$work/root/$file" ] || fail "$file is missing"
done
zcat "$work/root/usr/share/man/man1/vokarapro-cli.1.gz" | grep -q '^\.SH DESCRIPTION' || fail "the manual page has no DESCRIPTION"
if readelf -S "$work/root/usr/bin/vokarapro-cli" | grep -q '\.debug_info'; then fail "vokarapro-cli is not stripped"; fi
if [ -e "$build_dir/src/gui/vokarapro" ]; then
  for file in usr/bin/vokarapro usr/share/man/man1/vokarapro.1.gz usr/share/applications/vokarapro.desktop \
              usr/share/metainfo/com.quorvane.VokaraPro.metainfo.xml \
              usr/share/icons/hicolor/scalable/apps/vokarapro.svg \
              usr/share/icons/hicolor/48x48/apps/vokarapro.png usr/share/icons/hicolor/256x256/apps/vokarapro.png; do
    [ -s "$work/root/$file" ] || fail "$file is missing"
  done
  grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" \
    "$work/root/usr/share/metainfo/com.quorvane.VokaraPro.metainfo.xml" || fail "the AppStream entry's release is not $version"
  dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || fail "the package does not depend on Qt 6 Widgets"
fi
echo "ok: $(basename "$deb")"
