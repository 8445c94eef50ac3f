#!/bin/sh
# Runs a test program under a virtual X server of 1280x720 pixels. Exit status 77 (skipped) when no
# server can be started; a few tries, since parallel runs may race for the same display number.
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
# Windowed runs keep their rides in the user's data folder: a fresh one per test, never the real one.
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export XDG_DATA_HOME="$data"
for try in 1 2 3; do
    marker=$(mktemp)
    xvfb-run -a -s "-screen 0 1280x720x24" sh -c 'rm -f "$0"; exec "$@"' "$marker" "$@"
    status=$?
    if [ ! -e "$marker" ]; then exit $status; fi
    rm -f "$marker"
    sleep "$try"
done
echo "no X server could be started: skipped"
exit 77
