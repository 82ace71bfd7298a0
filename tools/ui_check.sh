#!/usr/bin/env bash
# ui_check.sh KEP INI OUTDIR: drives the real window on a virtual X screen the way a user
# would (keyboard and mouse through xdotool, clipboard through xclip) and saves a picture
# after each step, for a person to look at:
#   1-name.png      a plant name typed with completion into the name box (アカマ → アカマツ)
#   2-entered.png   after Enter: the name in the empty last row, the cursor in the layer columns
#   3-position.png  after the map-viewer button with a position on the clipboard
#   4-bad-position.png  the same with a malformed position: a message, the fields unchanged
# The points clicked are those of the default window layout at 1280x900.
set -euo pipefail
kep=$1; ini=$2; out=$3
mkdir -p "$out"
disp=:$((70 + RANDOM % 9))
Xvfb "$disp" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $app $xvfb 2>/dev/null; wait 2>/dev/null' EXIT
export DISPLAY=$disp QT_QPA_PLATFORM=xcb
sleep 1
"$kep" "$ini" >/dev/null 2>&1 &
app=$!
sleep 4
win=$(xdotool search --sync --pid "$app" --onlyvisible --class kep | head -1)
xdotool windowmove "$win" 50 50
sleep 1
shot() { import -window root "$out/$1"; echo "saved $out/$1"; }

xdotool mousemove 745 497 click 1          # the empty row after the last plant
sleep 0.5
xdotool mousemove 665 110 click 1          # the name box
for ch in ア カ マ; do xdotool type --delay 150 "$ch"; sleep 0.3; done
shot 1-name.png
xdotool key Return
sleep 0.7
shot 2-entered.png

printf 'P1,35.40305,139.45123,1251.5,WGS84' | xclip -selection clipboard
xdotool mousemove 203 301 click 1          # the map-viewer position button
sleep 0.7
shot 3-position.png

printf 'P1,35.40305,abc,12,WGS84' | xclip -selection clipboard
xdotool mousemove 203 301 click 1          # a position with a bad value: a message, no change
sleep 0.7
shot 4-bad-position.png
xdotool key Return
