"""The three effects: laser (plays up to 20 times a second), blast and cash pickup."""
import math

import numpy as np

from music import SR, _onepole, write_wav


def _fade(x, ms_in=2.0, ms_out=8.0):
    a, b = int(ms_in * SR / 1000), int(ms_out * SR / 1000)
    x[:a] *= np.linspace(0, 1, a)
    x[-b:] *= np.linspace(1, 0, b)
    return x


def laser():
    """~95 ms falling pulse sweep, low-passed so that 20 a second stay pleasant."""
    n = int(0.095 * SR)
    t = np.arange(n) / SR
    f = 1500 * np.exp(-t * 16) + 260
    ph = np.cumsum(f) / SR
    x = np.where(ph % 1.0 < 0.35, 1.0, -1.0) * 0.6 + np.sin(2 * math.pi * ph) * 0.4
    x = _onepole(_onepole(x, math.exp(-2 * math.pi * 3200 / SR)), math.exp(-2 * math.pi * 5000 / SR))
    x *= np.exp(-t * 30)
    return _fade(x) * 0.45


def blast(rng):
    """Half a second of noise with a falling low-pass and a low thump underneath."""
    n = int(0.55 * SR)
    t = np.arange(n) / SR
    noise = rng.standard_normal(n)
    # three bands, the bright one dying first
    lo = _onepole(_onepole(noise, math.exp(-2 * math.pi * 400 / SR)), math.exp(-2 * math.pi * 400 / SR))
    mid = _onepole(noise, math.exp(-2 * math.pi * 1800 / SR))
    x = lo * 4.0 * np.exp(-t * 5) + mid * 0.8 * np.exp(-t * 12)
    thump = np.sin(2 * math.pi * np.cumsum(40 + 80 * np.exp(-t * 20)) / SR) * np.exp(-t * 9)
    x = x + thump * 0.8
    x = np.tanh(x * 1.2)
    x *= np.clip(t / 0.004, 0, 1)
    return _fade(x / np.max(np.abs(x)), 1.0, 40.0) * 0.8


def coin():
    """~150 ms bright two-tone: B5 then E6."""
    parts = []
    for f, dur in ((987.77, 0.05), (1318.5, 0.10)):
        n = int(dur * SR)
        t = np.arange(n) / SR
        x = np.where((t * f) % 1.0 < 0.5, 1.0, -1.0) * 0.5 + np.sin(2 * math.pi * f * t) * 0.5
        parts.append(x * np.exp(-t * (8 if dur > 0.06 else 2)))
    x = np.concatenate(parts)
    x = _onepole(x, math.exp(-2 * math.pi * 7000 / SR))
    return _fade(x, 1.0, 20.0) * 0.5


def build(outdir):
    rng = np.random.default_rng(3000)
    for name, x in (("laser.wav", laser()), ("blast.wav", blast(rng)), ("cashsound.wav", coin())):
        write_wav(f"{outdir}/{name}", np.stack([x, x], axis=1))
    return ["laser.wav", "blast.wav", "cashsound.wav"]
