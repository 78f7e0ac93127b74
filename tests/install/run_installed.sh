# Starts an installed nock headless for a second of the menu and checks that it found its assets: the
# music started and no clip or font was missing. Usage: run_installed BINARY WORKDIR
run_installed() {
  local bin=$1 work=$2
  printf 'wait 1\nquit\n' >"$work/script"
  if ! "$bin" --headless --data-dir "$work/data" --script "$work/script" --events "$work/trace" 2>"$work/err"; then
    echo "the installed game failed: $(tail -n 3 "$work/err")"
    return 1
  fi
  grep -q '"ev":"music"' "$work/trace" || { echo "no music started: the assets were not found"; return 1; }
  if grep -iE "cannot (open|read|load)|can't be opened|missing|not found" "$work/trace" "$work/err"; then
    echo "the installed game could not load something"
    return 1
  fi
}
