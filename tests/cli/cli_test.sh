#!/usr/bin/env bash
# Runs the nock binary the ways the README and the docs promise.
set -u
nock="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# --help and --version answer and exit 0.
"$nock" --help | grep -q -- "--headless" && pass "--help lists the options" || fail "--help"
"$nock" --version | grep -q "^nock [0-9]" && pass "--version" || fail "--version"
"$nock" --turbo 2>"$work/err"; [ $? -eq 2 ] && grep -q "unknown option --turbo" "$work/err" && pass "unknown option refused" || fail "unknown option"

# Without a display the game says so in one line and points at --headless.
env -u DISPLAY -u WAYLAND_DISPLAY "$nock" --data-dir "$work/nodisplay" >"$work/out" 2>"$work/err"
status=$?
[ $status -ne 0 ] && grep -q -- "--headless" "$work/err" && [ "$(grep -c -- --headless "$work/err")" -eq 1 ] \
  && pass "no display: one clear line" || fail "no display (status $status): $(cat "$work/err")"

# --level plays that story level: its environment and target are shown.
printf 'frames 2\nprobe Envirnment2\nprobe Target2\nquit\n' >"$work/level.txt"
"$nock" --headless --level 7 --data-dir "$work/level" --script "$work/level.txt" --events "$work/level.jsonl" 2>/dev/null
grep -q '"ev":"scene","name":"1_Arcade"' "$work/level.jsonl" && grep -q '"obj":"Envirnment2".*"active":true' "$work/level.jsonl" \
  && grep -q '"obj":"Target2".*"active":true' "$work/level.jsonl" && grep -q '"key":"Levels","value":7' "$work/level.jsonl" \
  && pass "--level plays that level" || fail "--level"

# A malformed script stops before anything runs, with its line number and a non-zero status.
printf 'frames 1\nwait soon\n' >"$work/bad.txt"
"$nock" --headless --data-dir "$work/bad" --script "$work/bad.txt" 2>"$work/err"
[ $? -ne 0 ] && grep -q "line 2" "$work/err" && pass "malformed line refused with its number" || fail "malformed script"

# An unknown object and a timed-out until stop the run with an error event.
printf 'setpref ArcadeSkipHelp int 1\nload 1_Arcade\nframes 2\nclick NoSuchButton\n' >"$work/unknown.txt"
"$nock" --headless --data-dir "$work/unknown" --script "$work/unknown.txt" --events "$work/unknown.jsonl" 2>/dev/null
[ $? -ne 0 ] && grep -q '"ev":"error","text":"line 4: unknown object' "$work/unknown.jsonl" && pass "unknown object stops the run" \
  || fail "unknown object"
printf 'load 1_Arcade\nuntil hit 10 timeout 0.5\n' >"$work/until.txt"
"$nock" --headless --data-dir "$work/until" --script "$work/until.txt" --events "$work/until.jsonl" 2>/dev/null
[ $? -ne 0 ] && grep -q 'line 2: timed out waiting for hit 10' "$work/until.jsonl" && pass "until times out" || fail "until timeout"

# The same build, seed, data folder contents and script give a byte-identical trace.
cat >"$work/shots.txt" <<'SCRIPT'
setpref Levels int 3
setpref ArcadeSkipHelp int 1
load 1_Arcade
until state InGame
aim 10
aim 7
aim 0
frames 60
probe Bow
quit
SCRIPT
for run in 1 2; do
  "$nock" --headless --seed 5 --data-dir "$work/det$run" --script "$work/shots.txt" --events "$work/det$run.jsonl" 2>/dev/null \
    || fail "deterministic run $run exited non-zero"
done
sed "s#$work/det2#$work/det1#g" "$work/det2.jsonl" >"$work/det2n.jsonl"
cmp -s "$work/det1.jsonl" "$work/det2n.jsonl" && grep -q '"ev":"hit"' "$work/det1.jsonl" && pass "deterministic trace" \
  || fail "traces differ: $(diff "$work/det1.jsonl" "$work/det2n.jsonl" | head -5)"

# A recording replays to the same trace.
cat >"$work/play.txt" <<'SCRIPT'
frames 20
press 0.5 0.5
frames 5
move 0.5 0.45
frames 25
release
frames 90
keydown escape
frames 1
keyup escape
frames 30
SCRIPT
mkdir -p "$work/rec" "$work/rep"
printf 'setpref ArcadeSkipHelp int 1\nsetpref Levels int 1\n' >"$work/prefs.txt"
"$nock" --headless --data-dir "$work/rec" --script "$work/prefs.txt" 2>/dev/null
cp -r "$work/rec/." "$work/rep/"
"$nock" --headless --scene 1_Arcade --data-dir "$work/rec" --script "$work/play.txt" --record "$work/recorded.txt" \
  --events "$work/rec.jsonl" 2>/dev/null || fail "recording run"
"$nock" --headless --scene 1_Arcade --data-dir "$work/rep" --script "$work/recorded.txt" --events "$work/rep.jsonl" 2>/dev/null \
  || fail "replay run: $(head -3 "$work/recorded.txt")"
sed "s#$work/rep#$work/rec#g" "$work/rep.jsonl" >"$work/repn.jsonl"
cmp -s "$work/rec.jsonl" "$work/repn.jsonl" && grep -q '"ev":"throw"' "$work/rec.jsonl" && pass "recording replays to the same trace" \
  || fail "replay differs: $(diff "$work/rec.jsonl" "$work/repn.jsonl" | head -6)"

# Shots by keys and by the gamepad replay from the keys and buttons recorded, not from the pointer they drove.
cat >"$work/keys.txt" <<'SCRIPT'
frames 30
keydown space
frames 2
keydown up
frames 16
keyup up
frames 40
keyup space
frames 200
pad trigger 1
frames 2
pad stick 0 1
frames 16
pad stick 0 0
frames 40
pad trigger 0
frames 200
SCRIPT
mkdir -p "$work/krec" "$work/krep"
"$nock" --headless --data-dir "$work/krec" --script "$work/prefs.txt" 2>/dev/null
cp -r "$work/krec/." "$work/krep/"
"$nock" --headless --scene 1_Arcade --data-dir "$work/krec" --script "$work/keys.txt" --record "$work/krecorded.txt" \
  --events "$work/krec.jsonl" 2>/dev/null || fail "recording run of keys and pad"
"$nock" --headless --scene 1_Arcade --data-dir "$work/krep" --script "$work/krecorded.txt" --events "$work/krep.jsonl" \
  2>/dev/null || fail "replay run of keys and pad: $(head -3 "$work/krecorded.txt")"
sed "s#$work/krep#$work/krec#g" "$work/krep.jsonl" >"$work/krepn.jsonl"
! grep -qE '^(press|move|release)' "$work/krecorded.txt" && [ "$(grep -c '"ev":"hit"' "$work/krec.jsonl")" -eq 2 ] \
  && cmp -s "$work/krec.jsonl" "$work/krepn.jsonl" && pass "keys and pad replay to the same trace" \
  || fail "keys and pad replay differs: $(diff "$work/krec.jsonl" "$work/krepn.jsonl" | head -6)"

# A build index too large for any number is no scene: a log line, and the run starts in the first scene.
printf 'frames 1\nquit\n' >"$work/quit.txt"
"$nock" --headless --scene 99999999999999999999 --data-dir "$work/bigscene" --script "$work/quit.txt" \
  --events "$work/bigscene.jsonl" 2>"$work/err"
status=$?
[ $status -eq 0 ] && grep -q 'Scene with build index 99999999999999999999 can' "$work/bigscene.jsonl" \
  && pass "an enormous scene index is refused with a log line" || fail "--scene 99999999999999999999 (status $status)"

# A malformed line stops the run before anything happens, with the error event the trace documents.
"$nock" --headless --data-dir "$work/bad" --script "$work/bad.txt" --events "$work/bad.jsonl" 2>/dev/null
status=$?
[ $status -eq 2 ] && grep -q '"ev":"error","text":"line 2: wait takes seconds"' "$work/bad.jsonl" \
  && pass "a malformed line leaves its error event" || fail "malformed line error event (status $status)"

# A folder given as the script is refused, not run as an empty script.
"$nock" --headless --data-dir "$work/folder" --script "$work" 2>"$work/err"
status=$?
[ $status -eq 2 ] && grep -q "can't read the script .*folder" "$work/err" && pass "a folder is no script" \
  || fail "--script FOLDER (status $status): $(cat "$work/err")"

# A trace that cannot be written is reported with a non-zero status: a full disk, a closed pipe.
printf 'frames 30\nquit\n' >"$work/short.txt"
"$nock" --headless --data-dir "$work/full" --script "$work/short.txt" --events /dev/full 2>"$work/err"
status=$?
[ $status -eq 1 ] && grep -q "can't write the trace to /dev/full" "$work/err" && pass "a full disk loses no trace unseen" \
  || fail "--events /dev/full (status $status): $(cat "$work/err")"
"$nock" --headless --data-dir "$work/pipe" --script "$work/short.txt" --events - 2>"$work/err" | (exec 0<&-)
status=${PIPESTATUS[0]}
[ $status -eq 1 ] && grep -q "can't write the trace to standard output" "$work/err" \
  && pass "a closed pipe is reported, not a silent death" || fail "--events - into a closed pipe (status $status)"

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ $failures -eq 0 ]
