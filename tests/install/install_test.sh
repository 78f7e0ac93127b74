#!/usr/bin/env bash
# cmake --install into a fresh prefix; everything a desktop expects is there and valid, and the installed
# binary finds its assets from the prefix (nothing of the build tree beside it).
set -euo pipefail
build=$1
here=$(dirname "$0")
source "$here/run_installed.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null

app=org.nockgame.Nock
expected=(
  bin/nock
  share/nock/fonts/DejaVuSans.ttf
  share/applications/$app.desktop
  share/metainfo/$app.metainfo.xml
  share/icons/hicolor/scalable/apps/$app.svg
  share/man/man6/nock.6
)
for size in 16 24 32 48 64 128 256 512; do expected+=("share/icons/hicolor/${size}x${size}/apps/$app.png"); done
for f in "${expected[@]}"; do
  [ -s "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
ls "$prefix/share/nock/sounds/"*.ogg >/dev/null || { echo "no sounds installed"; exit 1; }
# Each icon is a PNG of its own size.
for size in 16 48 512; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png" | grep -q "PNG image data, $size x $size" ||
    { echo "the ${size} px icon is not ${size} x ${size}"; exit 1; }
done

desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml"
grep -q '<image>https\?://' "$prefix/share/metainfo/$app.metainfo.xml" || { echo "metainfo screenshots are not links"; exit 1; }
man -l "$prefix/share/man/man6/nock.6" >/dev/null 2>&1 || { echo "the manual page does not format"; exit 1; }

run_installed "$prefix/bin/nock" "$work"
echo "installed and ran from $prefix"
