"""The synthesiser every sound generator shares: tones, bells, sweeps, filtered
noise, envelopes, mixing, loop cross-fades and the WAV writer.

Sounds are 16-bit PCM mono WAV files at 22050 Hz, made from sine/triangle waves
and filtered noise; nothing is sampled. The output is deterministic (fixed
random seed).
"""
import math
import os
import random
import struct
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
