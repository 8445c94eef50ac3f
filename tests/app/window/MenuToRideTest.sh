#!/bin/sh
# The game as a player meets it, in a real window under a virtual X server, driven by xdotool: on the
# menu NEXT and SELECT choose the second character, RIDE spawns it, the on-screen GAS held rides it
# away, MENU brings the menu back showing the same choice, REPLAY plays the ride again until a key
# stops it, and Escape on the menu quits.
# Usage: MenuToRideTest.sh PELMORA
set -u
pelmora=$1
command -v xdotool >/dev/null 2>&1 || { echo "xdotool is not installed: skipped"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "no display: skipped"; exit 77; }
dir=$(mktemp -d)
server=
trap 'rm -rf "$dir"; [ -z "$server" ] || kill $server 2>/dev/null' EXIT

# The ride's connectivity probe finds a page on this machine, so no offline panel covers the HUD.
if command -v python3 >/dev/null 2>&1; then
    (cd "$dir" && exec python3 -u -m http.server 0 --bind 127.0.0.1 >"$dir/http.txt" 2>&1) &
    server=$!
    for i in 1 2 3 4 5 6 7 8 9 10; do grep -q "port" "$dir/http.txt" 2>/dev/null && break; sleep 0.3; done
    port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$dir/http.txt" | head -n 1)
    [ -n "$port" ] && export PELMORA_PROBE_URL="http://127.0.0.1:$port/"
fi

# --seconds ends a run whose Escape went astray instead of leaving it open.
"$pelmora" --scene menu --screen-size 1280x720 --seed 1 --seconds 120 --settings-dir "$dir/settings" --log-out "$dir/log.txt" \
    --trace "Menu:CharacterSelectionManager.selectedCharacterIndex" --trace "Main Camera:transform.position" \
    --trace-out "$dir/trace.csv" 2>"$dir/err.txt" &
game=$!

window=$(xdotool search --sync --onlyvisible --name '^Pelmora$' 2>/dev/null | head -n 1)
[ -n "$window" ] || { echo "the window never appeared"; cat "$dir/err.txt"; kill $game; exit 1; }
sleep 2
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
# Waits up to $2 seconds for a log line matching $1 (the log is written line by line).
waitlog() {
    i=0
    while [ $i -lt $(($2 * 2)) ]; do grep -q "$1" "$dir/log.txt" 2>/dev/null && return 0; sleep 0.5; i=$((i + 1)); done
    return 1
}
click() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.3; xdotool click 1; sleep "$3"; }
# Window pixels from the top left; the canvases lay out 1280x720 at scale 1.
click 1192 360 0.7   # NEXT
click 390 648 0.7    # SELECT
click 640 642 0.5    # RIDE
# Slow builds (sanitizers on two cores) load the city for many seconds: wait for the log, not the clock.
waitlog "spawned at" 120 || { echo "the ride scene never spawned the player"; cat "$dir/err.txt"; kill $game; exit 1; }
waitlog "Internet connection" 30 || true
sleep 1
xdotool mousemove --window "$window" 1178 598; sleep 0.3
xdotool mousedown 1; sleep 6; xdotool mouseup 1   # GAS held
sleep 0.5
click 68 40 0.5      # MENU; the ride is written as it ends
waitlog "ride recorded in" 60 || echo "the ride was not written as it ended"
sleep 2
click 104 54 0.5     # REPLAY
waitlog "INFO replaying " 60 || { echo "REPLAY played nothing"; cat "$dir/err.txt"; kill $game; exit 1; }
sleep 2.5
xdotool key --window "$window" space   # stops the replay: the menu again
waitlog "the replay was stopped" 30 || echo "the key did not stop the replay (yet)"
sleep 1
# An Escape that comes before the menu is up goes back to the menu instead of quitting: press again.
for i in 1 2 3 4 5 6; do
    xdotool key --window "$window" Escape 2>/dev/null
    for j in 1 2 3 4 5 6 7 8 9 10; do kill -0 $game 2>/dev/null || break 2; sleep 0.5; done
done
wait $game
status=$?
[ $status -eq 0 ] || { echo "pelmora exited $status"; cat "$dir/err.txt"; exit 1; }

fail=0
grep -q 'INFO Character 1 selected!' "$dir/log.txt" || { echo "SELECT stored no choice"; fail=1; }
grep -q 'INFO Player "KstlDirt" spawned at' "$dir/log.txt" || { echo "RIDE did not spawn the dirt bike"; fail=1; }
# Columns: frame, time, selectedCharacterIndex, camera x, y, z. The index is empty away from the menu:
# the ride's frames, then the replay's, each kept as time and camera.
awk -F, -v dir="$dir" 'NR > 1 { away = $3 == ""; if (away && !was) n++; was = away
                        if (away) print $2 "," $4 "," $5 "," $6 > (dir "/stretch" n ".csv") }' "$dir/trace.csv"
awk -F, 'NR == 1 { x0 = $2; z0 = $4 } { x = $2; z = $4 }
         END { d = sqrt((x - x0) ^ 2 + (z - z0) ^ 2); print "camera travelled " d " m in " NR " ride frames"; exit d > 5 ? 0 : 1 }' \
    "$dir/stretch1.csv" || { echo "the bike did not ride away on GAS"; fail=1; }
last=$(awk -F, 'NR > 1 && $3 != "" { v = $3 } END { print v }' "$dir/trace.csv")
[ "$last" = 1 ] || { echo "back on the menu the shown character is '$last', not 1"; fail=1; }

# The ride was recorded; REPLAY drew it again frame for frame (time, camera) until the key stopped it,
# and so does its file without a window.
grep -q 'INFO replaying ' "$dir/log.txt" || { echo "REPLAY played nothing"; fail=1; }
grep -q 'INFO the replay was stopped' "$dir/log.txt" || { echo "the key did not stop the replay"; fail=1; }
lines=$(wc -l <"$dir/stretch2.csv" 2>/dev/null || echo 0)
if [ "$lines" -lt 5 ]; then
    echo "the replay lasted $lines frames"; fail=1
else
    head -n "$lines" "$dir/stretch1.csv" | cmp -s - "$dir/stretch2.csv" || {
        echo "the replay differs from the ride:"; diff "$dir/stretch1.csv" "$dir/stretch2.csv" | grep -m 12 '^[<>]'; fail=1; }
fi
replay=$(ls "$XDG_DATA_HOME/Pelmora/Replays/"*.input 2>/dev/null | tail -n 1)
if [ -z "$replay" ] || [ "$(ls "$XDG_DATA_HOME/Pelmora/Replays/" | wc -l)" -ne 1 ]; then
    echo "the ride was not recorded once"; ls "$XDG_DATA_HOME/Pelmora/Replays/"; fail=1
else
    "$pelmora" --headless --scene ride --screen-size 1280x720 --settings-dir "$dir/replay-settings" --input "$replay" \
        --frames "$(wc -l <"$dir/stretch1.csv")" --trace "Main Camera:transform.position" \
        --trace-out "$dir/replay.csv" --log-out "$dir/replay-log.txt" 2>"$dir/replay-err.txt" ||
        { echo "the replay failed"; cat "$dir/replay-err.txt"; fail=1; }
    tail -n +2 "$dir/replay.csv" | cut -d, -f2- | cmp -s "$dir/stretch1.csv" - || {
        echo "the headless replay differs from the ride:"
        tail -n +2 "$dir/replay.csv" | cut -d, -f2- | diff "$dir/stretch1.csv" - | grep -m 12 '^[<>]'
        fail=1
    }
fi
[ $fail -eq 0 ] || { cat "$dir/log.txt"; exit 1; }
echo "chosen, ridden, shown again and replayed on the menu"
