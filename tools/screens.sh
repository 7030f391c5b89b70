#!/usr/bin/env bash
# Screenshots of every challenge and bonus game at its start, in play, at
# the win and at the loss, played by the bots in a window, into
# docs/screens/ (small PNGs): tools/screens.sh [SCENE...] (build indices;
# all by default). Needs build/release (./play builds it) and a display or
# xvfb-run.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
game=$here/build/release/laststanding
out=$here/docs/screens
size=${SCREENS_WINDOW:-270x480}
[ -x "$game" ] || { echo "tools/screens.sh: $game is missing: run ./play --version first" >&2; exit 2; }
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build index, name, the panel a win shows, the panel a loss shows ("-": none),
# and when in play the picture is taken (seconds; 6 unless given)
scenes=(
  "1 redlight /Canvas/WinPanel /Canvas/LosePanel"
  "2 survival /Canvas/WinPanel /Canvas/LosePanel"
  "3 tugofwar /Canvas/WinPanel /Canvas/LosePanel"
  "4 glassbridge_jump /Canvas/WinPanel /Canvas/LosePanel"
  "5 dalgona_box /Canvas/WinPanel /Canvas/LosePanel"
  "6 marbles /Canvas/WinPanel /Canvas/LosePanel"
  "7 final /Canvas/WinPanel /Canvas/LosePanel"
  "8 glassbridge_tap /Canvas/LevelComplete /Canvas/GameOver"
  "9 cookie_needle /Canvas/WinPanel /Canvas/LosePanel 3"
  "10 basketball /Canvas/Game_over_menu -"
  "11 soccer /Canvas/Game_over_menu -"
)
shoot() { # index name moment script-body [autoplay]
  local script=$work/$2_$3.txt seed
  printf '%s\nscreenshot %s\nquit\n' "$4" "$out/$2_$3.png" > "$script"
  # A window's frame times vary with the machine's load, so a bot's run
  # does too: a result that does not come is tried with the next seed.
  for seed in 1 2 3; do
    if run "$1" "$seed" "$script" ${5:+--autoplay $5}; then echo "$2 $3"; return; fi
    [ -n "${5:-}" ] || break
  done
  echo "$2 $3: no picture" >&2
}
run() { # index seed script [options]
  local index=$1 seed=$2 script=$3
  shift 3
  local cmd=("$game" --scene "$index" --window "$size" --mute --prefs :memory: --seed "$seed"
    --script "$script" "$@")
  if [ -n "${DISPLAY:-}" ]; then "${cmd[@]}" > /dev/null 2>&1
  else xvfb-run -a -s "-screen 0 1280x1024x24" "${cmd[@]}" > /dev/null 2>&1; fi
}
wanted=("$@")
for entry in "${scenes[@]}"; do
  set -- $entry
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " =~ " $1 " ]]; then continue; fi
  index=$1 name=$2 win=${3//_/ } lose=$4 playing=${5:-6}
  shoot "$index" "$name" start "wait 1.5" &
  shoot "$index" "$name" play "wait $playing" win &
  shoot "$index" "$name" win "until active \"$win\" 200
wait 1.5" win &
  if [ "$lose" != - ]; then
    shoot "$index" "$name" lose "until active \"$lose\" 200
wait 1.5" lose &
  fi
  wait
done
