"""Helpers for the whole-program tests: run zelt headless in a temporary copy of
a station directory, type keys on its standard input, take snapshots with
SIGUSR1 and read them back, and stop it.

A test script calls run_tests(globals()); it gets the options --zelt BINARY
--source SRCDIR --build BUILDDIR and runs every function named test_* with the
parsed options, printing one line per test and a closing count.
"""

import argparse
import contextlib
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import zlib


class Skip(Exception):
    """Raised by a test that cannot run here (the reason is printed)."""


# ------------------------------------------------------------------ snapshots

def read_png(path):
    """Returns (width, height, rows): rows[y][x] is an (r, g, b) tuple.
    Reads the 8-bit RGB, RGBA, grey and palette PNGs without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    pos = 8
    idat = b""
    palette = None
    width = height = depth = colour = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace != 0:
                raise ValueError(f"{path}: unsupported PNG (depth {depth}, interlace {interlace})")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = []
    prev = bytearray(stride)
    p = 0
    for _ in range(height):
        ftype = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif ftype == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        prev = line
        if colour == 2:
            rows.append([tuple(line[x * 3:x * 3 + 3]) for x in range(width)])
        elif colour == 6:
            rows.append([tuple(line[x * 4:x * 4 + 3]) for x in range(width)])
        elif colour == 3:
            rows.append([palette[v] for v in line])
        else:
            rows.append([(v, v, v) for v in line[::channels]])
    return width, height, rows


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


class Snapshot:
    """One snapshot: DIR/NNNN.png, DIR/NNNN.txt and, when the station writes
    its tables beside it, DIR/NNNN.bk."""

    def __init__(self, base):
        self.base = base
        self.png = base + ".png"
        self.txt = base + ".txt"
        self.bk = base + ".bk"
        with open(self.txt, "rb") as f:
            self.raw = f.read()
        # Code page 437 bytes; latin-1 keeps every byte as one character.
        self.text = self.raw.decode("latin-1")
        self.lines = self.text.split("\n")[:-1]

    def size(self):
        return png_size(self.png)

    def pixels(self):
        return read_png(self.png)

    def row(self, n):
        """Text row n, counted from 1."""
        return self.lines[n - 1]


# --------------------------------------------------------------------- zelt

class Zelt:
    """zelt --headless in a temporary station directory.

    station: a directory to copy (None: an empty station directory);
    files: {relative path: bytes or str} written into the copy;
    args: more command-line arguments; stdin: "pipe" (keys from the test) or
    None (/dev/null: no input at all)."""

    def __init__(self, zelt, station=None, files=None, args=(), stdin="pipe", env=None,
                 want_bk=False):
        self.tmp = tempfile.mkdtemp(prefix="zelt-e2e-")
        self.dir = os.path.join(self.tmp, "station")
        self.snapdir = os.path.join(self.tmp, "snapshots")
        self.want_bk = want_bk
        if station:
            shutil.copytree(station, self.dir, symlinks=True)
        else:
            os.makedirs(self.dir)
        for rel, content in (files or {}).items():
            path = os.path.join(self.dir, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(content.encode("latin-1") if isinstance(content, str) else content)
        self.stderr_path = os.path.join(self.tmp, "stderr.txt")
        self._stderr = open(self.stderr_path, "wb")
        cmd = [zelt, "--headless", "--dir", self.dir, "--snapshot-dir", self.snapdir, *args]
        full_env = dict(os.environ)
        full_env.update(env or {})
        self.proc = subprocess.Popen(
            cmd, stdin=subprocess.PIPE if stdin == "pipe" else subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=self._stderr, env=full_env)

    # keys
    def keys(self, text):
        """Types keys: a str (each character one byte, latin-1) or bytes."""
        data = text.encode("latin-1") if isinstance(text, str) else text
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def ext(self, scan):
        """Types an extended key: NUL and the scan character ("H" or 72)."""
        self.keys(b"\0" + (bytes([scan]) if isinstance(scan, int) else scan.encode("latin-1")))

    def end_input(self):
        self.proc.stdin.close()

    # snapshots
    def snapshot_numbers(self):
        if not os.path.isdir(self.snapdir):
            return []
        out = []
        for name in os.listdir(self.snapdir):
            stem, dot, ext = name.partition(".")
            if ext == "txt" and stem.isdigit():
                out.append(int(stem))
        return sorted(out)

    def _wait_for(self, number, timeout):
        base = os.path.join(self.snapdir, "%04d" % number)
        needed = [base + ".png", base + ".txt"] + ([base + ".bk"] if self.want_bk else [])
        deadline = time.time() + timeout
        while time.time() < deadline:
            if all(os.path.exists(p) for p in needed):
                return Snapshot(base)
            if self.proc.poll() is not None and not all(os.path.exists(p) for p in needed):
                raise AssertionError(f"zelt ended (status {self.proc.returncode}) before "
                                     f"snapshot {number}: {self.stderr()}")
            time.sleep(0.02)
        raise AssertionError(f"no snapshot {number} after {timeout} s: {self.stderr()}")

    def wait_ready(self, timeout=15):
        """Waits until zelt handles SIGUSR1 (before that the signal would end it)."""
        deadline = time.time() + timeout
        bit = 1 << (signal.SIGUSR1 - 1)
        while time.time() < deadline:
            if self.proc.poll() is not None:
                raise AssertionError(f"zelt ended (status {self.proc.returncode}) at start: "
                                     f"{self.stderr()}")
            try:
                with open(f"/proc/{self.proc.pid}/status") as f:
                    for line in f:
                        if line.startswith("SigCgt:") and int(line.split()[1], 16) & bit:
                            return
            except OSError:
                pass
            time.sleep(0.01)
        raise AssertionError(f"zelt did not get ready within {timeout} s")

    def snapshot(self, timeout=15):
        """Sends SIGUSR1 and returns the new snapshot."""
        self.wait_ready()
        known = self.snapshot_numbers()
        number = (known[-1] if known else 0) + 1
        self.proc.send_signal(signal.SIGUSR1)
        return self._wait_for(number, timeout)

    def last_snapshot(self):
        known = self.snapshot_numbers()
        return Snapshot(os.path.join(self.snapdir, "%04d" % known[-1])) if known else None

    def wait_text(self, needle, timeout=20, interval=0.3):
        """Takes snapshots until the text shows needle; returns that snapshot."""
        deadline = time.time() + timeout
        shot = None
        while time.time() < deadline:
            shot = self.snapshot()
            if needle in shot.text:
                return shot
            time.sleep(interval)
        raise AssertionError(f"{needle!r} never showed; last screen:\n" +
                             (shot.text if shot else "(none)"))

    # the end
    def running(self):
        return self.proc.poll() is None

    def stop(self, sig=signal.SIGTERM, timeout=20):
        """Ends zelt with a signal (as closing the window does); returns its status."""
        if self.proc.poll() is None:
            try:
                self.wait_ready()
            except AssertionError:
                if self.proc.poll() is None:
                    raise
            if self.proc.poll() is None:
                self.proc.send_signal(sig)
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            raise AssertionError(f"zelt did not end within {timeout} s of signal {sig}")

    def wait(self, timeout=20):
        return self.proc.wait(timeout)

    def stderr(self):
        self._stderr.flush()
        with open(self.stderr_path, "rb") as f:
            return f.read().decode("latin-1")

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.proc.stdin:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
        self._stderr.close()
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


# ------------------------------------------------------- the station on the air

OWN = "N0CALL"


def cfig(source, port="COM1:", tnc_type=0, hf=0, alternate_path=0):
    """The bundled demonstration CFIG file, made into a station with a TNC;
    alternate_path: how often (%) the own reports go out through WW instead."""
    with open(os.path.join(source, "data", "station", "CFIGdemo.ZEL"), "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    lines[0] = f"{OWN:<9} @221200z4000.00N/07500.00W-Test station"
    lines[1] = f"{OWN:<9} 221200 >Test station"
    lines[3] = f'"{port}","TNC"'
    lines[4] = f"{tnc_type},0"
    lines[5] = '-1,"9600","ECHO"'
    lines[9] = f'"",{hf}'
    if alternate_path:
        assert lines[45] == "WW VIA WIDE,WIDE", lines[45]
        lines[47] = f'"WW",{alternate_path}'
    return "\r\n".join(lines)


class SimProcess:
    """A simulator process with its temporary folder: ended, and the folder
    removed, when the `with` block ends."""

    proc = None
    tmp = None

    def close(self):
        if self.proc.stdin:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
        self.proc.terminate()
        self.proc.wait(10)
        if self.tmp:
            shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


class Sim(SimProcess):
    """tools/tnc-sim on a pty, with its command log, record and feed."""

    def __init__(self, build, feed_lines, extra=()):
        """feed_lines: the monitor lines to emit, or None to emit the lines
        given to feed() later (the simulator's standard input)."""
        self.exe = os.path.join(build, "tools", "tnc-sim", "tnc-sim")
        if not os.path.exists(self.exe):
            raise Skip("tools/tnc-sim is not built")
        self.tmp = tempfile.mkdtemp(prefix="zelt-tnc-sim-")
        self.commands = os.path.join(self.tmp, "commands.txt")
        self.record = os.path.join(self.tmp, "record.txt")
        self.feed_path = os.path.join(self.tmp, "feed.txt")
        if feed_lines is not None:
            with open(self.feed_path, "w", encoding="latin-1") as f:
                f.write("\n".join(feed_lines) + "\n")
        self.proc = subprocess.Popen(
            [self.exe, "--commands", self.commands, "--record", self.record,
             "--feed", self.feed_path if feed_lines is not None else "-", "--escapes",
             "--crlf", "--split", "13", "--split-gap", "0.03", "--interval", "0.05",
             "--feed-delay", "0.5", *extra],
            stdout=subprocess.PIPE,
            stdin=subprocess.DEVNULL if feed_lines is not None else subprocess.PIPE, text=True)
        self.pty = self.proc.stdout.readline().strip()
        assert self.pty.startswith("/dev/"), self.pty

    def feed(self, lines):
        self.proc.stdin.write("".join(line + "\n" for line in lines))
        self.proc.stdin.flush()

    def command_lines(self):
        if not os.path.exists(self.commands):
            return []
        with open(self.commands, encoding="latin-1") as f:
            return f.read().splitlines()

    def wait_commands(self, last, timeout=30):
        deadline = time.time() + timeout
        while time.time() < deadline:
            lines = self.command_lines()
            if lines and lines[-1] == last:
                return lines
            time.sleep(0.1)
        raise AssertionError(f"the TNC never got {last!r}: {self.command_lines()}")


def station_dir(opts, maps=False, **kw):
    """A station directory with the bundled SYSTEM files (and with maps=True
    the maps, for the commands that draw) and a CFIG file with a TNC."""
    tmp = tempfile.mkdtemp(prefix="zelt-tnc-station-")
    for sub in ["SYSTEM"] + (["MAPS", "MAPLISTS"] if maps else []):
        shutil.copytree(os.path.join(opts.source, "data", "station", sub), os.path.join(tmp, sub))
    with open(os.path.join(tmp, "CFIGdemo.ZEL"), "wb") as f:
        f.write(cfig(opts.source, **kw).encode("latin-1"))
    # A demonstration script without steps: no keys but the test's.
    with open(os.path.join(tmp, "SYSTEM", "DEMO-SYS.ZEL"), "wb") as f:
        f.write(b"* No demonstration steps.\r\n")
    return tmp


def tables(shot):
    """The .bk records of a snapshot by kind: {"p": [...], "l": [...], ...}."""
    out = {}
    with open(shot.bk, "rb") as f:
        for line in f.read().decode("latin-1").split("\r\n"):
            kind, _, rest = line.partition(",")
            if kind:
                out.setdefault(kind, []).append(rest)
    return out


def entry(t, name):
    for rec in t.get("p", []):
        if rec[:9] == f"{name:<9}":
            return rec
    return None


def wait_tables(z, predicate, timeout=40):
    deadline = time.time() + timeout
    t = None
    while time.time() < deadline:
        t = tables(z.snapshot())
        if predicate(t):
            return t
        time.sleep(0.3)
    raise AssertionError(f"the tables never settled: {t}")


def wait_end_of_feed(z, timeout=40):
    """Waits until the heard list has the closing N0END line of a feed;
    returns the tables."""
    return wait_tables(z, lambda t: any(l.startswith("N0END") for l in t.get("l", [])),
                       timeout=timeout)


@contextlib.contextmanager
def on_the_air(opts, station, want_bk=True, ready=True):
    """zelt in the station directory with tools/tnc-sim on COM1, the feed
    typed in by the test; yields (sim, z) once the TNC set-up has ended in
    conv (and with ready, once zelt takes snapshots). The station directory
    is removed at the end."""
    try:
        with Sim(opts.build, None) as sim, \
                Zelt(opts.zelt, station=station, args=["--port", "COM1=" + sim.pty],
                     want_bk=want_bk) as z:
            sim.wait_commands("conv")
            if ready:
                z.wait_ready()
            yield sim, z
    finally:
        shutil.rmtree(station, ignore_errors=True)


def sent_lines(sim):
    """The lines of the packets the station transmitted, as the simulator
    recorded them."""
    if not os.path.exists(sim.record):
        return []
    with open(sim.record, encoding="latin-1") as f:
        return f.read().splitlines()


def sent_texts(sim):
    """The information fields of the packets the station transmitted."""
    if not os.path.exists(sim.record):
        return []
    with open(sim.record, encoding="latin-1") as f:
        return [line.rstrip("\n").split(":", 1)[1] for line in f if ":" in line]


def wait_sent(sim, text, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if text in sent_texts(sim):
            return sent_texts(sim)
        time.sleep(0.1)
    raise AssertionError(f"{text!r} was never sent: {sent_texts(sim)}")


def transmitted(z, sim, matches, what, tries=4):
    """XMT, Posit until lines for which matches(line) holds go out (an XMT
    within 8 seconds of the one before is refused); returns those lines."""
    for _ in range(tries):
        z.keys("XP")
        deadline = time.time() + 9.5
        while time.time() < deadline:
            found = [line for line in sent_lines(sim) if matches(line)]
            if found:
                return found
            time.sleep(0.2)
    raise AssertionError(f"no {what} was transmitted: {sent_lines(sim)}")


def wait_until(what, check, timeout=20, interval=0.1):
    """Waits until check() gives a true value and returns it."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        value = check()
        if value:
            return value
        time.sleep(interval)
    raise AssertionError(f"{what}: not within {timeout} s")


# ------------------------------------------------------------------- runner

def options(argv=None):
    p = argparse.ArgumentParser()
    p.add_argument("--zelt", required=True)
    p.add_argument("--source", required=True)
    p.add_argument("--build", required=True)
    p.add_argument("-k", dest="only", default=None, help="run the tests whose name has this")
    return p.parse_args(argv)


def run_tests(namespace, argv=None):
    """Runs every test_* function of the module with the parsed options."""
    opts = options(argv)
    tests = [(n, f) for n, f in namespace.items() if n.startswith("test_") and callable(f)]
    if opts.only:
        tests = [(n, f) for n, f in tests if opts.only in n]
    passed = failed = skipped = 0
    for name, fn in tests:
        start = time.time()
        try:
            fn(opts)
        except Skip as s:
            skipped += 1
            print(f"SKIP {name}: {s}", flush=True)
        except Exception:
            failed += 1
            print(f"FAIL {name} ({time.time() - start:.1f} s)", flush=True)
            traceback.print_exc()
        else:
            passed += 1
            print(f"ok   {name} ({time.time() - start:.1f} s)", flush=True)
    print(f"{passed} passed, {failed} failed" + (f", {skipped} skipped" if skipped else ""))
    sys.exit(1 if failed else 0)
