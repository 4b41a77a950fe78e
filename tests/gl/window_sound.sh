#!/usr/bin/env bash
# Sound in the real window, heard through SDL's disk driver while a person plays with xdotool:
# the menu's music plays; the "Sound" toggle silences it and brings it back; closing quits.
# What the speaker would have played is read from the file, against the trace's times.
# Usage: window_sound.sh WAYMARK   (run inside xvfb-run -a)
set -uo pipefail
waymark="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
trace="$work/trace.jsonl"
fail() { echo "window sound: $*"; echo "--- trace"; cat "$trace" 2>/dev/null; echo "--- output"; cat "$work/out"; exit 1; }
# Waits up to 20 s for the trace to hold $2 lines matching $1.
await() {
  for _ in $(seq 200); do
    n="$(grep -c "$1" "$trace" 2>/dev/null)"
    [ "${n:-0}" -ge "$2" ] && return 0
    sleep 0.1
  done
  fail "no $3 in the trace"
}

SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw" \
  "$waymark" play --window --data-dir "$work/data" --trace "$trace" >"$work/out" 2>&1 &
pid=$!
win="$(timeout 20 xdotool search --sync --name '^Waymark$' | head -1)" || fail "no window appeared"
await '"name":"Menu"' 1 "Menu scene"
# The toggle's box spans x 1580..1640, y 990..1050 of the 1920x1080 UI surface (y up): its
# centre is at (1073, 40) from the top left of the 1280x720 window.
sleep 1.5
xdotool mousemove --window "$win" 1073 40 click 1
await '"key":"SoundOn","value":0' 1 "sound switched off"
sleep 1.5
xdotool mousemove --window "$win" 1073 40 click 1
await '"key":"SoundOn","value":1' 1 "sound switched on again"
sleep 1.5
python3 "$here/close_window.py" "$win" || fail "could not ask the window to close"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid"; code=$?
[ "$code" -eq 0 ] || fail "exit code $code after closing the window"

python3 - "$trace" "$work/sound.raw" <<'PY' || fail "the sound file does not follow the toggle"
import json, math, struct, sys
events = [json.loads(line) for line in open(sys.argv[1])]
off = next(e["t"] for e in events if e["ev"] == "pref" and e["key"] == "SoundOn" and e["value"] == 0)
on = next(e["t"] for e in events if e["ev"] == "pref" and e["key"] == "SoundOn" and e["value"] == 1)
raw = open(sys.argv[2], "rb").read()
left = struct.unpack("<%dh" % (len(raw) // 2), raw[: len(raw) // 2 * 2])[0::2]
def rms(a, b):  # seconds of the file; the device opens just before the first frame
    seg = left[int(a * 48000):int(b * 48000)]
    return math.sqrt(sum(x * x for x in seg) / max(1, len(seg))) / 32768
# The file runs on real time; the trace's times are frame times clamped at 0.1 s each, so on a
# slow machine (a sanitizer build) the file runs ahead of the trace. Look for the quiet stretch
# and the music's return in windows from the trace's moment on, not at one fixed offset.
end = len(left) / 48000
def windows(a, b):
    t = a
    while t + 0.25 <= b:
        yield rms(t, t + 0.25)
        t += 0.05
music = rms(0.2, off - 0.2)
silent = min(windows(off + 0.2, min(end, on + 2.0)), default=1)
back = max(windows(on + 0.4, end), default=0)
print("window sound: RMS %.4f with the music, %.4f switched off, %.4f on again" % (music, silent, back))
sys.exit(0 if music > 0.005 and silent < 1e-4 and back > 0.005 else 1)
PY
