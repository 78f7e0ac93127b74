#!/usr/bin/env bash
# Renders the pictures of the two-player match in docs/versus: player 1's turn, the hand-over to Player2
# (the range faded out under the banner), Player2's turn, and the match panel. Needs a display (runs itself
# under xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/../.."
nock=${NOCK:-build/release/nock}
out=docs/versus
data=$(mktemp -d)
script=$(mktemp)
trap 'rm -rf "$data" "$script"' EXIT
{
  cat <<'SCRIPT'
setpref PlayerName string Robin
setpref ArcadeSkipHelp int 1
load 4
until state InGame
frames 60
screenshot versus_player1_turn
aim 10
frames 64
screenshot versus_handover
frames 200
screenshot versus_player2_turn
aim 7
SCRIPT
  for i in 1 2 3 4 5 6 7; do printf 'aim 10\naim 8\n'; done
  # The match panel rises from below the screen; two seconds of frames bring it to rest.
  printf 'until active Panel_Game_Complete timeout 10\nframes 120\nscreenshot versus_match_panel\nquit\n'
} >"$script"
xvfb-run -a -s "-screen 0 1280x720x24" "$nock" --size 1280x720 --ads off --data-dir "$data" --script "$script" --shots "$out"
