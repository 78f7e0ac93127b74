#!/usr/bin/env bash
# The Debian package: built by the project's script, it depends on the runtime libraries the game links,
# holds the installed files under /usr, and the game runs from its unpacked files.
set -euo pipefail
build=$1
source_dir=$2
here=$(dirname "$0")
source "$here/run_installed.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb=$("$source_dir/scripts/build-deb" "$build" "$work/out")
[ -f "$deb" ] || { echo "no package built"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2 libbullet libopenal libsqlite3 libepoxy libc6 libstdc++6; do
  grep -q "$lib" <<<"$depends" || { echo "the package does not depend on $lib: $depends"; exit 1; }
done
[ "$(dpkg-deb -f "$deb" Package)" = nock ] || { echo "wrong package name"; exit 1; }

contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/nock ./usr/share/applications/org.nockgame.Nock.desktop ./usr/share/nock/fonts/DejaVuSans.ttf \
         ./usr/share/man/man6/nock.6; do
  grep -q " $f\$" <<<"$contents" || grep -q " $f " <<<"$contents" || { echo "the package lacks $f"; exit 1; }
done

dpkg-deb -x "$deb" "$work/root"
run_installed "$work/root/usr/bin/nock" "$work"
echo "package $deb: $depends"
