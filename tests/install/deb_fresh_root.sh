#!/usr/bin/env bash
# The Debian package on a fresh Debian: a minimal root of this machine's release is made with debootstrap,
# the package is installed there with apt (which must find every library it depends on), and the game is
# started from /usr/bin inside that root. Needs root and debootstrap and the archive's mirror; where those
# are missing the test is skipped (exit 77) with the reason, and deb_test.sh's checks of the package stand.
set -euo pipefail
build=$1
source_dir=$2
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "making a fresh root needs root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed"
. /etc/os-release
suite=${VERSION_CODENAME:?}
mirror=${NOCK_DEBIAN_MIRROR:-http://deb.debian.org/debian}

work=$(mktemp -d)
root=$work/root
cleanup() {
  mountpoint -q "$root/proc" 2>/dev/null && umount "$root/proc"
  rm -rf "$work"
}
trap cleanup EXIT

deb=$("$source_dir/scripts/build-deb" "$build" "$work/out")
if ! debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$work/debootstrap.log" 2>&1; then
  grep -qiE "couldn't download|failed getting release|temporary failure|could not resolve" "$work/debootstrap.log" &&
    skip "the archive at $mirror cannot be reached"
  tail -n 5 "$work/debootstrap.log"
  exit 1
fi
cp "$deb" "$root/tmp/nock.deb"
mount --bind /proc "$root/proc"
if ! chroot "$root" env DEBIAN_FRONTEND=noninteractive bash -c \
    'apt-get update -qq && apt-get install -y -qq /tmp/nock.deb' >"$work/apt.log" 2>&1; then
  echo "the package does not install on a fresh $suite:"
  tail -n 10 "$work/apt.log"
  exit 1
fi
printf 'wait 1\nquit\n' >"$root/tmp/script"
chroot "$root" env HOME=/tmp /usr/bin/nock --headless --data-dir /tmp/data --script /tmp/script \
  --events /tmp/trace 2>"$work/err" || { echo "the installed game failed: $(tail -n 3 "$work/err")"; exit 1; }
grep -q '"ev":"music"' "$root/tmp/trace" || { echo "no music started: the assets were not found"; exit 1; }
grep -q '"ev":"scene","name":"Menu"' "$root/tmp/trace" || { echo "the game did not open its menu"; exit 1; }
echo "$(basename "$deb") installed on a fresh $suite and started"
