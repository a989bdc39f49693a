#!/usr/bin/env python3
"""Makes the game's short sounds under assets/sounds/ from plain waveforms, so they can be remade
or tuned here rather than fetched: `scripts/make-sounds.py` rewrites every file. Mono, 16-bit,
22.05 kHz WAV; the same bytes on every run."""

import math
import pathlib
import struct
import wave

RATE = 22050
FOLDER = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sounds"


def envelope(t, attack, decay):
    """A quick rise, then an exponential fall with the given time constant (seconds)."""
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    return rise * math.exp(-t / decay)


def tone(frequency, seconds, start=0.0, decay=0.12, attack=0.004, overtone=0.3):
    """A sine with a softer octave above it, as (start, samples)."""
    samples = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        wave_value = math.sin(2 * math.pi * frequency * t)
        wave_value += overtone * math.sin(4 * math.pi * frequency * t)
        samples.append(wave_value / (1 + overtone) * envelope(t, attack, decay))
    return start, samples


def buzz(start_frequency, end_frequency, seconds, decay=0.2):
    """A falling square-ish tone, softened by keeping its first odd harmonics only."""
    samples = []
    phase = 0.0
    for i in range(int(seconds * RATE)):
        t = i / RATE
        frequency = start_frequency + (end_frequency - start_frequency) * t / seconds
        phase += 2 * math.pi * frequency / RATE
        value = sum(math.sin(k * phase) / k for k in (1, 3, 5, 7))
        samples.append(value * 0.8 * envelope(t, 0.006, decay))
    return 0.0, samples


def mix(parts, seconds, gain):
    total = [0.0] * int(seconds * RATE)
    for start, samples in parts:
        offset = int(start * RATE)
        for i, value in enumerate(samples):
            if offset + i < len(total):
                total[offset + i] += value
    peak = max(1e-9, max(abs(v) for v in total))
    return [v / peak * gain for v in total]


def write(name, samples):
    FOLDER.mkdir(parents=True, exist_ok=True)
    frames = b"".join(struct.pack("<h", round(max(-1.0, min(1.0, v)) * 32767)) for v in samples)
    with wave.open(str(FOLDER / (name + ".wav")), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    # The chest held the colour: a bright rising arpeggio, C6 E6 G6.
    write("Right Chest", mix([tone(1046.5, 0.3, 0.0), tone(1318.5, 0.3, 0.07),
                              tone(1568.0, 0.35, 0.14, decay=0.16)], 0.5, 0.8))
    # It did not: a short low buzz that falls.
    write("Wrong Chest", mix([buzz(220.0, 140.0, 0.32)], 0.34, 0.7))
    # Coins into the wallet: two quick high pings.
    write("Taking Coins", mix([tone(1975.5, 0.18, 0.0, decay=0.05, overtone=0.5),
                               tone(2637.0, 0.22, 0.06, decay=0.06, overtone=0.5)], 0.3, 0.75))


if __name__ == "__main__":
    main()
