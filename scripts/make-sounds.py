#!/usr/bin/env python3
"""Makes every sound of the game under assets/sounds/ from plain waveforms, so they can be remade
or tuned here rather than fetched: `scripts/make-sounds.py` rewrites them all. Mono 16-bit WAV,
44.1 kHz (the music 22.05 kHz); the same bytes on every run.

Each clip starts and ends at silence and peaks at PEAK, 3 dB below full scale; how loud each plays
against the others is the scene's volume. A loop (the spray, the laser, the music) is made on a
circle: whatever rings past its end is added to its start, and its noise is filtered round the
circle twice, so its last sample runs on into its first without a seam."""

import math
import pathlib
import struct
import wave

RATE = 44100
MUSIC_RATE = 22050
PEAK = 0.7
FOLDER = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sounds"
TAU = 2.0 * math.pi


class Noise:
    """White noise from a seeded xorshift generator: the same on every machine and Python."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFFFFFFFFFF
        x ^= x >> 7
        x ^= (x << 17) & 0xFFFFFFFFFFFFFFFF
        self.state = x
        return (x >> 11) / float(1 << 52) - 1.0

    def samples(self, count):
        return [self.next() for _ in range(count)]


# Shapes in time ---------------------------------------------------------------------------------

def frames(seconds, rate=RATE):
    return int(round(seconds * rate))


def rise(t, attack):
    """A raised-cosine rise from 0 to 1 over attack seconds."""
    if t >= attack:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * t / attack)


def strike(t, attack, decay):
    """A soft rise, then an exponential fall with time constant decay."""
    return rise(t, attack) * math.exp(-t / decay)


def fade_out(samples, seconds, rate=RATE):
    """Brings the last seconds down to silence along a raised cosine."""
    count = min(len(samples), frames(seconds, rate))
    for i in range(count):
        samples[len(samples) - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / count)
    return samples


def place(into, start, samples, rate=RATE, wrap=False):
    """Adds samples at start seconds; on a loop what runs past the end comes round to the start."""
    offset = frames(start, rate)
    size = len(into)
    for i, value in enumerate(samples):
        at = offset + i
        if wrap:
            into[at % size] += value
        elif at < size:
            into[at] += value
    return into


def normalised(samples, peak=PEAK):
    loudest = max(1e-9, max(abs(v) for v in samples))
    return [v / loudest * peak for v in samples]


# Filters (the usual biquads) ----------------------------------------------------------------------

class Biquad:
    def __init__(self, kind, frequency, q=0.707, rate=RATE):
        self.kind, self.q, self.rate = kind, q, rate
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0
        self.tune(frequency)

    def tune(self, frequency):
        """New coefficients for another frequency; what is ringing in the filter rings on."""
        w = TAU * frequency / self.rate
        alpha = math.sin(w) / (2.0 * self.q)
        cos = math.cos(w)
        if self.kind == "lowpass":
            b = [(1 - cos) / 2, 1 - cos, (1 - cos) / 2]
        elif self.kind == "highpass":
            b = [(1 + cos) / 2, -(1 + cos), (1 + cos) / 2]
        else:  # band pass, 0 dB at its centre
            b = [alpha, 0.0, -alpha]
        a = [1 + alpha, -2 * cos, 1 - alpha]
        self.b = [v / a[0] for v in b]
        self.a = [a[1] / a[0], a[2] / a[0]]

    def step(self, x):
        y = (self.b[0] * x + self.b[1] * self.x1 + self.b[2] * self.x2
             - self.a[0] * self.y1 - self.a[1] * self.y2)
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y

    def run(self, samples):
        return [self.step(x) for x in samples]

    def run_round(self, samples):
        """Filters a loop: once round to settle, then again for the output, so its end meets its
        start as if the loop had always been playing."""
        self.run(samples)
        return self.run(samples)


def shaped(samples, *filters, loop=False):
    for each in filters:
        samples = each.run_round(samples) if loop else each.run(samples)
    return samples


# Instruments --------------------------------------------------------------------------------------

def note(name):
    """'A4' or 'C#5' as a frequency, A4 = 440 Hz."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        steps += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        steps -= 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((steps + 12 * (int(rest) - 4)) / 12.0)


def partials(frequency, seconds, ratios, amplitudes, decays, attack=0.002, rate=RATE):
    """A struck tone: sines at the ratios, each dying away at its own rate."""
    out = []
    for i in range(frames(seconds, rate)):
        t = i / rate
        value = 0.0
        for ratio, amplitude, decay in zip(ratios, amplitudes, decays):
            value += amplitude * math.exp(-t / decay) * math.sin(TAU * frequency * ratio * t)
        out.append(value * rise(t, attack))
    return fade_out(out, 0.02, rate)


def marimba(frequency, seconds, level=1.0, rate=RATE, muted=1.0):
    """A wooden bar struck with a soft mallet; muted below 1 dies away sooner."""
    decays = [0.32 * muted, 0.08 * muted, 0.025 * muted]
    return [level * v for v in partials(frequency, seconds, [1.0, 3.93, 9.2], [1.0, 0.22, 0.05],
                                        decays, 0.0015, rate)]


def bell(frequency, seconds, level=1.0, rate=RATE):
    return [level * v for v in partials(frequency, seconds, [1.0, 2.0, 2.76, 5.4, 8.93],
                                        [1.0, 0.35, 0.3, 0.12, 0.06],
                                        [0.6, 0.35, 0.28, 0.12, 0.06], 0.001, rate)]


def coin(frequency, seconds, level=1.0):
    """A small metal disc: bright, inharmonic, short."""
    return [level * v for v in partials(frequency, seconds, [1.0, 1.51, 2.13, 2.72],
                                        [1.0, 0.55, 0.35, 0.2],
                                        [0.09, 0.06, 0.045, 0.03], 0.0008)]


def electric_piano(frequency, seconds, level=1.0, rate=RATE):
    """Two-operator FM: a bell-like strike that mellows as its modulation dies away."""
    out = []
    for i in range(frames(seconds, rate)):
        t = i / rate
        index = 1.2 * math.exp(-t / 0.18) + 0.25
        value = math.sin(TAU * frequency * t + index * math.sin(TAU * frequency * t))
        value += 0.15 * math.sin(TAU * 2 * frequency * t) * math.exp(-t / 0.3)
        out.append(level * value * strike(t, 0.004, 0.7))
    return fade_out(out, 0.06, rate)


def plucked(frequency, seconds, level=1.0, seed=1, brightness=0.5, rate=RATE):
    """A plucked string (Karplus-Strong): a burst of noise going round a delay line."""
    period = max(2, int(round(rate / frequency)))
    line = shaped(Noise(seed).samples(period), Biquad("lowpass", 800 + 6000 * brightness,
                                                      rate=rate))
    out = []
    for i in range(frames(seconds, rate)):
        value = line[i % period]
        following = line[(i + 1) % period]
        line[i % period] = 0.996 * 0.5 * (value + following)
        out.append(level * value * rise(i / rate, 0.002))
    return fade_out(out, 0.03, rate)


def sine_sweep(start, end, seconds, decay, attack=0.002, rate=RATE):
    """A sine gliding from start to end Hz along an exponential curve, struck."""
    out = []
    phase = 0.0
    for i in range(frames(seconds, rate)):
        t = i / rate
        frequency = end + (start - end) * math.exp(-t / (seconds / 4))
        phase += TAU * frequency / rate
        out.append(math.sin(phase) * strike(t, attack, decay))
    return fade_out(out, 0.01, rate)


def noise_burst(seconds, centre, q, decay, seed, attack=0.001, rate=RATE):
    burst = shaped(Noise(seed).samples(frames(seconds, rate)), Biquad("band", centre, q, rate))
    return fade_out([v * strike(i / rate, attack, decay) for i, v in enumerate(burst)], 0.005,
                    rate)


# The sounds ---------------------------------------------------------------------------------------

def button():
    """A soft wooden tap: a short falling blip over a breath of noise."""
    tone = sine_sweep(1400.0, 620.0, 0.12, 0.022)
    tick = shaped(noise_burst(0.03, 3200.0, 1.2, 0.004, seed=11), Biquad("lowpass", 6000.0))
    return normalised(place(place([0.0] * frames(0.12), 0.0, tone), 0.0,
                                [0.25 * v for v in tick]))


def spray():
    """An aerosol's hiss, breathing a little, as a loop of 1.6 s."""
    length = frames(1.6)
    hiss = shaped(Noise(21).samples(length), Biquad("highpass", 1800.0), Biquad("lowpass", 9000.0),
                  Biquad("lowpass", 12000.0), loop=True)
    air = shaped(Noise(22).samples(length), Biquad("band", 5200.0, 0.9), loop=True)
    out = []
    for i in range(length):
        t = i / RATE
        # Whole cycles of the loop, so the breathing meets itself at the seam.
        breath = 1.0 + 0.12 * math.sin(TAU * t * 5 / 1.6) + 0.06 * math.sin(TAU * t * 13 / 1.6)
        out.append((hiss[i] + 0.6 * air[i]) * breath)
    return normalised(out)


def laser():
    """A humming beam with a fizz of sparks, as a loop of 1 s: every pitch is a whole number of
    cycles a second, so the loop meets itself."""
    length = frames(1.0)
    sparks = [0.0] * length
    crackle = Noise(31)
    for k in range(40):
        at = (crackle.next() + 1.0) / 2.0
        place(sparks, at, noise_burst(0.012, 4500.0, 1.5, 0.0025, seed=100 + k,
                                      attack=0.0004), wrap=True)
    fizz = shaped(Noise(32).samples(length), Biquad("band", 2600.0, 2.0), loop=True)
    out = []
    for i in range(length):
        t = i / RATE
        hum = sum(math.sin(TAU * 110 * k * t) / k for k in range(1, 9)) * 0.35
        wobble = math.sin(TAU * 880 * t + 2.5 * math.sin(TAU * 6 * t)) * 0.18
        pulse = 0.75 + 0.25 * math.sin(TAU * 30 * t)
        out.append(hum * 0.8 + wobble + fizz[i] * 0.5 * pulse + sparks[i] * 0.5)
    return normalised(shaped(out, Biquad("lowpass", 7000.0), loop=True))


def peel():
    """A film pulled off: a ripping crackle that rises in pitch, then lets go."""
    seconds = 0.42
    source = Noise(41)
    grains = Noise(42)
    band = Biquad("band", 900.0, 1.6)
    out = []
    grain = held = 0.0
    for i in range(frames(seconds)):
        t = i / RATE
        progress = t / seconds
        if i % 64 == 0:
            band.tune(900.0 + 3400.0 * min(1.0, progress / 0.8))
        # The film lets go in little jerks, a few hundred a second.
        if i % 110 == 0:
            held = 0.25 + 0.75 * abs(grains.next()) ** 2
        grain += (held - grain) * 0.08
        if progress < 0.7:
            loudness = rise(t, 0.03)
        else:
            loudness = math.exp(-(t - 0.7 * seconds) / 0.03)
        out.append(band.step(source.next()) * grain * loudness)
    out = shaped(out, Biquad("lowpass", 7000.0))
    pop = sine_sweep(700.0, 300.0, 0.08, 0.018)
    return normalised(fade_out(place(out, 0.27, [0.5 * v for v in pop]), 0.02))


def coins():
    """Coins dropping into the balance: three quick clinks, each a little higher."""
    out = [0.0] * frames(0.5)
    for start, frequency, level in ((0.0, 2350.0, 1.0), (0.07, 2640.0, 0.8),
                                    (0.15, 2960.0, 0.7)):
        place(out, start, coin(frequency, 0.32, level))
    return normalised(fade_out(out, 0.02))


def sale():
    """The car is sold: a bright 'ka-ching', a strike of metal and two bells ringing out."""
    out = [0.0] * frames(0.8)
    place(out, 0.0, noise_burst(0.06, 3000.0, 0.8, 0.012, seed=51))
    place(out, 0.05, bell(note("E6"), 0.75, 0.8))
    place(out, 0.05, bell(note("G6"), 0.75, 0.6))
    place(out, 0.11, bell(note("C7"), 0.69, 0.7))
    return normalised(fade_out(out, 0.05))


def purchase():
    """Something bought: a soft rising pair on the marimba with a bell above."""
    out = [0.0] * frames(0.55)
    place(out, 0.0, marimba(note("A5"), 0.5))
    place(out, 0.08, marimba(note("E6"), 0.47))
    place(out, 0.08, bell(note("E7"), 0.47, 0.25))
    return normalised(fade_out(out, 0.04))


def unlock():
    """A garage opens: a harp sweeping up the chord, with sparkle on top."""
    out = [0.0] * frames(0.95)
    for k, name in enumerate(("C5", "E5", "G5", "C6", "E6", "G6")):
        place(out, 0.05 * k, plucked(note(name), 0.95 - 0.05 * k, 0.8, seed=60 + k,
                                     brightness=0.6))
    place(out, 0.3, bell(note("C7"), 0.65, 0.35))
    place(out, 0.36, bell(note("G7"), 0.59, 0.2))
    return normalised(fade_out(out, 0.08))


def level_complete():
    """A level is done: a quick run up to a ringing major chord."""
    out = [0.0] * frames(0.98)
    for k, name in enumerate(("C5", "E5", "G5")):
        place(out, 0.09 * k, marimba(note(name), 0.3, 0.8))
    for name, level in (("C5", 0.6), ("E5", 0.5), ("G5", 0.5), ("C6", 0.6)):
        place(out, 0.27, electric_piano(note(name), 0.71, level))
    place(out, 0.27, bell(note("C7"), 0.71, 0.3))
    return normalised(fade_out(out, 0.12))


def denied():
    """Not enough coins: two soft, low knocks going down."""
    out = [0.0] * frames(0.36)
    place(out, 0.0, marimba(note("E4"), 0.2, 1.0, muted=0.25))
    place(out, 0.12, marimba(note("C4"), 0.24, 1.0, muted=0.3))
    return normalised(fade_out(out, 0.03))


def right_chest():
    """The chest held the colour: a bright rising arpeggio, C6 E6 G6."""
    out = [0.0] * frames(0.6)
    for start, name in ((0.0, "C6"), (0.07, "E6"), (0.14, "G6")):
        place(out, start, bell(note(name), 0.6 - start, 0.8))
    return normalised(fade_out(out, 0.05))


def wrong_chest():
    """It did not: a short low buzz that falls."""
    out = []
    phase = 0.0
    seconds = 0.34
    for i in range(frames(seconds)):
        t = i / RATE
        frequency = 220.0 + (140.0 - 220.0) * t / seconds
        phase += TAU * frequency / RATE
        value = sum(math.sin(k * phase) / k for k in (1, 3, 5, 7))
        out.append(value * strike(t, 0.006, 0.2))
    return normalised(fade_out(out, 0.04))


def taking_coins():
    """The treasure's coins: two quick high pings."""
    out = [0.0] * frames(0.34)
    place(out, 0.0, coin(1975.5, 0.3, 1.0))
    place(out, 0.06, coin(2637.0, 0.28, 0.9))
    return normalised(fade_out(out, 0.02))


# The music: eight bars at 100 beats a minute, I-V-vi-IV twice, the last bar leading back round.
BEAT = 0.6
CHORDS = [("C", ["E4", "G4", "C5"]), ("G", ["D4", "G4", "B4"]), ("A", ["E4", "A4", "C5"]),
          ("F", ["F4", "A4", "C5"]), ("C", ["E4", "G4", "C5"]), ("G", ["D4", "G4", "B4"]),
          ("F", ["F4", "A4", "C5"]), ("G", ["D4", "G4", "B4"])]
BASS = {"C": ("C3", "G2"), "G": ("G2", "D3"), "A": ("A2", "E3"), "F": ("F2", "C3")}
MELODY = [
    [("E5", 0, .5), ("G5", .5, .5), ("C6", 1, 1), ("G5", 2, .5), ("E5", 2.5, .5), ("G5", 3, 1)],
    [("D5", 0, .5), ("G5", .5, .5), ("B5", 1, 1.5), ("A5", 2.5, .5), ("G5", 3, 1)],
    [("C6", 0, .5), ("A5", .5, .5), ("E5", 1, 1), ("A5", 2, .5), ("C6", 2.5, .5), ("E6", 3, 1)],
    [("D6", 0, 1), ("C6", 1, .5), ("A5", 1.5, .5), ("F5", 2, 2)],
    [("E5", 0, .5), ("G5", .5, .5), ("C6", 1, 1), ("G5", 2, .5), ("E5", 2.5, .5), ("G5", 3, 1)],
    [("B5", 0, .5), ("A5", .5, .5), ("G5", 1, 1), ("D5", 2, .5), ("G5", 2.5, .5), ("B5", 3, 1)],
    [("C6", 0, 1), ("A5", 1, .5), ("F5", 1.5, .5), ("A5", 2, 1), ("C6", 3, 1)],
    [("D6", 0, .75), ("B5", .75, .75), ("G5", 1.5, .5), ("D5", 2, 2)],
]


def music():
    rate = MUSIC_RATE
    bars = len(CHORDS)
    out = [0.0] * frames(bars * 4 * BEAT, rate)
    for bar, (root, voicing) in enumerate(CHORDS):
        start = bar * 4 * BEAT
        # Chords on the beat, pushed on the and of two.
        for beat, length, level in ((0, 1.4, 0.16), (1.5, 0.9, 0.11), (3, 0.9, 0.12)):
            for name in voicing:
                place(out, start + beat * BEAT, electric_piano(note(name), length * BEAT + 0.4,
                                                               level, rate), rate, wrap=True)
        low, fifth = BASS[root]
        for beat, name, length in ((0, low, 1.4), (1.5, low, 0.45), (2, fifth, 1.4),
                                   (3.5, low, 0.45)):
            place(out, start + beat * BEAT,
                  plucked(note(name), length * BEAT + 0.15, 0.55, seed=bar * 8 + int(beat * 2),
                          brightness=0.25, rate=rate), rate, wrap=True)
        for name, beat, length in MELODY[bar]:
            place(out, start + beat * BEAT, marimba(note(name), length * BEAT + 0.5, 0.3, rate),
                  rate, wrap=True)
        for eighth in range(8):
            level = 0.025 if eighth % 2 else 0.015
            place(out, start + eighth * BEAT / 2,
                  noise_burst(0.08, 7000.0, 0.7, 0.018, seed=bar * 16 + eighth, attack=0.003,
                              rate=rate), rate, wrap=True)
            if eighth % 4 == 0:
                place(out, start + eighth * BEAT / 2,
                      [0.4 * v for v in sine_sweep(140.0, 55.0, 0.22, 0.07, rate=rate)], rate,
                      wrap=True)
            if eighth % 4 == 2:
                place(out, start + eighth * BEAT / 2,
                      [0.06 * v for v in noise_burst(0.12, 1600.0, 1.0, 0.03,
                                                            seed=900 + bar * 4 + eighth,
                                                            rate=rate)], rate, wrap=True)
    return normalised(out), rate


def write(name, samples, rate=RATE):
    FOLDER.mkdir(parents=True, exist_ok=True)
    pcm = b"".join(struct.pack("<h", round(max(-1.0, min(1.0, v)) * 32767)) for v in samples)
    with wave.open(str(FOLDER / (name + ".wav")), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm)


def main():
    write("Button", button())
    write("Spray", spray())
    write("Laser", laser())
    write("Peel", peel())
    write("Coins", coins())
    write("Sale", sale())
    write("Purchase", purchase())
    write("Unlock", unlock())
    write("Level Complete", level_complete())
    write("Denied", denied())
    write("Right Chest", right_chest())
    write("Wrong Chest", wrong_chest())
    write("Taking Coins", taking_coins())
    samples, rate = music()
    write("Music", samples, rate)


if __name__ == "__main__":
    main()
