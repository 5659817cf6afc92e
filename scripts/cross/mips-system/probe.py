"""The host side of probe.c: boots the machine, follows the probe's console lines and checks
from outside what it did inside: the picture (qemu's screendump), the keys (qemu's send-key,
each one seen coming back before the next goes) and the tone (the wav audiodev's file).

  probe.py WORK_DIR WAV_FILE -- MACHINE_COMMAND...

The machine command starts qemu with its serial console on standard output and its sound
card recorded into WAV_FILE; the probe adds a QMP monitor on a socket in WORK_DIR. Prints
one line per check; exits 0 when all held. Every wait is for what it checks; the only
bound is the machine command's own (a timeout around qemu), after which the console ends
and every wait fails.
"""
import json
import os
import select
import signal
import socket
import subprocess
import sys
import time
import wave

import numpy
from PIL import Image

MARK = "orbalune-probe: "
# Between two looks at the screen, so the probe leaves the host's CPU to the machine.
LOOK_PAUSE = 0.05

# (qemu key name, Linux key code): the handheld's buttons as the console sees them, then Q,
# which ends the probe's reading.
KEYS = [
    ("up", 103), ("down", 108), ("left", 105), ("right", 106),
    ("ctrl", 29), ("alt", 56), ("spc", 57), ("shift", 42),
    ("ret", 28), ("esc", 1), ("tab", 15), ("backspace", 14),
    ("q", 16),
]

# Nodes the machine must have, and the mouse nodes it must not have.
PRESENT = ["/dev/fb0", "/dev/tty0", "/dev/tty1", "/dev/tty2", "/dev/dsp",
           "/dev/snd/controlC0", "/dev/snd/pcmC0D0p", "/dev/snd/timer"]
ABSENT = ["/dev/input/mice", "/dev/input/mouse0", "/dev/psaux"]


class Failed(Exception):
    pass


class Machine:
    def __init__(self, work, command):
        qmp_path = os.path.join(work, "qmp.sock")
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        listener.bind(qmp_path)
        listener.listen(1)
        self.proc = subprocess.Popen(command + ["-qmp", f"unix:{qmp_path}"],
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE)
        self.console = b""
        self.log = []
        # qemu connects before it starts the machine; if it fails first, its output ends.
        while True:
            ready, _, _ = select.select([listener, self.proc.stdout], [], [])
            if listener in ready:
                self.qmp, _ = listener.accept()
                break
            chunk = os.read(self.proc.stdout.fileno(), 4096)
            if not chunk:
                raise Failed("qemu ended before it connected its monitor")
            self.console += chunk
        listener.close()
        self.qmp_buf = b""
        self.qmp_reply()  # the greeting
        self.call("qmp_capabilities")

    def qmp_reply(self):
        while True:
            while b"\n" not in self.qmp_buf:
                chunk = self.qmp.recv(65536)
                if not chunk:
                    raise Failed("qemu closed its monitor")
                self.qmp_buf += chunk
            line, self.qmp_buf = self.qmp_buf.split(b"\n", 1)
            msg = json.loads(line)
            if "event" not in msg:
                return msg

    def call(self, command, **arguments):
        msg = {"execute": command}
        if arguments:
            msg["arguments"] = arguments
        self.qmp.sendall(json.dumps(msg).encode() + b"\n")
        reply = self.qmp_reply()
        if "error" in reply:
            raise Failed(f"{command}: {reply['error']}")
        return reply["return"]

    def line(self):
        """The next console line (without its line end); Failed once qemu's output ends."""
        while b"\n" not in self.console:
            chunk = os.read(self.proc.stdout.fileno(), 4096)
            if not chunk:
                raise Failed("the machine ended")
            self.console += chunk
        raw, self.console = self.console.split(b"\n", 1)
        text = raw.decode("utf-8", "replace").rstrip("\r")
        self.log.append(text)
        return text

    def probe(self):
        """The probe's next line without its mark (skipping the kernel's lines)."""
        while True:
            text = self.line()
            if text.startswith("orbalune-vm: exit") or text.startswith(MARK + "error"):
                raise Failed(f"the probe stopped: {text}")
            if text.startswith(MARK):
                return text[len(MARK):]

    def probe_line(self, prefix):
        """The probe's next line, which must start with PREFIX."""
        body = self.probe()
        if not body.startswith(prefix):
            raise Failed(f"expected '{prefix}...', the probe said '{body}'")
        return body

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)  # qemu shuts down cleanly: the wav is complete
        self.proc.stdout.read()
        self.proc.wait()


def check_nodes(m):
    """Reads the node lines; returns the probe's first line after them."""
    seen = {}
    body = m.probe()
    while body.startswith("node "):
        _, path, state = body.split()
        seen[path] = state
        body = m.probe()
    for path in PRESENT:
        if seen.get(path) != "present":
            raise Failed(f"{path} is {seen.get(path, 'not reported')}")
    for path in ABSENT:
        if seen.get(path) != "absent":
            raise Failed(f"{path} is {seen.get(path, 'not reported')}")
    print("nodes: " + " ".join(PRESENT) + " present; " + " ".join(ABSENT) + " absent")
    return body


def expected_picture(width, height, colours):
    """The probe's picture: the colours as quarters, top left, top right, bottom left,
    bottom right."""
    picture = numpy.zeros((height, width, 3), numpy.uint8)
    h2, w2 = height // 2, width // 2
    for colour, (rows, cols) in zip(colours, [(slice(0, h2), slice(0, w2)), (slice(0, h2), slice(w2, None)),
                                              (slice(h2, None), slice(0, w2)), (slice(h2, None), slice(w2, None))]):
        picture[rows, cols] = [(colour >> 16) & 255, (colour >> 8) & 255, colour & 255]
    return picture


def check_picture(m, work, width, height, colours):
    """Takes screen dumps until one shows the four quarters: the framebuffer's memory
    reaches the card a moment after the probe wrote it. The size is the mode's from the
    start."""
    want = expected_picture(width, height, colours)
    path = os.path.join(work, "screen.ppm")
    dumps = 0
    while True:
        m.call("screendump", filename=path)
        dumps += 1
        got = numpy.asarray(Image.open(path).convert("RGB"))
        if got.shape != want.shape:
            raise Failed(f"the screen is {got.shape[1]}x{got.shape[0]}, the framebuffer {width}x{height}")
        if numpy.array_equal(got, want):
            print(f"screen: {width}x{height}, the four quarters as drawn (dump {dumps})")
            return
        if m.proc.poll() is not None:
            raise Failed("the machine ended before its screen showed the picture")
        time.sleep(LOOK_PAUSE)


def check_keys(m):
    m.probe_line("keys ready")
    for name, code in KEYS:
        m.call("send-key", keys=[{"type": "qcode", "data": name}])
        for state in ("down", "up"):
            body = m.probe_line("key ")
            if body != f"key {code} {state}":
                raise Failed(f"sent {name}: expected 'key {code} {state}', got '{body}'")
    print("keys: " + " ".join(f"{n}={c}" for n, c in KEYS) + " arrived in MEDIUMRAW mode")


def check_tone(wav_path, hz, seconds):
    with wave.open(wav_path) as w:
        rate, channels, width = w.getframerate(), w.getnchannels(), w.getsampwidth()
        data = w.readframes(w.getnframes())
    if width != 2:
        raise Failed(f"{wav_path}: {8 * width}-bit samples")
    samples = numpy.frombuffer(data, "<i2").reshape(-1, channels)[:, 0].astype(float)
    loud = numpy.flatnonzero(numpy.abs(samples) > 1000)
    if loud.size == 0:
        raise Failed(f"{wav_path}: silence ({samples.size} frames)")
    sound = samples[loud[0]:loud[-1] + 1]
    length = sound.size / rate
    spectrum = numpy.abs(numpy.fft.rfft(sound))
    peak = numpy.argmax(spectrum[1:]) + 1
    peak_hz = peak * rate / sound.size
    if abs(peak_hz - hz) > 2 or abs(length - seconds) > 0.05 * seconds:
        raise Failed(f"{wav_path}: {length:.3f} s of sound peaking at {peak_hz:.1f} Hz, "
                     f"expected {seconds} s at {hz} Hz")
    print(f"sound: {length:.3f} s at {peak_hz:.1f} Hz recorded ({rate} Hz, {channels} channels)")


def main():
    if len(sys.argv) < 5 or sys.argv[3] != "--":
        sys.exit("usage: probe.py WORK_DIR WAV_FILE -- MACHINE_COMMAND...")
    work, wav_path = sys.argv[1:3]
    m = Machine(work, sys.argv[4:])
    try:
        found = check_nodes(m)
        if not found.startswith("fb found"):
            raise Failed(f"expected 'fb found...', the probe said '{found}'")
        request = m.probe_line("fb request")
        now = m.probe_line("fb now")
        info = m.probe_line("fb id")
        print(f"framebuffer: {found[9:]}; asked for {request[11:]}; then {now[7:]}; {info[3:]}")
        width, height = (int(v) for v in now.split()[2].split("x"))
        colours = [int(c, 16) for c in m.probe_line("drawn").split()[1:]]
        check_picture(m, work, width, height, colours)
        check_keys(m)
        _, hz, rate, frames = m.probe_line("tone").split()
        m.probe_line("done")
        while not m.line().startswith("orbalune-vm: exit"):
            pass
        status = m.log[-1]
        if status != "orbalune-vm: exit status 0":
            raise Failed(status)
    except Failed as e:
        print(f"FAILED: {e}")
        m.stop()
        print("the end of the console:\n  " + "\n  ".join(m.log[-30:]))
        return 1
    m.stop()
    try:
        check_tone(wav_path, int(hz), int(frames) / int(rate))
    except Failed as e:
        print(f"FAILED: {e}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
