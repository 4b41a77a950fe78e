#!/usr/bin/env bash
# The real window under a virtual display, played as a person would with xdotool:
# `play --window` opens on the menu; a click on Play loads the level-select screen; a key
# reaches the game's input (Escape held there goes back to the menu); closing the window
# quits with exit code 0. Every step is read from the trace.
# Usage: window_smoke.sh WAYMARK   (run inside xvfb-run -a)
set -uo pipefail
waymark="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
trace="$work/trace.jsonl"
fail() { echo "window smoke: $*"; echo "--- trace"; cat "$trace" 2>/dev/null; echo "--- output"; cat "$work/out"; exit 1; }
# Waits up to 20 s for the trace to hold a line matching $1.
await() { for _ in $(seq 200); do grep -q "$1" "$trace" 2>/dev/null && return 0; sleep 0.1; done; fail "no $2 in the trace"; }

"$waymark" play --window --data-dir "$work/data" --trace "$trace" >"$work/out" 2>&1 &
pid=$!
win="$(timeout 20 xdotool search --sync --name '^Waymark$' | head -1)" || fail "no window appeared"
await '"name":"Menu"' "Menu scene"
# The menu's Play button spans x 760..1160, y 520..640 of the 1920x1080 UI surface (y up);
# the 1280x720 window shows that surface whole, so its centre is at (640, 333) from the top left.
xdotool mousemove --window "$win" 640 333 click 1
await '"name":"levelselecion"' "level-select scene after clicking Play"
# The level-select screen goes back to the menu while Escape is held.
xdotool keydown --window "$win" Escape; sleep 0.3; xdotool keyup --window "$win" Escape
for _ in $(seq 200); do [ "$(grep -c '"name":"Menu"' "$trace")" -ge 2 ] && break; sleep 0.1; done
[ "$(grep -c '"name":"Menu"' "$trace")" -ge 2 ] || fail "Escape did not reach the game (no second Menu scene)"
python3 "$here/close_window.py" "$win" || fail "could not ask the window to close"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still running 10 s after the window was closed"
wait "$pid"; code=$?
[ "$code" -eq 0 ] || fail "exit code $code after closing the window"
grep -q '"ev":"quit"' "$trace" || fail "closing the window was not the game's quit"
echo "window smoke: menu, click on Play, Escape, close: all seen"
