#!/usr/bin/env python3
"""Writes every clip the campaign plays into content/audio/<Name>.wav, synthesised
from nothing but arithmetic, so the sound is ours and the files come out the same
on every run (fixed seeds). Mono, 16-bit, 22.05 kHz: the game resamples at load.

    python3 content/tools/gen_audio.py

CLIPS names each clip with its length in seconds and whether it loops; the
campaign generator declares the scenes' clips from it. Loops are rendered with
wrap-around mixing (a note that rings past the end continues at the start), so
the last sample leads into the first without a click."""

import math
import os
import random
import struct
import sys
import wave

sys.dont_write_bytecode = True  # keep the content folder free of caches

RATE = 22050
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "audio"))
TAU = 2 * math.pi


def midi(n):
    """Frequency of MIDI note n (69 = A4 = 440 Hz)."""
    return 440.0 * 2 ** ((n - 69) / 12)


class Track:
    """A buffer of `seconds`; add() mixes a sound in at a time, wrapping around when `loop`."""

    def __init__(self, seconds, loop=False):
        self.n = int(round(seconds * RATE))
        self.loop = loop
        self.s = [0.0] * self.n

    def add(self, at, samples, gain=1.0):
        start = int(round(at * RATE))
        for i, v in enumerate(samples):
            j = start + i
            if self.loop:
                j %= self.n
            elif j >= self.n:
                break
            self.s[j] += v * gain


def envelope(n, attack, release, hold=None):
    """Linear attack, then an exponential decay that reaches about -60 dB at the end."""
    a = max(1, int(attack * RATE))
    k = 6.9 / max(1, n - a) if hold is None else 6.9 / max(1, int(hold * RATE))
    out = []
    for i in range(n):
        if i < a:
            out.append(i / a)
        else:
            out.append(math.exp(-(i - a) * k))
    r = max(1, int(release * RATE))
    for i in range(max(0, n - r), n):  # a short fade so nothing ends on a step
        out[i] *= (n - i) / r
    return out


def tone(freq, seconds, partials=((1, 1.0),), attack=0.005, release=0.01, glide=0.0, vibrato=0.0):
    """A note: sine partials (ratio, level) under an envelope; `glide` bends the pitch by that
    many semitones over the note, `vibrato` wobbles it (semitones at 5.5 Hz)."""
    n = int(seconds * RATE)
    env = envelope(n, attack, release)
    out, phase = [], [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        bend = glide * t / seconds + vibrato * math.sin(TAU * 5.5 * t)
        f = freq * 2 ** (bend / 12)
        v = 0.0
        for p, (ratio, level) in enumerate(partials):
            phase[p] += TAU * f * ratio / RATE
            v += level * math.sin(phase[p])
        out.append(v * env[i])
    return out


def noise(seconds, seed, cutoff, attack=0.001, release=0.005):
    """Noise through a one-pole low-pass at `cutoff` Hz, under a decaying envelope."""
    rng = random.Random(seed)
    n = int(seconds * RATE)
    env = envelope(n, attack, release)
    k = 1 - math.exp(-TAU * cutoff / RATE)
    y, out = 0.0, []
    for i in range(n):
        y += k * (rng.uniform(-1, 1) - y)
        out.append(y * env[i])
    return out


BELL = ((1, 1.0), (2.0, 0.5), (3.01, 0.25), (4.2, 0.12))
WARM = ((1, 1.0), (2, 0.35), (3, 0.15))
SQUAREISH = ((1, 1.0), (3, 0.33), (5, 0.2), (7, 0.14))


# ------------------------------------------------------------------ the cues
def click():
    t = Track(0.06)
    t.add(0, tone(2400, 0.03, ((1, 1.0),), attack=0.0005, release=0.005), 0.5)
    t.add(0, noise(0.02, 1, 6000), 0.35)
    return t


def win():
    t = Track(2.2)
    for i, n in enumerate([72, 76, 79, 84]):  # C major, up an octave
        t.add(i * 0.14, tone(midi(n), 0.5, WARM, release=0.05), 0.28)
    for n in [72, 76, 79, 84]:  # and the chord, held
        t.add(0.6, tone(midi(n), 1.6, WARM, attack=0.02, release=0.3), 0.16)
    t.add(0.6, tone(midi(96), 1.2, BELL, release=0.2), 0.08)
    return t


def lose():
    t = Track(1.7)
    for i, n in enumerate([67, 66, 65]):  # three falling steps, then a long sag
        t.add(i * 0.3, tone(midi(n), 0.32, SQUAREISH, attack=0.01, release=0.04, vibrato=0.15), 0.4)
    t.add(0.9, tone(midi(64), 0.8, SQUAREISH, attack=0.01, release=0.2, glide=-2, vibrato=0.3), 0.45)
    return t


def popup():
    t = Track(0.3)
    t.add(0, tone(midi(76), 0.28, WARM, attack=0.004, release=0.05, glide=7), 0.4)
    return t


def task():
    t = Track(0.8)
    t.add(0, tone(midi(88), 0.7, BELL, attack=0.002, release=0.1), 0.3)
    t.add(0.1, tone(midi(95), 0.7, BELL, attack=0.002, release=0.1), 0.25)
    return t


def correct():
    t = Track(0.3)
    t.add(0, tone(midi(79), 0.12, WARM, release=0.02), 0.35)
    t.add(0.09, tone(midi(84), 0.2, WARM, release=0.05), 0.35)
    return t


def wrong():
    t = Track(0.45)
    t.add(0, tone(midi(46), 0.42, SQUAREISH, attack=0.005, release=0.06, glide=-3), 0.35)
    t.add(0, tone(midi(47), 0.42, SQUAREISH, attack=0.005, release=0.06, glide=-3), 0.2)  # beating: a buzz
    return t


def footsteps():
    """Two steps a second; the game sets its volume and rate from the walker's speed."""
    t = Track(1.0, loop=True)
    for i, at in enumerate([0.0, 0.5]):
        t.add(at, noise(0.12, 10 + i, 900 - 150 * i), 0.6)
        t.add(at, tone(70 - 8 * i, 0.1, ((1, 1.0),), attack=0.002, release=0.02), 0.35)
    return t


def car_engine():
    """Idle rumble: harmonics of 40 Hz with a firing-rate throb at 10 Hz, both whole numbers of
    cycles per second, so a one-second loop is seamless. The game raises its rate with speed."""
    t = Track(1.0, loop=True)
    parts = [(1, 0.5), (2, 0.35), (3, 0.25), (4, 0.12), (6, 0.08), (8, 0.05)]
    for i in range(t.n):
        x = i / RATE
        throb = 0.75 + 0.25 * math.sin(TAU * 10 * x)
        t.s[i] = 0.5 * throb * sum(a * math.sin(TAU * 40 * h * x + h) for h, a in parts)
    return t


def door():
    t = Track(0.9)
    # The creak: a buzzy tone whose pitch wanders, then the latch.
    n = int(0.6 * RATE)
    env = envelope(n, 0.05, 0.1, hold=1.0)
    phase, creak = 0.0, []
    for i in range(n):
        x = i / RATE
        phase += TAU * (180 + 60 * math.sin(TAU * 1.7 * x) + 25 * math.sin(TAU * 13 * x)) / RATE
        creak.append(env[i] * sum(math.sin(h * phase) / h for h in range(1, 8)))
    t.add(0, creak, 0.12)
    t.add(0.62, noise(0.2, 20, 400), 0.7)
    t.add(0.62, tone(55, 0.2, ((1, 1.0),), attack=0.001), 0.4)
    return t


# ------------------------------------------------------------------ the music
def music(bpm, chords, melody, drums, seconds):
    """Four bars of pads, bass, a melody and optional drums, looping seamlessly."""
    t = Track(seconds, loop=True)
    beat = 60.0 / bpm
    bar = 4 * beat
    for b, chord in enumerate(chords):
        for n in chord:
            t.add(b * bar, tone(midi(n), bar * 1.1, WARM, attack=0.15, release=0.2), 0.06)
        for k in range(4):  # root on every beat, fifth on the off-beats
            root = chord[0] - 12
            t.add(b * bar + k * beat, tone(midi(root), beat * 0.9, WARM, attack=0.01, release=0.05), 0.16)
            t.add(b * bar + (k + 0.5) * beat, tone(midi(root + 7), beat * 0.4, WARM, release=0.03), 0.08)
    for at, n, length in melody:
        t.add(at * beat, tone(midi(n), length * beat, BELL, attack=0.01, release=0.05), 0.12)
    if drums:
        for k in range(int(round(seconds / beat))):
            t.add(k * beat, tone(55, 0.18, ((1, 1.0),), attack=0.001, release=0.02, glide=-8), 0.35)  # kick
            t.add((k + 0.5) * beat, noise(0.05, 100 + k, 7000), 0.12)  # hat
            if k % 2 == 1:
                t.add(k * beat, noise(0.15, 200 + k, 2500), 0.2)  # snare
    return t


def menu_music():
    chords = [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]]  # C Am F G
    tune = [(0, 76, 1), (1, 79, 1), (2, 76, 2), (4, 72, 1), (5, 76, 1), (6, 74, 2),
            (8, 72, 1), (9, 69, 1), (10, 72, 2), (12, 71, 1), (13, 74, 1), (14, 79, 2)]
    return music(120, chords, tune, drums=False, seconds=8.0)


def level_music():
    chords = [[57, 60, 64], [53, 57, 60], [60, 64, 67], [55, 59, 62]]  # Am F C G
    tune = [(k * 0.5, n, 0.45) for k, n in enumerate([69, 72, 76, 72] * 4 + [65, 69, 72, 69] * 4)]
    return music(120, chords, tune, drums=True, seconds=8.0)


# name: (builder, loops)
CLIPS = {
    "Click": (click, False),
    "Win": (win, False),
    "Lose": (lose, False),
    "PopUp": (popup, False),
    "Task": (task, False),
    "Correct": (correct, False),
    "Wrong": (wrong, False),
    "Footsteps": (footsteps, True),
    "CarEngine": (car_engine, True),
    "Door": (door, False),
    "MenuMusic": (menu_music, True),
    "LevelMusic": (level_music, True),
}

# Lengths in seconds, as the scenes declare them (the tracks' own lengths).
LENGTHS = {"Click": 0.06, "Win": 2.2, "Lose": 1.7, "PopUp": 0.3, "Task": 0.8, "Correct": 0.3, "Wrong": 0.45,
           "Footsteps": 1.0, "CarEngine": 1.0, "Door": 0.9, "MenuMusic": 8.0, "LevelMusic": 8.0}


def write_wav(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = min(1.0, 0.89 / peak)  # never clip: leave a little headroom
    data = struct.pack("<%dh" % len(samples), *(int(round(v * scale * 32767)) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (build, loops) in CLIPS.items():
        track = build()
        assert track.loop == loops, name
        assert abs(track.n / RATE - LENGTHS[name]) < 1e-3, name
        write_wav(os.path.join(OUT, name + ".wav"), track.s)
    total = sum(os.path.getsize(os.path.join(OUT, n + ".wav")) for n in CLIPS)
    print("wrote %d clips to %s (%.0f KB)" % (len(CLIPS), OUT, total / 1024))


if __name__ == "__main__":
    main()
