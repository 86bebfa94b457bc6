#!/usr/bin/env bash
# Start-up against its floor: the built program and an empty main window with a menu, a toolbar
# and a status line (startup_floor) are started in turn under a display of their own, each timed
# from its exec to its main window being mapped (startup_watch), and the median of each and
# their ratio are printed. The program starts as a user's does with a database already made:
# its own folder with the weapon data file and a "Kestrum.Vhl" of DESIGNS designs, settings and
# data in a home folder of its own.
#   bench/startup.sh [BUILD_DIR]        environment: RUNS (default 31), DESIGNS (default 53)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${RUNS:-31}
designs=${DESIGNS:-53}
watch=$build/bench/startup/startup_watch
floor=$build/bench/startup/startup_floor
fill=$build/bench/startup/startup_fill
for f in "$watch" "$floor" "$fill" "$build/bin/kestrum" "$build/bin/WeapData.Bin"; do
    [ -e "$f" ] || { echo "missing $f: build the program and the startup_* targets first" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (Debian package xvfb)" >&2; exit 2; }

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

program=$work/program
mkdir -p "$program"
cp "$build/bin/kestrum" "$build/bin/WeapData.Bin" "$program/"
# The program keeps its default database in its data folder ("kestrum" under XDG_DATA_HOME).
mkdir -p "$XDG_DATA_HOME/kestrum"
QT_QPA_PLATFORM=offscreen "$fill" "$XDG_DATA_HOME/kestrum" "$designs"

# One start of each, off the record, so that both find the libraries in the page cache.
"$watch" "$program/kestrum" >/dev/null
"$watch" "$floor" >/dev/null
rm -f "$program"/*.lock "$XDG_DATA_HOME"/kestrum/*.lock

# The watcher ends each program at once; its log lock goes too, as a program that is closed
# gives it up, so that every start finds the folder as a user's next start does.
start() {
    "$watch" "$1"
    rm -f "$program"/*.lock "$XDG_DATA_HOME"/kestrum/*.lock
}

measured=()
floors=()
for _ in $(seq "$runs"); do
    measured+=("$(start "$program/kestrum")")
    floors+=("$(start "$floor")")
done

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
m=$(median "${measured[@]}")
f=$(median "${floors[@]}")
echo "start-up to the main window mapped, $designs designs in the database (median of $runs runs each)"
awk -v m="$m" -v f="$f" 'BEGIN {
    printf "  floor (empty main window)  : %8.2f ms\n", f
    printf "  program                    : %8.2f ms\n", m
    printf "  ratio                      : %8.2fx (goal <= 1.1x)\n", m / f
}'
