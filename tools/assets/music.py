"""16 loopable chiptune tracks, synthesised with numpy and encoded with oggenc.

Every note and echo tail that runs past the end of a tune wraps round
to its start, so the loop point is seamless. Each tune has its own key, tempo,
progression, instruments and drum pattern; the ten level tunes rise in tempo,
density and drive through the game.
"""
import math
import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "phrygian": [0, 1, 3, 5, 7, 8, 10],
    "mixolydian": [0, 2, 4, 5, 7, 9, 10],
    "harmonic": [0, 2, 3, 5, 7, 8, 11],
}

DRUMS = {
    # 16 steps a bar: kick, snare, closed hat, open hat
    "none": ("", "", "", ""),
    "soft": ("x.......x.......", "....x.......x...", "", ""),
    "march": ("x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", ""),
    "rock": ("x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "..............x."),
    "drive": ("x...x...x...x...", "....x.......x...", "xxxxxxxxxxxxxxxx", "..x...x...x...x."),
    "break": ("x.....x...x.....", "....x..x.x..x...", "x.xxx.xxx.xxx.xx", ""),
    "gallop": ("x..x..x.x..x..x.", "....x.......x..x", "x.x.x.x.x.x.x.x.", "......x.......x."),
    "blast": ("x.x.x.x.x.x.x.x.", "....x..x....x.xx", "xxxxxxxxxxxxxxxx", "x...x...x...x..."),
}

# title, file, root (midi), scale, bpm, progression (scale degrees, one chord a bar),
# bass style, arp style, lead style, drums (section A, B), timbre, drive 0..1, target seconds
TUNES = [
    ("First Light Over Orbalune", "bgm1", 52, "minor", 118, [0, 5, 2, 6], "pulse8", "up", "motif",
     ("soft", "rock"), 0.25, 0.20, 44),
    ("Violet Drift", "bgm2", 50, "dorian", 124, [0, 3, 0, 6, 0, 3, 4, 6], "walk", "updown", "motif",
     ("soft", "march"), 0.30, 0.28, 46),
    ("Emerald Reach", "bgm3", 55, "minor", 130, [0, 6, 5, 6], "gallop", "up", "motif",
     ("march", "rock"), 0.35, 0.35, 44),
    ("Crystal Engine", "bgm4", 57, "phrygian", 134, [0, 1, 0, 6], "pulse8", "down", "stab",
     ("rock", "drive"), 0.40, 0.42, 43),
    ("Red Giant Run", "bgm5", 48, "harmonic", 140, [0, 5, 3, 4], "gallop", "updown", "motif",
     ("rock", "gallop"), 0.45, 0.50, 41),
    ("Bone Moon", "bgm6", 53, "minor", 144, [0, 0, 5, 4, 0, 0, 3, 4], "pulse16", "up", "stab",
     ("drive", "gallop"), 0.50, 0.55, 40),
    ("Amber Belt", "bgm7", 56, "mixolydian", 148, [0, 6, 3, 0], "walk", "updown", "motif",
     ("break", "drive"), 0.55, 0.62, 39),
    ("Wall of Iron", "bgm8", 51, "phrygian", 154, [0, 1, 6, 1], "pulse16", "down", "stab",
     ("drive", "blast"), 0.60, 0.70, 37),
    ("Into the Abyss", "bgm9", 49, "harmonic", 160, [0, 5, 1, 4], "gallop", "up", "motif",
     ("gallop", "blast"), 0.70, 0.80, 36),
    ("Dragonfall", "bgm10", 50, "harmonic", 168, [0, 5, 3, 4, 0, 5, 1, 4], "pulse16", "updown", "motif",
     ("blast", "blast"), 0.80, 0.92, 46),
    ("Hall of Pilots", "highscoresound", 55, "major", 112, [0, 4, 5, 3], "walk", "up", "motif",
     ("soft", "march"), 0.20, 0.15, 43),
    ("Orbit Lullaby", "menuesound", 53, "major", 92, [0, 5, 3, 4], "slow", "updown", "motif",
     ("none", "soft"), 0.10, 0.05, 42),
    ("Cold Vacuum", "gameoversound", 45, "minor", 66, [0, 5, 3, 4], "slow", "none", "slow",
     ("none", "none"), 0.05, 0.0, 44),
    ("Starlog", "infosound", 57, "dorian", 84, [0, 3, 6, 3], "slow", "up", "slow",
     ("none", "soft"), 0.10, 0.05, 46),
    ("Home Again", "gewonnensound", 48, "major", 120, [0, 3, 4, 0, 5, 3, 4, 4], "walk", "up", "fanfare",
     ("march", "rock"), 0.30, 0.20, 48),
    ("Sign Your Name", "eingabesound", 60, "major", 132, [0, 5, 3, 4], "pulse8", "updown", "motif",
     ("soft", "march"), 0.25, 0.15, 36),
]


def freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


# ---------------------------------------------------------------- oscillators

def osc(kind, f, n, duty=0.5, vib=0.0, vib_rate=5.5, phase0=0.0):
    t = np.arange(n) / SR
    fm = f * (1 + vib * np.sin(2 * math.pi * vib_rate * t)) if vib else f
    ph = (np.cumsum(np.full(n, 1.0) * fm) / SR + phase0) % 1.0 if vib else (t * f + phase0) % 1.0
    if kind == "square":
        return np.where(ph < duty, 1.0, -1.0)
    if kind == "saw":
        return 2 * ph - 1
    if kind == "tri":
        return 1 - 4 * np.abs(ph - 0.5)
    if kind == "sine":
        return np.sin(2 * math.pi * ph)
    raise ValueError(kind)


def lowpass(x, cutoff):
    """One-pole low-pass, run twice (12 dB/oct); cheap and smooth for chip waves."""
    a = math.exp(-2 * math.pi * cutoff / SR)
    y = x
    for _ in range(2):
        y = _onepole(y, a)
    return y


def _onepole(x, a):
    # y[n] = (1-a) x[n] + a y[n-1], solved block-wise with a geometric kernel
    n = len(x)
    k = int(min(n, max(64, 6.0 / max(1e-6, (1 - a)))))
    kern = (1 - a) * a ** np.arange(k)
    return np.convolve(x, kern)[:n]


def env(n, a=0.005, d=0.08, s=0.6, r=0.05):
    e = np.full(n, s)
    na, nd, nr = int(a * SR), int(d * SR), int(r * SR)
    na = min(na, n)
    e[:na] = np.linspace(0, 1, na, endpoint=False) if na else e[:na]
    d_end = min(n, na + nd)
    if d_end > na:
        e[na:d_end] = np.linspace(1, s, d_end - na)
    if nr and n > nr:
        e[-nr:] *= np.linspace(1, 0, nr)
    return e


# ---------------------------------------------------------------- drums

def kick(rng):
    n = int(0.28 * SR)
    t = np.arange(n) / SR
    f = 45 + 110 * np.exp(-t * 28)
    ph = np.cumsum(f) / SR
    return np.sin(2 * math.pi * ph) * np.exp(-t * 11) * 1.0


def snare(rng):
    n = int(0.18 * SR)
    t = np.arange(n) / SR
    noise = rng.standard_normal(n)
    noise = noise - _onepole(noise, math.exp(-2 * math.pi * 900 / SR))
    tone = np.sin(2 * math.pi * 190 * t) * np.exp(-t * 30)
    return (noise * 0.55 * np.exp(-t * 22) + tone * 0.5) * 0.8


def hat(rng, open_=False):
    n = int((0.16 if open_ else 0.045) * SR)
    t = np.arange(n) / SR
    noise = rng.standard_normal(n)
    noise = noise - _onepole(noise, math.exp(-2 * math.pi * 6000 / SR))
    return noise * np.exp(-t * (18 if open_ else 90)) * 0.25


# ---------------------------------------------------------------- song writing

class Song:
    def __init__(self, tune, seed):
        (self.title, self.name, self.root, scale, self.bpm, self.prog, self.bass_style,
         self.arp_style, self.lead_style, self.drums, self.drive, self.energy, target) = tune
        self.scale = SCALES[scale]
        self.seed = seed
        self.rng = np.random.default_rng(seed)
        self.step = 60.0 / self.bpm / 4  # one 16th
        bar_s = self.step * 16
        plen = len(self.prog)
        reps = max(2, int(round(target / (bar_s * plen) / 2)) * 2)
        self.bars = reps * plen
        self.n = int(round(self.bars * 16 * self.step * SR))
        self.L = np.zeros(self.n)
        self.R = np.zeros(self.n)
        self.mot_a = self.motif()
        self.mot_b = self.motif()

    def deg(self, d, octave=0):
        """Scale degree d; octave 0 puts the key's root in the middle register (C4..B4)."""
        base = self.root - 12 * ((self.root - 60) // 12)
        return base + self.scale[d % 7] + 12 * (d // 7) + 12 * octave

    def at(self, bar, step):
        return int(round((bar * 16 + step) * self.step * SR))

    def add(self, start, sig, gain=1.0, pan=0.0):
        """Add a mono signal with equal-power pan, wrapping past the end to the start."""
        gl = gain * math.cos((pan + 1) * math.pi / 4)
        gr = gain * math.sin((pan + 1) * math.pi / 4)
        pos = start % self.n
        while len(sig):
            take = min(len(sig), self.n - pos)
            self.L[pos:pos + take] += sig[:take] * gl
            self.R[pos:pos + take] += sig[:take] * gr
            sig = sig[take:]
            pos = 0

    def tone(self, m, steps, kind, duty=0.5, a=0.005, d=0.1, s=0.6, r=0.04, cutoff=None, vib=0.0,
             detune=0.0):
        n = max(1, int(steps * self.step * SR))
        x = osc(kind, freq(m), n, duty, vib)
        if detune:
            x = 0.5 * x + 0.5 * osc(kind, freq(m) * (1 + detune), n, duty, vib, phase0=0.3)
        if cutoff:
            x = lowpass(x, cutoff)
        return x * env(n, a, d, s, min(r, steps * self.step * 0.5))

    # ---- parts
    def bass(self, section):
        style = self.bass_style
        for bar in range(self.bars):
            d = self.prog[bar % len(self.prog)]
            root = self.deg(d, -2)
            fifth = self.deg(d + 4, -2)
            cut = 500 + 900 * self.energy
            kind = "saw" if self.energy > 0.3 else "tri"
            if style == "slow":
                hits = [(0, root, 8), (8, fifth if bar % 2 else root, 8)]
            elif style == "walk":
                hits = [(0, root, 4), (4, fifth, 4), (8, root + 12, 4), (12, fifth, 4)]
            elif style == "gallop":
                hits = [(s, root + (12 if s in (6, 14) else 0), 2 if s % 4 == 0 else 1)
                        for s in (0, 2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15)]
            elif style == "pulse16":
                hits = [(s, root + (12 if s % 4 == 2 else 0), 1) for s in range(16)]
            else:  # pulse8
                hits = [(s, root + (12 if s % 8 == 4 else 0), 2) for s in range(0, 16, 2)]
            for s, m, ln in hits:
                sig = self.tone(m, ln * 0.95, kind, a=0.003, d=0.12, s=0.55, r=0.03, cutoff=cut)
                self.add(self.at(bar, s), sig, 0.32, 0.0)

    def arp(self, section):
        if self.arp_style == "none":
            return
        rate = 1 if self.energy >= 0.35 else 2
        for bar in range(self.bars):
            d = self.prog[bar % len(self.prog)]
            chord = [self.deg(d, -1), self.deg(d + 2, -1), self.deg(d + 4, -1), self.deg(d + 7, -1)]
            seq = chord if self.arp_style == "up" else chord[::-1]
            if self.arp_style == "updown":
                seq = chord + chord[-2:0:-1]
            for k, s in enumerate(range(0, 16, rate)):
                m = seq[k % len(seq)] + (12 if section == 1 and self.energy > 0.4 else 0)
                sig = self.tone(m, rate * 0.8, "square", duty=0.25, a=0.002, d=0.06, s=0.3, r=0.02,
                                cutoff=3500 + 2000 * self.energy)
                self.add(self.at(bar, s), sig, 0.10, -0.45)

    def pad(self, section):
        gain = 0.11 if self.energy < 0.3 else 0.06
        for bar in range(self.bars):
            d = self.prog[bar % len(self.prog)]
            for j, dd in enumerate((d, d + 2, d + 4)):
                sig = self.tone(self.deg(dd, -2 if j == 0 else -1), 16, "saw", a=0.25, d=0.3, s=0.7,
                                r=0.25, cutoff=1100, detune=0.004)
                self.add(self.at(bar, 0), sig, gain, [-0.6, 0.0, 0.6][j])

    def motif(self, length_steps=32):
        """A two-bar rhythm and contour; repeated over the progression and fitted to each chord."""
        rng = self.rng
        if self.lead_style == "slow":
            onsets = [0, 8, 12, 16, 24]
        elif self.lead_style == "stab":
            onsets = [0, 3, 6, 8, 10, 16, 19, 22, 24, 28]
        elif self.lead_style == "fanfare":
            onsets = [0, 4, 6, 8, 12, 16, 20, 22, 24]
        else:
            pool = [0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30]
            keep = rng.random(len(pool)) < (0.45 + 0.3 * self.energy)
            keep[0] = keep[4] = keep[8] = True  # steps 0, 8 and 16
            onsets = [p for p, k in zip(pool, keep) if k]
        steps = []
        cur = 4
        for i, o in enumerate(onsets):
            nxt = onsets[i + 1] if i + 1 < len(onsets) else length_steps
            if o in (0, 16):
                off = 0 if rng.random() < 0.6 else 2  # chord tone on the downbeats
            else:
                cur = int(np.clip(cur + rng.integers(-2, 3), 0, 7))
                off = cur - 4
            steps.append((o, nxt - o, off))
        return steps

    def lead(self, section):
        mot = self.mot_a
        mot_b = self.mot_b if section == 1 else mot
        kind = {"slow": "tri", "fanfare": "square"}.get(self.lead_style, "square")
        duty = 0.5 if self.energy < 0.5 else 0.25
        for bar in range(0, self.bars, 2):
            use = mot if (bar // 2) % 4 != 3 else mot_b
            for o, ln, off in use:
                b = bar + o // 16
                if b >= self.bars:
                    continue
                d = self.prog[b % len(self.prog)]
                m = self.deg(d + off + (7 if section == 1 and self.energy > 0.2 else 0))
                sig = self.tone(m, ln * 0.9, kind, duty=duty, a=0.01, d=0.15, s=0.55, r=0.06,
                                cutoff=2600 + 2500 * self.energy, vib=0.004 if ln >= 4 else 0.0)
                self.add(self.at(b, o % 16), sig, 0.15 if kind != "tri" else 0.24, 0.25)

    def drum(self, section, rng):
        style = self.drums[section]
        pats = DRUMS[style]
        ks, sn, ch, oh = kick(rng), snare(rng), [hat(rng) for _ in range(4)], hat(rng, True)
        for bar in range(self.bars):
            for s in range(16):
                pos = self.at(bar, s)
                if pats[0] and pats[0][s] == "x":
                    self.add(pos, ks, 0.55, 0.0)
                if pats[1] and pats[1][s] == "x":
                    self.add(pos, sn, 0.35, 0.1)
                if pats[2] and pats[2][s] == "x":
                    self.add(pos, ch[s % 4], 0.5 if s % 4 == 0 else 0.32, 0.35)
                if pats[3] and pats[3][s] == "x":
                    self.add(pos, oh, 0.3, 0.35)
            if bar % len(self.prog) == len(self.prog) - 1 and style != "none":
                for s in (12, 13, 14, 15):  # fill into the next phrase
                    self.add(self.at(bar, s), sn, 0.22 + 0.04 * (s - 12), -0.1)

    def render(self):
        half = self.bars // 2
        full_bars = self.bars
        # section A: first half, section B: second half (drums and lead change)
        for section in (0, 1):
            self.bars = half
            off = section * half
            saveL, saveR = self.L, self.R
            self.L = np.zeros(self.n)
            self.R = np.zeros(self.n)
            self.bass(section)
            self.arp(section)
            if self.energy < 0.5 or section == 0:
                self.pad(section)
            self.lead(section)
            self.drum(section, np.random.default_rng(self.seed * 2 + section))
            shift = self.at(off, 0)
            saveL += np.roll(self.L, shift)
            saveR += np.roll(self.R, shift)
            self.L, self.R = saveL, saveR
        self.bars = full_bars
        # stereo echo, circular so the tail wraps into the loop start
        dl = int(self.step * 3 * SR)
        L, R = self.L.copy(), self.R.copy()
        for k in range(1, 4):
            g = 0.28 * (0.5 ** (k - 1))
            L += g * np.roll(self.R if k % 2 else self.L, dl * k)
            R += g * np.roll(self.L if k % 2 else self.R, dl * k)
        x = np.stack([L, R], axis=1)
        if self.drive > 0:
            x = np.tanh(x * (1 + 2.5 * self.drive)) / np.tanh(1 + 2.5 * self.drive)
        x = x / max(1e-9, np.max(np.abs(x))) * 0.89
        # the driven late tunes get loud: keep every tune near the same loudness
        rms = float(np.sqrt(np.mean(x * x)))
        if rms > 0.27:
            x *= 0.27 / rms
        return x


def write_wav(path, x):
    pcm = np.round(np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def render_tune(k, tmpdir):
    """Render tune k to a WAV in tmpdir; returns (title, ogg name, seconds)."""
    tune = TUNES[k]
    x = Song(tune, seed=2000 + k).render()
    write_wav(os.path.join(tmpdir, tune[1] + ".wav"), x)
    return tune[0], tune[1] + ".ogg", len(x) / SR


def encode_cmd(k, tmpdir, outdir):
    """oggenc with a fixed serial and no comments: the same bytes on every run."""
    name = TUNES[k][1]
    return ["oggenc", "-Q", "-q", "2", "-s", str(7000 + k), "--discard-comments",
            "-o", os.path.join(outdir, name + ".ogg"), os.path.join(tmpdir, name + ".wav")]


def build(outdir, pool_map=map):
    tmp = tempfile.mkdtemp(prefix="orbalune-music-")
    try:
        info = list(pool_map(render_tune, range(len(TUNES)), [tmp] * len(TUNES)))
        procs = [subprocess.Popen(encode_cmd(k, tmp, outdir)) for k in range(len(TUNES))]
        if any(p.wait() != 0 for p in procs):
            raise RuntimeError("oggenc failed")
    finally:
        for f in os.listdir(tmp):
            os.remove(os.path.join(tmp, f))
        os.rmdir(tmp)
    return info
