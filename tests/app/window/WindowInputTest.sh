#!/bin/sh
# The real window under a virtual X server, driven by xdotool: a held key reaches the input provider,
# a click on a widget presses and releases it and fires its click event, Escape ends the run.
# Usage: WindowInputTest.sh PELMORA SCENE
set -u
pelmora=$1
scene=$2
command -v xdotool >/dev/null 2>&1 || { echo "xdotool is not installed: skipped"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$pelmora" --scene-file "$scene" --screen-size 640x360 --seed 1 --frames 3000 \
    --trace Rider:Kestrel.BikeInputProvider.Accelerate --trace HUD/Throttle:Kestrel.UiButton_Kstl.isPressed \
    --trace HUD/Gauge:Slider.value --trace-out "$dir/trace.csv" 2>"$dir/err.txt" &
game=$!

window=$(xdotool search --sync --onlyvisible --name '^Pelmora$' 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "the window never appeared"; cat "$dir/err.txt"; kill $game; exit 1; }
sleep 1
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
xdotool keydown --window "$window" w; sleep 0.5; xdotool keyup --window "$window" w
sleep 0.3
# The throttle button sits at the centre of the window.
xdotool mousemove --window "$window" 320 180; sleep 0.3
xdotool mousedown 1; sleep 0.5; xdotool mouseup 1
sleep 0.5
xdotool key --window "$window" Escape
wait $game
status=$?
[ $status -eq 0 ] || { echo "pelmora exited $status"; cat "$dir/err.txt"; exit 1; }

fail=0
column() { awk -F, -v c="$1" 'NR > 1 { print $c }' "$dir/trace.csv"; }
# Columns: frame, time, Accelerate, isPressed, value.
first_last() { column "$1" | awk -v want="$2" '$1 == want { seen = 1 } END { exit seen ? 0 : 1 }'; }
first_last 3 1 || { echo "the held W key never reached the input provider"; fail=1; }
[ "$(column 3 | tail -n 1)" = 0 ] || { echo "the W key stayed held after its release"; fail=1; }
first_last 4 1 || { echo "the click never pressed the button"; fail=1; }
[ "$(column 4 | tail -n 1)" = 0 ] || { echo "the button stayed pressed after the release"; fail=1; }
[ "$(column 5 | head -n 1)" = 0.25 ] || { echo "the gauge did not start at 0.25"; fail=1; }
[ "$(column 5 | tail -n 1)" = 0.75 ] || { echo "the click event never set the gauge"; fail=1; }
[ $fail -eq 0 ] || { head -n 3 "$dir/trace.csv"; cat "$dir/err.txt"; exit 1; }
echo "key, press, release and click seen"
