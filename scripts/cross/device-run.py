#!/usr/bin/python3
"""Plays the real game in an emulated handheld (qemu-system-*) and checks what comes out:
its screen (qemu's screendump), its sound (a WAV file qemu's wav audio backend records)
and its end (the lines init says on the console). Run by the cross build scripts.

  device-run.py --work DIR --reference DIR --tune OGG --wav FILE --report NAME
                [--device NODE]... [--absent NODE]... (--buttons | --keys) -- MACHINE_COMMAND...

The machine command starts qemu with its first serial port (init's console) on standard
output; the driver adds a QMP monitor on a socket of its own. Its init runs the game in
device mode (vm-common/init.c): it lists the device nodes (each --device NODE must be
there, no --absent NODE and no mouse may be), says the program's environment (SDL's drivers
must not be chosen there), reports NAME before and after and says "exit ..." at the end. Input is either
  --buttons  the handheld's button word, one line "N HEX" at a time on the machine's next
             serial port (added here, after the machine command's), which init writes into
             the button device's stand-in and acknowledges with "orbalune-vm: buttons N HEX";
  --keys     keys of the board's keyboard, pressed and let go through QMP.
The reference folder holds what orbalune_device_reference wrote: the menu's and the play
screen's still parts. The wav file is the machine's recording; OGG is the menu's tune.

Every wait is for what it checks (a picture, a line, the machine's end); the only bound is
the machine command's own (a timeout around qemu), after which the console ends and every
wait fails.
"""
import argparse
import json
import os
import socket
import struct
import subprocess
import sys
import threading
import time

import numpy as np
from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from screen_pointer import SPRITE_H, SPRITE_W, locate  # noqa: E402

MARK = "orbalune-vm: "
GAME_W, GAME_H = 320, 240
# Between two looks at the screen, so the driver leaves the host's CPU to the machine.
LOOK_PAUSE = 0.05

# The menu's buttons share one column (menu.cpp): the pointer acts only inside it.
COLUMN = (97, 222)
START_BOTTOM = 50  # Start is 25 < y < 50: the top button.
QUIT_TOP = 205  # Quit is 205 < y < 230: the bottom one.
TOP, BOTTOM = 0, 230


class Failure(Exception):
    pass


def log(text):
    print(f"== device run: {text}", file=sys.stderr, flush=True)


# ---- the machine ----

class Machine:
    """qemu with its console read line by line, a QMP monitor and, for --buttons, the
    serial line to init. qemu connects to sockets listening here, so nothing is polled
    for before it starts."""

    def __init__(self, command, work, buttons):
        self.work = work
        self.lines = []
        self.ended = False
        self.cond = threading.Condition()
        qmp_path = os.path.join(work, "qmp.sock")
        extra = ["-chardev", f"socket,id=orbalune-qmp,path={qmp_path}",
                 "-mon", "chardev=orbalune-qmp,mode=control"]
        listeners = [self.listen(qmp_path)]
        if buttons:
            ctl_path = os.path.join(work, "buttons.sock")
            extra += ["-chardev", f"socket,id=orbalune-buttons,path={ctl_path}",
                      "-serial", "chardev:orbalune-buttons"]
            listeners.append(self.listen(ctl_path))
        self.console_log = open(os.path.join(work, "console.log"), "w")
        self.qemu_log = open(os.path.join(work, "qemu.log"), "w")
        self.proc = subprocess.Popen(command + extra, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.PIPE, stderr=self.qemu_log)
        self.reader = threading.Thread(target=self.read_console, daemon=True)
        self.reader.start()
        self.sequence = 0
        try:
            conns = [self.accept(s) for s in listeners]
            self.qmp = conns[0].makefile("rw", encoding="utf-8", newline="\n")
            self.control = conns[1] if buttons else None
            self.qmp_read()  # the greeting
            self.qmp_command("qmp_capabilities")
        except BaseException:
            self.stop()
            raise

    @staticmethod
    def listen(path):
        if os.path.exists(path):
            os.unlink(path)
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.bind(path)
        s.listen(1)
        return s

    def accept(self, s):
        # Looks again every second whether qemu is still there: it connects while it
        # starts, or never when it failed to start.
        s.settimeout(1.0)
        while True:
            try:
                conn, _ = s.accept()
                conn.settimeout(None)
                s.close()
                return conn
            except socket.timeout:
                if self.proc.poll() is not None:
                    raise Failure(f"qemu ended before it connected: {self.qemu_messages()}")

    def read_console(self):
        for raw in self.proc.stdout:
            line = raw.decode("utf-8", "replace").rstrip("\r\n")
            self.console_log.write(line + "\n")
            self.console_log.flush()
            with self.cond:
                self.lines.append(line)
                self.cond.notify_all()
        with self.cond:
            self.ended = True
            self.cond.notify_all()

    def qemu_messages(self):
        self.qemu_log.flush()
        with open(self.qemu_log.name) as f:
            return f.read().strip() or "(none)"

    def program_ended(self):
        """init's exit line, once the program has ended, else None."""
        with self.cond:
            for line in self.lines:
                if line.startswith(MARK + "exit "):
                    return line[len(MARK) + 5:]
        return None

    def wait_line(self, prefix, what):
        """Waits for a console line starting with PREFIX; returns it."""
        with self.cond:
            seen = 0
            while True:
                for line in self.lines[seen:]:
                    if line.startswith(prefix):
                        return line
                seen = len(self.lines)
                if self.ended:
                    raise Failure(f"the machine ended while {what}")
                self.cond.wait()

    def qmp_read(self):
        while True:
            line = self.qmp.readline()
            if not line:
                raise Failure(f"the monitor closed; qemu said: {self.qemu_messages()}")
            reply = json.loads(line)
            if "event" not in reply:
                return reply

    def qmp_command(self, name, **arguments):
        request = {"execute": name}
        if arguments:
            request["arguments"] = arguments
        self.qmp.write(json.dumps(request) + "\n")
        self.qmp.flush()
        reply = self.qmp_read()
        if "error" in reply:
            raise Failure(f"qemu refused {name}: {reply['error'].get('desc')}")
        return reply.get("return")

    def screen(self):
        path = os.path.join(self.work, "look.ppm")
        self.qmp_command("screendump", filename=path)
        with Image.open(path) as img:
            return np.asarray(img.convert("RGB"))

    def send_word(self, word):
        """Hands the button word to init and waits until it is in the stand-in."""
        self.sequence += 1
        text = f"{self.sequence} {word:x}"
        self.control.sendall((text + "\n").encode())
        self.wait_line(f"{MARK}buttons {text}", f"waiting for init to take the buttons {word:#x}")

    def finish(self):
        """Waits for qemu's end (the machine restarts itself once init is done)."""
        self.reader.join()
        return self.proc.wait()

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            self.proc.wait()
        self.reader.join()


# ---- input ----

class Buttons:
    """The GP2X's pad: bit N of the word is button N."""
    BITS = {"up": 0, "left": 2, "down": 4, "right": 6, "menu": 8, "fire": 12}

    def __init__(self, machine):
        self.machine = machine

    def hold(self, names):
        word = 0
        for n in names:
            word |= 1 << self.BITS[n]
        self.machine.send_word(word)


class Keys:
    """The keyboard as the MIPS handhelds' buttons arrive: arrows, A as Left Ctrl, Select
    as Escape (qemu's key codes)."""
    CODES = {"up": "up", "left": "left", "down": "down", "right": "right", "menu": "esc",
             "fire": "ctrl"}

    def __init__(self, machine):
        self.machine = machine
        self.held = set()

    def hold(self, names):
        names = set(names)
        events = [{"type": "key", "data": {"down": down, "key": {"type": "qcode", "data": self.CODES[n]}}}
                  for down, group in ((False, self.held - names), (True, names - self.held))
                  for n in sorted(group)]
        if events:
            self.machine.qmp_command("input-send-event", events=events)
        self.held = names


# ---- pictures ----

def rgb565(img):
    """The colour bits a 16-bit screen keeps: however each side widened them again."""
    img = img.astype(np.uint8)
    return np.stack([img[..., 0] >> 3, img[..., 1] >> 2, img[..., 2] >> 3], axis=-1)


def load(path):
    with Image.open(path) as img:
        return np.asarray(img.convert("RGB"))


def load_mask(path):
    with Image.open(path) as img:
        return np.asarray(img.convert("L")) > 127


class Reference:
    def __init__(self, folder):
        self.menu = rgb565(load(os.path.join(folder, "menu.bmp")))
        self.buttons = load_mask(os.path.join(folder, "menu-buttons.bmp"))
        self.pointer = load_mask(os.path.join(folder, "menu-pointer.bmp"))
        self.play = rgb565(load(os.path.join(folder, "play.bmp")))
        self.play_still = load_mask(os.path.join(folder, "play-still.bmp"))
        for name, mask in (("menu-buttons", self.buttons), ("menu-pointer", self.pointer),
                           ("play-still", self.play_still)):
            if not mask.any():
                raise Failure(f"the reference {name} marks no pixel")

    @staticmethod
    def differing(game, ref, mask):
        """How many pixels of MASK differ between the game's picture and the reference."""
        return int(np.count_nonzero(np.any(rgb565(game) != ref, axis=-1) & mask))


class Screen:
    """The game's 320x240 picture within the machine's screen, which may be larger (the
    framebuffer keeps its own mode when it cannot take the game's)."""

    def __init__(self, machine, reference, work):
        self.machine = machine
        self.ref = reference
        self.work = work
        self.origin = None
        self.size = None
        self.last = None

    @staticmethod
    def candidates(w, h):
        """Where the game's picture may lie: the top left corner (SDL's framebuffer driver
        draws there) or the middle."""
        if w < GAME_W or h < GAME_H:
            raise Failure(f"the screen is {w}x{h}, smaller than the game's {GAME_W}x{GAME_H}")
        middle = ((w - GAME_W) // 2, (h - GAME_H) // 2)
        return [(0, 0)] if middle == (0, 0) else [(0, 0), middle]

    def look(self):
        """The game's picture at each place it may lie, as (place, picture) pairs."""
        full = self.machine.screen()
        self.size = (full.shape[1], full.shape[0])
        self.last = full
        places = [self.origin] if self.origin is not None else self.candidates(*self.size)
        return [((x, y), full[y:y + GAME_H, x:x + GAME_W]) for x, y in places]

    def save(self, name):
        Image.fromarray(self.last).save(os.path.join(self.work, name))


class Player:
    def __init__(self, machine, screen, pad):
        self.machine = machine
        self.screen = screen
        self.pad = pad
        self.pointer = None

    def wait_for(self, attempt, what, end=False):
        """Tries ATTEMPT() until it gives a result. The program's end gives "ended" with END
        set, else it fails the wait, as the machine's end does."""
        while True:
            status = self.machine.program_ended()
            if status is not None:
                if end:
                    return "ended"
                raise Failure(f"the program ended ({status}) while {what}")
            if self.machine.ended:
                raise Failure(f"the machine ended while {what}")
            result = attempt()
            if result is not None:
                return result
            time.sleep(LOOK_PAUSE)

    def watch(self, check, what, end=False):
        """Looks at the screen until check(game picture) gives a result."""
        def attempt():
            for origin, game in self.screen.look():
                result = check(game)
                if result is not None:
                    self.screen.origin = origin
                    return result
            return None
        return self.wait_for(attempt, what, end)

    # What a look can show.
    def first_menu(self, game):
        ref = self.screen.ref
        if Reference.differing(game, ref.menu, ref.buttons | ref.pointer) == 0:
            return locate(game)
        return None

    def menu(self, game):
        """The buttons, wherever the pointer is (it may lie over one)."""
        p = locate(game)
        if p is None:
            return None
        mask = self.screen.ref.buttons.copy()
        mask[p[1]:p[1] + SPRITE_H, p[0]:p[0] + SPRITE_W] = False
        return p if Reference.differing(game, self.screen.ref.menu, mask) == 0 else None

    def play(self, game):
        ref = self.screen.ref
        return "play" if Reference.differing(game, ref.play, ref.play_still) == 0 else None

    def pointer_where(self, cond):
        def check(game):
            p = locate(game)
            return p if p is not None and cond(p) else None
        return check

    # Moving the pointer.
    def hold_until(self, names, cond, what):
        """Holds NAMES until the pointer is seen where COND says, then lets go. It may go on
        a few frames more, until the game reads the release."""
        self.pad.hold(names)
        self.pointer = self.watch(self.pointer_where(cond), f"moving the pointer {what}")
        self.pad.hold(())

    def in_column(self):
        return COLUMN[0] < self.pointer[0] < COLUMN[1]

    def into_column(self):
        if self.pointer[0] <= COLUMN[0]:
            self.hold_until({"right"}, lambda p: p[0] >= COLUMN[0] + 3, "right into the buttons' column")
        if self.pointer[0] >= COLUMN[1]:
            self.hold_until({"left"}, lambda p: p[0] <= COLUMN[1] - 2, "left into the buttons' column")

    def click_from_edge(self, edge_names, edge, toward, passed, done, what):
        """Brings the pointer to an edge (fire released), into the column, then holds fire
        and moves toward the button: the first button it meets from there is the one at
        that edge, however many frames pass between two looks (a step is 5 pixels, a
        button 25). DONE(game) says the click took (None: the program's end does); a
        pointer seen PASSED the button missed the column's inside and goes round again.
        Fire and the direction stay held."""
        while True:
            if not edge(self.pointer):
                self.hold_until(edge_names, edge, f"to the {what} edge")
            if not self.in_column():
                self.into_column()
                continue
            self.pad.hold({"fire", toward})

            def check(game):
                result = done(game) if done is not None else None
                if result is not None:
                    return result
                p = locate(game)
                return ("missed", p) if p is not None and passed(p) else None
            result = self.watch(check, f"clicking {what}", end=done is None)
            if not (isinstance(result, tuple) and result[0] == "missed"):
                return result
            self.pointer = result[1]
            self.pad.hold(())
            log(f"the pointer passed {what} at {self.pointer}; again")


def play_through(machine, screen, pad, listener):
    player = Player(machine, screen, pad)
    log("waiting for the menu")
    player.pointer = player.watch(player.first_menu, "waiting for the menu")
    screen.save("menu.png")
    log(f"the menu is on the screen ({screen.size[0]}x{screen.size[1]}, the game at "
        f"{screen.origin[0]},{screen.origin[1]}), its still parts as in the reference; "
        f"pointer at {player.pointer}")

    # The menu stays until its music has been heard: it plays only there.
    player.wait_for(listener.heard, "listening for the menu's music")
    log(f"sound: {listener.found} of {listener.compared} windows from the first sound on "
        f"found in the menu's tune (best correlation {listener.best:.3f})")
    listener.check_rates()

    player.click_from_edge({"up"}, lambda p: p[1] <= TOP, "down",
                           lambda p: p[1] >= START_BOTTOM, player.play, "Start")
    screen.save("play.png")
    pad.hold(())
    log("Start clicked: the play screen is on the screen")

    # Held until the menu is seen: a press let go before the game looked would be lost.
    pad.hold({"menu"})
    player.pointer = player.watch(player.menu, "waiting for the menu after the menu button")
    pad.hold(())
    screen.save("menu-again.png")
    log(f"the menu button raised the menu again; pointer at {player.pointer}")

    player.click_from_edge({"down"}, lambda p: p[1] >= BOTTOM, "up",
                           lambda p: p[1] <= QUIT_TOP, None, "Quit")
    log(f"Quit clicked: the program ended ({machine.program_ended()})")


# ---- the end ----

def check_end(machine, report, devices, absent):
    """The lines init said: the device nodes the program found (each of DEVICES, none of
    ABSENT and no mouse), its environment, the report file before and after, the exit status."""
    line = machine.wait_line(MARK + "exit ", "waiting for the program's end")
    problems = []
    if line != MARK + "exit status 0":
        problems.append(f"the program ended with {line[len(MARK) + 5:]}")
    lines = machine.lines
    for when, want in (("before", "absent"), ("after", "present")):
        said = [x for x in lines if x.startswith(f"{MARK}file {report} {when} ")]
        if not said or not said[0].endswith(" " + want):
            problems.append(f"{report} was not {want} {when} the run")

    def listed(folder):
        for x in lines:
            if x.startswith(f"{MARK}devices {folder}:"):
                return x.split(":", 2)[2].split()
        return []
    for node in devices:
        if os.path.basename(node) not in listed(os.path.dirname(node)):
            problems.append(f"no {node} in the machine")
    for node in absent:
        if os.path.basename(node) in listed(os.path.dirname(node)):
            problems.append(f"{node} was in the machine, which was to have no such node")
    environment = [x for x in lines if x.startswith(MARK + "environment")]
    if not environment:
        problems.append("init did not say the program's environment")
    else:
        # SDL must choose its own drivers and find out for itself that there is no mouse.
        chosen = [w for w in environment[0].split()[2:]
                  if w.split("=")[0] in ("SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "SDL_NOMOUSE")]
        if chosen:
            problems.append(f"the program was started with {' '.join(chosen)}")
    mice = [f"/dev/{n}" for n in listed("/dev") if n == "psaux" or n.startswith("mouse")]
    mice += [f"/dev/input/{n}" for n in listed("/dev/input") if n == "mice" or n.startswith("mouse")]
    if mice:
        problems.append(f"a mouse device in the machine: {' '.join(mice)}")
    return problems


def program_output(machine):
    return "\n".join(x for x in machine.lines if x.startswith("  | ")) or "  (no output)"


# ---- the sound ----

WINDOW = 8192  # frames of sound compared at a time (0.19 s at 44100 Hz)
MATCH = 0.9  # normalized correlation that counts as the same sound
NEEDED = 8  # windows that must be found in the tune
COMPARED = 24  # windows compared at the most, from the first sound on
SILENT = 30.0  # RMS (of 32768) below which a window is silence and not compared
LOUD = 16  # the first sample this loud (of 32768) starts the sound
OTHER_RATES = (48000, 22050)


def read_wav(path):
    """The samples of a 16-bit WAV file, channels averaged, and its rate. qemu writes the
    header's sizes only when it ends: the data chunk is read to the end of the file
    whatever its size says."""
    with open(path, "rb") as f:
        raw = f.read()
    if raw[:4] != b"RIFF" or raw[8:12] != b"WAVE":
        raise Failure(f"{path} is no WAV file")
    at, fmt = 12, None
    while at + 8 <= len(raw):
        kind, size = raw[at:at + 4], struct.unpack_from("<I", raw, at + 4)[0]
        if kind == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", raw, at + 8)
        elif kind == b"data":
            break
        at += 8 + size + (size & 1)
    else:
        raise Failure(f"{path} has no data")
    if fmt is None or fmt[0] != 1 or fmt[5] != 16:
        raise Failure(f"{path} holds no 16-bit samples")
    channels, rate = fmt[1], fmt[2]
    body = raw[at + 8:]
    data = np.frombuffer(body[:len(body) // (2 * channels) * 2 * channels], "<i2")
    return rate, data.reshape(-1, channels).astype(np.float64).mean(axis=1)


class Tune:
    """The decoded tune, ready for finding a stretch of sound in it."""

    def __init__(self, samples):
        n = 1
        while n < len(samples) + WINDOW:
            n *= 2
        self.n = n
        self.spectrum = np.fft.rfft(samples, n)
        energy = np.concatenate([[0.0], np.cumsum(samples * samples)])
        # The energy of every WINDOW-long stretch, by its first sample.
        self.energy = energy[WINDOW:] - energy[:-WINDOW]

    def similarity(self, window):
        """The highest normalized correlation of WINDOW with any stretch of the tune, or
        None for silence."""
        if np.sqrt(np.mean(window * window)) < SILENT:
            return None
        corr = np.fft.irfft(self.spectrum * np.conj(np.fft.rfft(window, self.n)), self.n)
        corr = corr[:len(self.energy)]
        norm = np.sqrt(np.maximum(self.energy, 1e-9) * float(np.dot(window, window)))
        return float(np.max(corr / norm))


def played_at(sound, rate, other):
    """SOUND as the recording would hold it had the machine played the game's samples at
    OTHER instead of RATE: the same samples, faster or slower."""
    n = int(len(sound) * rate / other)
    return np.interp(np.arange(n) * (other / rate), np.arange(len(sound)), sound)


class Listener:
    """Follows the recording as qemu writes it and looks for the tune in it, window by
    window from the first sound on."""

    def __init__(self, recording, tune_path, work, rate):
        decoded = os.path.join(work, "tune.wav")
        subprocess.run(["oggdec", "--quiet", "-o", decoded, tune_path], check=True)
        tune_rate, samples = read_wav(decoded)
        if tune_rate != rate:
            raise Failure(f"the tune is at {tune_rate} Hz, the game asks for {rate} Hz: "
                          "this check needs them the same")
        self.tune = Tune(samples)
        self.recording = recording
        self.rate = rate
        self.start = None  # the first sound, in samples
        self.windows = 0  # windows taken from there, silent ones too
        self.found, self.compared, self.best = 0, 0, 0.0
        self.heard_sound = None  # from the first sound to the last window compared

    def recorded(self):
        """The recording so far; None before qemu has written its header."""
        if not os.path.exists(self.recording) or os.path.getsize(self.recording) < 44:
            return None
        rate, sound = read_wav(self.recording)
        if rate != self.rate:
            raise Failure(f"the recording is at {rate} Hz, the game asks for {self.rate} Hz")
        return sound

    def heard(self):
        """Compares the windows recorded since the last call. True once NEEDED windows were
        found in the tune; a failure once COMPARED windows were compared without; else
        None (not enough recorded yet)."""
        sound = self.recorded()
        if sound is None:
            return None
        if self.start is None:
            loud = np.flatnonzero(np.abs(sound) >= LOUD)
            if loud.size == 0:
                return None
            self.start = int(loud[0])
        while self.found < NEEDED:
            if self.compared >= COMPARED:
                raise Failure(f"the recording does not hold the menu's tune: {self.found} of "
                              f"{self.compared} windows found (best correlation "
                              f"{self.best:.3f}), {NEEDED} needed")
            at = self.start + self.windows * WINDOW
            window = sound[at:at + WINDOW]
            if len(window) < WINDOW:
                return None
            self.windows += 1
            c = self.tune.similarity(window)
            if c is not None:
                self.compared += 1
                self.best = max(self.best, c)
                self.found += c >= MATCH
        self.heard_sound = sound[self.start:self.start + self.windows * WINDOW]
        return True

    def check_rates(self):
        """The check must tell the rates apart, or it proves nothing about the rate: the
        stretch heard, as the machine would have recorded it had it played the game's
        samples at another rate, must not pass."""
        for other in OTHER_RATES:
            sound = played_at(self.heard_sound, self.rate, other)
            found = compared = 0
            for k in range(len(sound) // WINDOW):
                c = self.tune.similarity(sound[k * WINDOW:(k + 1) * WINDOW])
                if c is not None:
                    compared += 1
                    found += c >= MATCH
            log(f"sound: the same as if played at {other} Hz: {found} of {compared} windows found")
            if found >= NEEDED:
                raise Failure(f"the sound check cannot tell {self.rate} Hz from {other} Hz")


# ---- main ----

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--work", required=True)
    ap.add_argument("--reference", required=True)
    ap.add_argument("--tune", required=True)
    ap.add_argument("--wav", required=True)
    ap.add_argument("--rate", type=int, default=44100, help="the rate the game asks for")
    ap.add_argument("--report", required=True)
    ap.add_argument("--device", action="append", default=[],
                    help="a device node the machine must have (/dev or a folder init lists)")
    ap.add_argument("--absent", action="append", default=[],
                    help="a device node the machine must not have (as --device)")
    way = ap.add_mutually_exclusive_group(required=True)
    way.add_argument("--buttons", action="store_true")
    way.add_argument("--keys", action="store_true")
    ap.add_argument("command", nargs="+")
    args = ap.parse_args()

    machine = None
    problems = []
    try:
        reference = Reference(args.reference)
        listener = Listener(args.wav, args.tune, args.work, args.rate)
        machine = Machine(args.command, args.work, args.buttons)
        pad = Buttons(machine) if args.buttons else Keys(machine)
        play_through(machine, Screen(machine, reference, args.work), pad, listener)
        problems += check_end(machine, args.report, args.device, args.absent)
        machine.finish()
    except Failure as e:
        problems.append(str(e))
    finally:
        if machine is not None:
            machine.stop()
    if problems:
        for p in problems:
            print(f"FAILED: {p}")
        if machine is not None:
            print("the program's output:")
            print(program_output(machine))
            print("the end of the console:")
            print("\n".join(machine.lines[-40:]))
        return 1
    print("passed: the menu as in the reference, Start to the play screen, the menu button "
          f"back to the menu, Quit with status 0 and {args.report} made, the menu's music at "
          f"{args.rate} Hz")
    return 0


if __name__ == "__main__":
    sys.exit(main())
