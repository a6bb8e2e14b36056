#!/usr/bin/env python3
"""Synthesise Crumb's menu and celebration sounds.

Writes 16-bit PCM mono WAV files at 22050 Hz into content/sounds/.
Everything is made from sine/triangle waves and filtered noise; nothing is
sampled. The output is deterministic (fixed random seed).

    python3 tools/art/make_sounds.py [output_dir]
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
PEAK = 0.89  # normalise to this fraction of full scale
TAU = 2.0 * math.pi

rng = random.Random(20240611)


# ---------------------------------------------------------------- helpers

def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def note_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def tri(phase):
    """Triangle wave for a phase measured in cycles."""
    x = phase % 1.0
    return 4.0 * x - 1.0 if x < 0.5 else 3.0 - 4.0 * x


def mix_into(buf, sound, start, gain=1.0, wrap=False):
    """Add `sound` into `buf` at sample index `start`.

    With wrap=True samples that run past the end continue at the start,
    which makes a loop seamless.
    """
    n = len(buf)
    for i, s in enumerate(sound):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        buf[j] += s * gain


def adsr(n, attack, decay, sustain, release):
    """Envelope of n samples; times in seconds, sustain as level."""
    a = max(1, int(attack * RATE))
    d = max(1, int(decay * RATE))
    r = max(1, int(release * RATE))
    env = []
    for i in range(n):
        if i < a:
            e = i / a
        elif i < a + d:
            e = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            e = sustain
        if i >= n - r:
            e *= max(0.0, (n - i) / r)
        env.append(e)
    return env


def tone(freq, seconds, wave_fn="sine", attack=0.005, decay=0.1, sustain=0.6,
         release=0.05, vibrato=0.0, vib_rate=5.5):
    n = int(seconds * RATE)
    env = adsr(n, attack, decay, sustain, release)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + vibrato * math.sin(TAU * vib_rate * t))
        phase += f / RATE
        if wave_fn == "sine":
            s = math.sin(TAU * phase)
        elif wave_fn == "tri":
            s = tri(phase)
        else:  # soft: sine with a little second and third harmonic
            s = (math.sin(TAU * phase) + 0.25 * math.sin(2 * TAU * phase)
                 + 0.08 * math.sin(3 * TAU * phase))
        out.append(s * env[i])
    return out


def bell(freq, seconds, decay_rate=6.0):
    """A glassy chime: inharmonic partials with exponential decay."""
    n = int(seconds * RATE)
    partials = [(1.0, 1.0, 1.0), (2.0, 0.35, 1.6), (2.76, 0.22, 2.2),
                (5.4, 0.08, 3.5)]
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for ratio, amp, dk in partials:
            s += amp * math.sin(TAU * freq * ratio * t) * math.exp(-decay_rate * dk * t)
        attack = min(1.0, t / 0.003)
        out.append(s * attack)
    return out


def sweep(f0, f1, seconds, curve="exp", wave_fn="sine"):
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        x = i / max(1, n - 1)
        if curve == "exp":
            f = f0 * (f1 / f0) ** x
        else:
            f = f0 + (f1 - f0) * x
        phase += f / RATE
        out.append(math.sin(TAU * phase) if wave_fn == "sine" else tri(phase))
    return out


def noise(seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def lowpass(sig, cutoff):
    """One-pole low-pass filter."""
    k = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = []
    for s in sig:
        y += k * (s - y)
        out.append(y)
    return out


def multiply(sig, env):
    return [s * e for s, e in zip(sig, env)]


def exp_env(n, rate, attack=0.002):
    a = max(1, int(attack * RATE))
    return [min(1.0, i / a) * math.exp(-rate * i / RATE) for i in range(n)]


def fade(sig, fade_in=0.004, fade_out=0.01):
    n = len(sig)
    fi = max(1, int(fade_in * RATE))
    fo = max(1, int(fade_out * RATE))
    out = list(sig)
    for i in range(min(fi, n)):
        out[i] *= i / fi
    for i in range(min(fo, n)):
        out[n - 1 - i] *= i / fo
    return out


def normalise(sig, peak=PEAK):
    m = max((abs(s) for s in sig), default=0.0)
    if m <= 0.0:
        return sig
    g = peak / m
    return [s * g for s in sig]


def write_wav(path, sig, peak=PEAK):
    sig = normalise(sig, peak)
    frames = bytearray()
    for s in sig:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        frames += struct.pack("<h", v)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))


def loop_crossfade(sig, n, extra):
    """The first n samples of sig with the extra samples after them faded into
    the head, so a looping sound runs on across its loop point without a click."""
    body, tail = sig[:n], sig[n:n + extra]
    for i in range(extra):
        w = i / extra
        body[i] = body[i] * w + tail[i] * (1.0 - w)
    return body


def write_sounds(folder, table, say=True):
    """Write every sound of a {file name: (maker, peak)} table into folder."""
    os.makedirs(folder, exist_ok=True)
    for name, (fn, peak) in table.items():
        path = os.path.join(folder, name)
        write_wav(path, fn(), peak)
        if say:
            print(f"wrote {os.path.normpath(path)} ({os.path.getsize(path)} bytes)")


# ---------------------------------------------------------------- sounds

def make_click():
    """Soft pop: a sine whose pitch drops quickly."""
    n = int(0.09 * RATE)
    s = sweep(620.0, 180.0, 0.09)
    s = multiply(s, exp_env(n, 45.0, attack=0.0015))
    puff = lowpass(noise(0.09), 1800.0)
    puff = multiply(puff, exp_env(n, 120.0, attack=0.001))
    return fade([a + 0.35 * b for a, b in zip(s, puff)], 0.001, 0.01)


def make_click4():
    """Bright, short button tick."""
    n = int(0.05 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        s = (math.sin(TAU * 2400 * t) + 0.5 * math.sin(TAU * 3650 * t)
             + 0.3 * math.sin(TAU * 1200 * t))
        out.append(s * math.exp(-90.0 * t))
    tick = multiply(noise(0.05), exp_env(n, 400.0, attack=0.0005))
    return fade([a + 0.4 * b for a, b in zip(out, tick)], 0.0008, 0.008)


def make_click5():
    """Bubbly blip: a quick rising sine with a wobble."""
    seconds = 0.13
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        x = i / n
        f = 380.0 * (1400.0 / 380.0) ** x * (1.0 + 0.06 * math.sin(TAU * 38 * x))
        phase += f / RATE
        env = math.sin(math.pi * min(1.0, x * 1.1)) ** 0.7 * (1.0 - 0.4 * x)
        out.append(math.sin(TAU * phase) * env)
    return fade(out, 0.002, 0.01)


def make_particle():
    """Sparkly chime arpeggio, about one second."""
    total = silence(1.05)
    notes = [84, 88, 91, 96, 100]  # C6 E6 G6 C7 E7
    for k, m in enumerate(notes):
        b = bell(note_freq(m), 1.05 - k * 0.1, decay_rate=3.2)
        mix_into(total, b, int(k * 0.1 * RATE), gain=0.8 if k < 4 else 0.6)
    shimmer = lowpass(noise(1.05), 6000.0)
    shimmer = [s - l for s, l in zip(shimmer, lowpass(shimmer, 2500.0))]
    env = [math.exp(-3.0 * i / RATE) for i in range(len(shimmer))]
    mix_into(total, multiply(shimmer, env), 0, gain=0.25)
    return fade(total, 0.002, 0.08)


def make_particle2():
    """Magic glissando: a fast run up a pentatonic scale with a shimmer tail."""
    seconds = 1.2
    total = silence(seconds)
    scale = [0, 2, 4, 7, 9]
    steps = 16
    for k in range(steps):
        octave, deg = divmod(k, len(scale))
        m = 72 + 12 * octave + scale[deg]
        start = int(k * 0.045 * RATE)
        b = bell(note_freq(m), seconds - k * 0.045, decay_rate=4.5)
        mix_into(total, b, start, gain=0.45 + 0.02 * k)
    # a soft rising sine underneath
    glide = sweep(500.0, 2000.0, 0.75)
    env = adsr(len(glide), 0.05, 0.3, 0.6, 0.35)
    mix_into(total, multiply(glide, env), 0, gain=0.25)
    return fade(total, 0.002, 0.15)


def make_dragging():
    """Soft swish that loops: band-limited noise swelling and settling.

    The envelope is periodic over the whole sound, so the loop point is at
    a quiet spot and the noise is cross-faded across it.
    """
    seconds = 0.6
    n = int(seconds * RATE)
    extra = int(0.1 * RATE)
    raw = [rng.uniform(-1.0, 1.0) for _ in range(n + extra)]
    low = lowpass(raw, 2600.0)
    band = [a - b for a, b in zip(low, lowpass(low, 500.0))]
    band = lowpass(band, 3000.0)
    # cross-fade the tail into the head so the noise itself is continuous
    body = loop_crossfade(band, n, extra)
    out = []
    for i in range(n):
        x = i / n
        env = 0.25 + 0.75 * math.sin(math.pi * x) ** 2
        out.append(body[i] * env)
    return out


def make_button_press():
    """A rounded button click for the pop-up: low thock plus a small tick."""
    seconds = 0.12
    n = int(seconds * RATE)
    thock = sweep(330.0, 140.0, seconds)
    thock = multiply(thock, exp_env(n, 38.0, attack=0.001))
    click = [math.sin(TAU * 1800 * i / RATE) for i in range(n)]
    click = multiply(click, exp_env(n, 160.0, attack=0.0005))
    return fade([a + 0.45 * b for a, b in zip(thock, click)], 0.001, 0.015)


def make_cheer():
    """A short 'yay': rising bright tones ending on a happy chord."""
    seconds = 1.3
    total = silence(seconds)
    run = [67, 72, 76, 79]  # G4 C5 E5 G5
    for k, m in enumerate(run):
        t = tone(note_freq(m), 0.2, "soft", attack=0.01, decay=0.06,
                 sustain=0.7, release=0.06, vibrato=0.004)
        mix_into(total, t, int(k * 0.09 * RATE), gain=0.6)
    # the final "yay!": a sliding-up chord with vibrato
    start = int(0.36 * RATE)
    chord = [72, 76, 79, 84]
    length = seconds - 0.36
    for m in chord:
        n = int(length * RATE)
        env = adsr(n, 0.03, 0.2, 0.65, 0.45)
        out = []
        phase = 0.0
        base = note_freq(m)
        for i in range(n):
            t = i / RATE
            bend = 2.0 ** ((-1.0 + min(1.0, t / 0.12)) / 12.0)  # scoop up a semitone
            f = base * bend * (1.0 + 0.008 * math.sin(TAU * 6.0 * t))
            phase += f / RATE
            s = (math.sin(TAU * phase) + 0.3 * math.sin(2 * TAU * phase)
                 + 0.12 * tri(3 * phase))
            out.append(s * env[i])
        mix_into(total, out, start, gain=0.35)
    sparkle = bell(note_freq(96), 0.8, decay_rate=3.0)
    mix_into(total, sparkle, int(0.42 * RATE), gain=0.25)
    return fade(total, 0.003, 0.1)


def make_menu_music():
    """A gentle, cheerful loop: 8 bars of 4/4 at 150 bpm (12.8 s).

    Note tails that run past the end are wrapped to the start, so the file
    loops without a seam.
    """
    bpm = 150.0
    beat = 60.0 / bpm
    bars = 8
    total = silence(bars * 4 * beat)
    n_total = len(total)

    def at(b):
        return int(round(b * beat * RATE))

    # chords: I  vi  IV  V  I  IV  ii  V   (C major), as bass root + triad
    chords = [
        (48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [55, 59, 62]),
        (48, [60, 64, 67]), (41, [57, 60, 65]), (38, [57, 62, 65]), (43, [55, 59, 62]),
    ]
    # melody: (beat offset within the loop, midi, length in beats)
    melody = [
        (0, 76, 1), (1, 79, 1), (2, 76, 0.5), (2.5, 74, 0.5), (3, 72, 1),
        (4, 72, 1), (5, 76, 1), (6, 74, 2),
        (8, 77, 1), (9, 76, 0.5), (9.5, 74, 0.5), (10, 72, 1), (11, 69, 1),
        (12, 71, 1), (13, 74, 1), (14, 79, 2),
        (16, 76, 1), (17, 79, 1), (18, 81, 0.5), (18.5, 79, 0.5), (19, 76, 1),
        (20, 77, 1), (21, 76, 0.5), (21.5, 74, 0.5), (22, 72, 2),
        (24, 74, 1), (25, 77, 1), (26, 76, 0.5), (26.5, 74, 0.5), (27, 72, 1),
        (28, 71, 1), (29, 74, 1), (30, 67, 1), (31, 71, 1),
    ]
    for start, m, length in melody:
        t = tone(note_freq(m), length * beat + 0.25, "soft", attack=0.012,
                 decay=0.15, sustain=0.55, release=0.22, vibrato=0.003)
        mix_into(total, t, at(start), gain=0.32, wrap=True)
        # a quiet octave-up bell doubling gives it a music-box sparkle
        b = bell(note_freq(m + 12), 0.5, decay_rate=5.0)
        mix_into(total, b, at(start), gain=0.06, wrap=True)

    for bar, (root, triad) in enumerate(chords):
        base = bar * 4
        # bass: root on 1, fifth on 3
        for off, m in ((0, root), (2, root + 7)):
            t = tone(note_freq(m), 1.8 * beat, "tri", attack=0.01, decay=0.2,
                     sustain=0.5, release=0.2)
            mix_into(total, t, at(base + off), gain=0.30, wrap=True)
        # soft off-beat chord plucks on 2 and 4
        for off in (1, 3):
            for m in triad:
                t = tone(note_freq(m), 0.5 * beat + 0.1, "sine", attack=0.006,
                         decay=0.12, sustain=0.3, release=0.1)
                mix_into(total, t, at(base + off), gain=0.07, wrap=True)

    # a light shaker on every eighth note
    shaker_len = int(0.05 * RATE)
    for k in range(bars * 8):
        hit = noise(0.05)
        hit = [a - b for a, b in zip(hit, lowpass(hit, 4000.0))]
        hit = multiply(hit, exp_env(shaker_len, 90.0, attack=0.002))
        mix_into(total, hit, at(k * 0.5), gain=0.05 if k % 2 else 0.03, wrap=True)

    assert len(total) == n_total
    return total


def make_soft_boop():
    """The gentle answer to a tap on something that is resting: a low, round
    sine that falls a little, quiet beside the clicks."""
    seconds = 0.16
    n = int(seconds * RATE)
    s = sweep(330.0, 250.0, seconds)
    s = multiply(s, exp_env(n, 22.0, attack=0.006))
    return fade(s, 0.004, 0.03)


# name -> (maker, peak level); background sounds are kept quieter
SOUNDS = {
    "click.wav": (make_click, PEAK),
    "click4.wav": (make_click4, 0.8),
    "click5.wav": (make_click5, 0.8),
    "particle.wav": (make_particle, 0.8),
    "particle2.wav": (make_particle2, 0.8),
    "dragging.wav": (make_dragging, 0.5),
    "button_press.wav": (make_button_press, PEAK),
    "cheer.wav": (make_cheer, PEAK),
    "menu_music.wav": (make_menu_music, 0.7),
    "soft_boop.wav": (make_soft_boop, 0.45),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "content", "sounds")
    out_dir = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(out_dir, exist_ok=True)
    for name, (fn, peak) in SOUNDS.items():
        path = os.path.join(out_dir, name)
        write_wav(path, fn(), peak)
        print("wrote", os.path.normpath(path), os.path.getsize(path), "bytes")


if __name__ == "__main__":
    main()
