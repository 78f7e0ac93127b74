#!/usr/bin/env bash
# Screenshots of the third-person view at three aspect ratios and in each landscape: the arrow on the bow
# with the draw held (aiming mark and bow bent), and the arrow in flight.
#   docs/polish/tpv_shots.sh NOCK_BINARY OUT_DIR [PREFIX]
set -euo pipefail
nock=$1
out=$2
prefix=${3:-}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Level 1: meadow, standard target; level 4: autumn, far target; level 6: snow, tall stand.
for level in 1 4 6; do
  for size in 1280x720:16x9 1560x720:19_5x9 960x720:4x3; do
    px=${size%%:*}
    name=${size##*:}
    cat > "$work/script.txt" <<SCRIPT
setpref ArcadeSkipHelp int 1
setpref Levels int $level
load 1_Arcade
frames 3
click SwitchViewMode
wait 2.5
press 0.30 0.55
frames 1
move 0.40 0.42
wait 0.6
screenshot ${prefix}level${level}_${name}_draw
release
wait 0.45
screenshot ${prefix}level${level}_${name}_flight
quit
SCRIPT
    rm -rf "$work/data"
    xvfb-run -a -s "-screen 0 ${px/x/x}x24" "$nock" --data-dir "$work/data" --size "$px" --ads off \
      --script "$work/script.txt" --shots "$out" > "$work/log.txt" 2>&1 || { cat "$work/log.txt"; exit 1; }
  done
done
