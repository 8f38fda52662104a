#!/usr/bin/env python3
"""Makes the demo story's sound as small mono 8-bit WAV files: the title theme and two chapter tunes
(short loops of soft plucked notes over a drone) and two voiced lines (a hummed, syllable-shaped
phrase). Standard library only; the output is the same on every run.

Usage: python3 scripts/make_demo_audio.py [OUT_DIR]   (default: the demo story's AssetBundleResources)
"""
import math
import os
import sys
import wave

RATE = 11025


def note(freq):
    return 440.0 * 2 ** ((freq - 69) / 12)  # MIDI note number to Hz


def tune(melody, beat, drone, seconds):
    """Plucked notes (MIDI numbers, None for a rest) one per beat, looped, over a drone chord."""
    n = int(seconds * RATE)
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        out[i] = sum(0.06 * math.sin(2 * math.pi * note(d) * t) for d in drone)
    step = int(beat * RATE)
    for k, m in enumerate(melody * int(math.ceil(n / step / len(melody)))):
        if m is None:
            continue
        f, start = note(m), k * step
        for j in range(min(step * 2, n - start)):
            t = j / RATE
            env = math.exp(-4.0 * t)
            out[start + j] += 0.35 * env * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t))
    return out


def voice(pitch, syllables, seconds):
    """A hummed phrase: a buzzing tone shaped into syllables, gliding down in pitch."""
    n = int(seconds * RATE)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = pitch * (1.1 - 0.2 * t / seconds)
        phase += 2 * math.pi * f / RATE
        syl = (t / seconds) * syllables
        env = math.sin(math.pi * (syl - math.floor(syl))) ** 2 if syl < syllables else 0
        tone = sum(math.sin(h * phase) / h for h in range(1, 6))
        out[i] = 0.3 * env * tone
    return out


def write(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.9 / peak)
    data = bytes(max(0, min(255, int(round(128 + 127 * s * gain)))) for s in samples)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "content", "demo", "Assets", "AssetBundleResources")
    sounds = {
        "audio/theme.wav": tune([69, 72, 76, 74, 72, None, 67, 69], 0.5, [45, 52], 8.0),
        "audio/dusk.wav": tune([64, 67, 69, None, 67, 64, 62, None], 0.6, [40, 47], 9.6),
        "audio/night.wav": tune([57, 60, 64, 62, None, 60, 59, None], 0.7, [33, 40], 11.2),
        "audio/mara-1.wav": voice(240, 7, 2.4),
        "audio/mara-2.wav": voice(150, 6, 2.0),
    }
    for name, samples in sounds.items():
        write(os.path.join(out, name), samples)


if __name__ == "__main__":
    main()
