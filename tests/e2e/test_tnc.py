"""The station headless against tools/tnc-sim: the TNC set-up it sends, monitor
lines of every kind fed in (split across reads, CR LF endings, junk, port
prefixes, over-long lines, own packets), and the station table read back from
a snapshot's NNNN.bk."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import Skip, Zelt, run_tests  # noqa: E402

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


class Sim:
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

    def close(self):
        if self.proc.stdin:
            try:
                self.proc.stdin.close()
            except OSError:
                pass
        self.proc.terminate()
        self.proc.wait(10)
        shutil.rmtree(self.tmp, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False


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


def commands_of(opts, name):
    with open(os.path.join(opts.source, "data", "station", "SYSTEM", name), encoding="latin-1") as f:
        return [line.rstrip("\r\n") for line in f if not line.startswith("*")]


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


BASE = "N0AAG>ZELT:!4903.50N/07201.75W>"

FEED = [
    "N0AAA>ZELT,WIDE*:!4903.50N/07201.75W>Mobile",
    "N0AAB>ZELT:@092345z4903.50N/07201.75W>088/036 Moving",
    "p1 N0AAC>ZELT:=4903.50N\\\\07201.75W#PHG5132",
    "\\x07abcN0AAD>ZELT:Hello!4903.50N/07201.75W-Home",
    "N0AAE>ZELT:[FM18LW]Grid",
    "N0AAF>ZELT:!4903.50N/07201.75W>" + "x" * 120,      # 151 characters: "Long"
    BASE + "y" * (150 - len(BASE)),                      # 150 characters: decoded
    OWN + ">ZELT,WIDE*:!4100.00N/07600.00W-Heard back",  # the own packet
    "N0AAH>ZELT:@092345x4903.50N/07201.75W>Bad stamp",
    "N0AAI>ZELT:>Net tonight",
    "N0AAJ>ZELT:!49%3.50N/07201.75W>Refused",
    "N0END>ZELT:>end of feed",
]


def test_set_up_and_position_reports(opts):
    station = station_dir(opts)
    try:
        with Sim(opts.build, FEED) as sim, \
                Zelt(opts.zelt, station=station, args=["--port", "COM1=" + sim.pty],
                     stdin=None, want_bk=True) as z:
            expected = commands_of(opts, "initTAPR.TNC") + [
                "UN ZELT VIA RELAY,WIDE", "MYCALL " + OWN, "MYA RELAY", "conv"]
            assert sim.wait_commands("conv") == expected, sim.command_lines()

            t = wait_tables(z, lambda t: any(l.startswith("N0END") for l in t.get("l", [])))
            stamp = r"\d{6}z"
            assert re.fullmatch(r"N0AAA     !" + stamp + r"4903\.50N/07201\.75W>Mobile",
                                entry(t, "N0AAA")), entry(t, "N0AAA")
            assert entry(t, "N0AAB") == "N0AAB     @092345z4903.50N/07201.75W>088/036 Moving"
            assert re.fullmatch(r"N0AAC     =" + stamp + r"4903\.50N\\07201\.75W#PHG5132",
                                entry(t, "N0AAC")), entry(t, "N0AAC")
            assert re.fullmatch(r"N0AAD     !" + stamp + r"4903\.50N/07201\.75W-Home",
                                entry(t, "N0AAD")), entry(t, "N0AAD")
            assert entry(t, "N0AAE") == "N0AAE     [FM18LW]3856.0 N/07702.8 W/[FM18LW]Grid"
            assert entry(t, "N0AAF") is None
            assert entry(t, "N0AAG") is not None and entry(t, "N0AAG").endswith("y" * 35)
            assert entry(t, "N0AAH") is None
            assert entry(t, "N0AAJ") is None
            assert not any(rec.startswith(OWN) for rec in t.get("p", []))
            heard = {l[:9].strip(): l for l in t.get("l", [])[1:]}
            assert heard["N0AAI"][17:] == ">Net tonight", heard["N0AAI"]
            assert any(a.endswith(">Net tonight") for a in t.get("a", [])), t.get("a")
            # The path lines: heard direct ("*") or through a digipeater.
            paths = {d[1:].split(">")[0]: d for d in t.get("d", [])}
            assert paths["N0AAA"].startswith(" N0AAA>ZELT,WIDE*:"), paths["N0AAA"]
            assert paths["N0AAB"].startswith("*N0AAB>ZELT:"), paths["N0AAB"]
            # The packet line shows the last line and its tag.
            bottom = z.snapshot().row(25)
            assert bottom[1:5] == "New:" and "N0END>ZELT:>end of feed" in bottom, bottom
    finally:
        shutil.rmtree(station, ignore_errors=True)


def test_aea_tnc_on_hf(opts):
    # An AEA TNC on HF: its own set-up, and the destination after the last ">".
    station = station_dir(opts, tnc_type=-1, hf=-1)
    feed = ["N0AAK>WIDE>ZELT:!4903.50N/07201.75W>AEA header",
            "N0AAL>OTHER:!4903.50N/07201.75W>Not for us",
            "N0END>ZELT:>end of feed"]
    try:
        with Sim(opts.build, feed) as sim, \
                Zelt(opts.zelt, station=station, args=["--port", "COM1=" + sim.pty],
                     stdin=None, want_bk=True) as z:
            expected = commands_of(opts, "initAEA.tnc") + [
                "UN ZELT VIA RELAY,WIDE", "MYCALL " + OWN, "HBAUD 300", "VHF off", "MAX 1",
                "AX25 off", "MYA ECHO", "conv"]
            assert sim.wait_commands("conv") == expected, sim.command_lines()
            t = wait_tables(z, lambda t: any(l.startswith("N0END") for l in t.get("l", [])))
            assert entry(t, "N0AAK") is not None
            assert entry(t, "N0AAL") is None  # "OTHER" is no station destination
    finally:
        shutil.rmtree(station, ignore_errors=True)


def test_direct_filter_and_packet_line_tags(opts):
    # FILTERS Direct on: digipeated packets are tagged "Via?" and not decoded;
    # the source's own "*" and a "*" in the information field do not count.
    station = station_dir(opts, maps=True)
    try:
        with Sim(opts.build, None) as sim, \
                Zelt(opts.zelt, station=station, args=["--port", "COM1=" + sim.pty],
                     want_bk=True) as z:
            sim.wait_commands("conv")
            z.wait_ready()
            z.keys("CFD")  # CONTROLS, Filters, Direct
            z.wait_text("|DIRECT")
            sim.feed([
                "N0AAA>ZELT,WIDE*:!4903.50N/07201.75W>Digipeated",
                "N0AAB>ZELT,RELAY,WIDE:!4903.50N/07201.75W>Path not used",
                "N0AAC*>ZELT:!4903.50N/07201.75W>Star source",
                "N0AAD>ZELT:!4903.50N/07201.75W>Star* in the text",
                "N0AAE>ZELT,RELAY*,WIDE:>Digipeated status",
                "N0END>ZELT:>end of feed",
                OWN + ">ZELT:!4100.00N/07600.00W-Own packet heard",
            ])
            t = wait_tables(z, lambda t: any(l.startswith("N0END") for l in t.get("l", [])))
            assert entry(t, "N0AAA") is None
            assert entry(t, "N0AAB") is not None
            assert entry(t, "N0AAC") is not None
            assert entry(t, "N0AAD") is not None
            heard = {l[:9].strip() for l in t.get("l", [])[1:]}
            assert "N0AAA" not in heard and "N0AAE" not in heard, heard
            # The last line is the own packet: tagged "My:" and not decoded.
            shot = z.wait_text("-Own packet heard")
            bottom = shot.row(25)
            assert bottom[1:4] == "My:" and (OWN + ">ZELT:") in bottom, bottom
            sim.feed(["N0AAF>ZELT,WIDE*:>one more through a digipeater"])
            shot = z.wait_text("one more through")
            assert shot.row(25)[1:5] == "Via?", shot.row(25)
            sim.feed(["N0AAG>ZELT:!4903.50N/07201.75W>" + "x" * 120])  # 151 characters
            shot = z.wait_text("N0AAG>ZELT:")
            assert shot.row(25)[1:5] == "Long", shot.row(25)
    finally:
        shutil.rmtree(station, ignore_errors=True)


class BusyMachine:
    """One busy loop per processor, for as long as the block runs."""

    def __enter__(self):
        self.loops = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
                      for _ in range(os.cpu_count() or 2)]
        return self

    def __exit__(self, *exc):
        for p in self.loops:
            p.kill()
        for p in self.loops:
            p.wait()
        return False


def test_no_line_lost_during_command_exchanges(opts):
    # Monitored lines a second or less apart, on a loaded machine, while the
    # station talks to the TNC in command mode: the first status report with
    # its beacon reload (8 s after the set-up), own reports whose alternate
    # path changes the UNPROTO setting, a path from the digipeater list
    # (OPERATIONS, Digipath), a path typed in (OPERATIONS, E) and XMT. Every
    # line reaches the table.
    station = station_dir(opts, maps=True, alternate_path=50)
    names = [f"N0R{i:03d}" for i in range(70)]

    def feed_all(sim):
        for i, name in enumerate(names):
            sim.feed([f"{name}>ZELT,WIDE2-1:!{4900 + i % 50:04d}.50N/07201.75W>Line {i}"])
            time.sleep(0.2 + (i % 5) * 0.2)
        sim.feed(["N0END>ZELT:>end of feed"])

    def ask(z, keys, prompt):
        """Types keys and waits for the question they open."""
        z.keys(keys)
        z.wait_text(prompt, interval=0.1)

    try:
        with BusyMachine(), Sim(opts.build, None) as sim, \
                Zelt(opts.zelt, station=station, args=["--port", "COM1=" + sim.pty],
                     want_bk=True) as z:
            sim.wait_commands("conv")
            z.wait_ready()
            feeder = threading.Thread(target=feed_all, args=(sim,))
            feeder.start()
            try:
                time.sleep(5)
                ask(z, "O", "OPERATIONS:")
                ask(z, "D", "Enter/List/Save/Del/Alt")
                z.keys("WW\r")
                sim.wait_commands("conv")
                time.sleep(2)
                ask(z, "O", "OPERATIONS:")
                ask(z, "E", "Enter a new path")
                z.keys("WIDE2-2\r")
                time.sleep(3)
                ask(z, "X", "XMT WHICH")
                z.keys("P")
                time.sleep(9)
                ask(z, "X", "XMT WHICH")
                z.keys("A")
                time.sleep(2)
                ask(z, "O", "OPERATIONS:")
                ask(z, "D", "Enter/List/Save/Del/Alt")
                z.keys("RW\r")
            finally:
                feeder.join()
            t = wait_tables(z, lambda t: any(l.startswith("N0END") for l in t.get("l", [])),
                            timeout=60)
            missing = [n for n in names if entry(t, n) is None]
            sent = sim.command_lines()
            assert not missing, (f"{len(missing)} of {len(names)} lines lost: {missing}\n"
                                 f"TNC commands: {sent}")
            # The exchanges took place: the beacon reload, both paths, XMT.
            for command in ["D", "UN ZELT VIA WIDE,WIDE", "UN ZELT VIA WIDE2-2",
                            "UN ZELT VIA RELAY,WIDE"]:
                assert command in sent, (command, sent)
            with open(sim.record, encoding="latin-1") as f:
                assert len(f.read().splitlines()) >= 3, "XMT sent the own reports"
    finally:
        shutil.rmtree(station, ignore_errors=True)


if __name__ == "__main__":
    run_tests(globals())
