"""The station headless against tools/tnc-sim for a couple of minutes of its
clock: the own reports it transmits, their formats, their spacing under the
growth rule, the beacon reload before the status, the alternate-path UNPROTO
changes, the XMT command with its refusal, and the status rows."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import SimProcess, Skip, Zelt, run_tests  # noqa: E402

OWN = "N0TEST"
POSIT = "=3900.00N/09600.00W-Beacon test station"
STATUS_TEXT = "Testing the beacons"


def cfig(source):
    """The bundled CFIG file made into a station with a TNC on COM1 and one
    alternate path, WW, drawn half of the time."""
    with open(os.path.join(source, "data", "station", "CFIGdemo.ZEL"), "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    lines[0] = f"{OWN:<9} @221200z3900.00N/09600.00W-Beacon test station"
    lines[1] = f"{OWN:<9} 221200 >221200z {STATUS_TEXT}"
    lines[3] = '"COM1:","TNC"'
    lines[4] = "0,0"
    lines[5] = '-1,"9600","ECHO"'
    assert lines[45] == "WW VIA WIDE,WIDE", lines[45]
    lines[46] = '"RW",0'
    lines[47] = '"WW",50'
    return "\r\n".join(lines)


class Sim(SimProcess):
    """tools/tnc-sim on a pty; the transmitted packets are timed as they arrive."""

    def __init__(self, build):
        self.exe = os.path.join(build, "tools", "tnc-sim", "tnc-sim")
        if not os.path.exists(self.exe):
            raise Skip("tools/tnc-sim is not built")
        self.tmp = tempfile.mkdtemp(prefix="zelt-beacon-sim-")
        self.commands = os.path.join(self.tmp, "commands.txt")
        self.record = os.path.join(self.tmp, "record.txt")
        self.proc = subprocess.Popen(
            [self.exe, "--commands", self.commands, "--record", self.record],
            stdout=subprocess.PIPE, stdin=subprocess.DEVNULL, text=True)
        self.pty = self.proc.stdout.readline().strip()
        assert self.pty.startswith("/dev/"), self.pty
        self.packets = []   # (arrival time, line)
        self.seen = 0

    def _lines(self, path):
        if not os.path.exists(path):
            return []
        with open(path, encoding="latin-1") as f:
            return f.read().splitlines()

    def command_lines(self):
        return self._lines(self.commands)

    def poll(self):
        lines = self._lines(self.record)
        now = time.time()
        for line in lines[self.seen:]:
            self.packets.append((now, line))
        self.seen = len(lines)

    def watch(self, seconds, until=None):
        """Collects packets for the given seconds, or until until(packets)
        holds (then returns True)."""
        end = time.time() + seconds
        while time.time() < end:
            self.poll()
            if until is not None and until(self.packets):
                return True
            time.sleep(0.05)
        return False


def split(packet):
    """source>dest,path:text -> (path, text)."""
    head, _, text = packet.partition(":")
    parts = head.split(",")
    assert parts[0] == OWN + ">ZELT", packet
    return ",".join(parts[1:]), text


def test_own_reports_their_formats_spacing_and_xmt(opts):
    tmp = os.path.join(tempfile.mkdtemp(prefix="zelt-beacon-"), "station")
    shutil.copytree(os.path.join(opts.source, "data", "station"), tmp)
    with open(os.path.join(tmp, "CFIGdemo.ZEL"), "wb") as f:
        f.write(cfig(opts.source).encode("latin-1"))
    # A demonstration script without steps: the keys are the test's alone.
    with open(os.path.join(tmp, "SYSTEM", "DEMO-SYS.ZEL"), "wb") as f:
        f.write(b"* No demonstration steps.\r\n")
    try:
        with Sim(opts.build) as sim, \
                Zelt(opts.zelt, station=tmp, args=["--port", "COM1=" + sim.pty]) as z:
            # The TNC set-up ends in conv; the schedule starts there.
            deadline = time.time() + 60
            while "conv" not in sim.command_lines():
                assert time.time() < deadline, sim.command_lines()
                time.sleep(0.05)
            t0 = time.time()

            def posits_of(packets):
                return [(t, p) for t, p in packets if split(p)[1].startswith("=")]

            # Four positions come within about 72 s of the set-up (later on a
            # loaded machine), the fifth not before about 145 s: watch until
            # the fourth and 10 s beyond it.
            assert sim.watch(150, until=lambda ps: len(posits_of(ps)) >= 4), sim.packets
            sim.watch(10)

            posits = posits_of(sim.packets)
            status = [(t, p) for t, p in sim.packets if split(p)[1].startswith(">")]

            # Formats: the plain position form and the status line.
            for _, p in posits:
                assert split(p)[1] == POSIT, p
            assert len(status) == 1, sim.packets
            assert re.fullmatch(r">\d{6}z " + STATUS_TEXT, split(status[0][1])[1]), status

            # The schedule: status about 8 s after the set-up, position about 2 s;
            # then the position gaps of a change: 9.6, 20.2, 40.5 s. Each pass
            # comes 4.5 to 5.5 s after the last, a path change may wait up to
            # 5 s after the previous line, and the arrival times here are seen
            # late when the machine is busy: the bounds allow for that.
            assert 5 <= status[0][0] - t0 <= 8 + 16, status[0][0] - t0
            assert posits[0][0] - t0 <= 2 + 12, posits[0][0] - t0
            assert len(posits) == 4, [(round(t - t0, 1), p) for t, p in posits]
            period = 4
            for i in range(1, len(posits)):
                period = period * 1.9 + 2
                gap = posits[i][0] - posits[i - 1][0]
                assert period - 3 <= gap <= period + 16, (i, gap, period)

            # The beacon reload before the status, in command mode.
            cmds = sim.command_lines()
            i = cmds.index("MYCALL " + OWN, cmds.index("conv") + 1)
            assert cmds[i + 1] == "D", cmds[i:]
            assert re.fullmatch(r"BT !3900\.00N/09600\.00W-ZELT QRT @\d{6}z", cmds[i + 2]), cmds[i:]
            assert cmds[i + 3] == "UN ZELT VIA RELAY,WIDE", cmds[i:]
            assert cmds[i + 4] == "conv", cmds[i:]

            # Every packet went on the standard path or the alternate, and each
            # alternate in use was set with an UNPROTO command first.
            paths = {split(p)[0] for _, p in sim.packets}
            assert paths <= {"RELAY,WIDE", "WIDE,WIDE"}, paths
            if "WIDE,WIDE" in paths:
                assert "UN ZELT VIA WIDE,WIDE" in cmds, cmds

            # The status rows: ToGo with its time codes, transmitting on.
            shot = z.snapshot()
            assert re.match(r"ToGo:S\S+ P\S+", shot.row(1)[60:]), shot.row(1)
            assert shot.row(24).startswith(" XMT "), shot.row(24)
            assert re.fullmatch(r"\d{4}[ z]", shot.row(1)[55:60]), shot.row(1)

            # XMT, Posit: the position goes out at once; again within 9 seconds:
            # refused. The forced marker then makes the next pass send status and
            # position once more; nothing else is due in this window.
            # The second command follows as soon as the first position is seen,
            # so it comes well within the 9 seconds even on a busy machine.
            before = len(sim.packets)
            z.keys("XP")
            assert sim.watch(10, until=lambda ps: POSIT in [split(p)[1] for _, p in ps[before:]]), \
                sim.packets[before:]
            z.keys("XP")
            shot = z.wait_text("XMT aborted.")
            assert re.search(r" XMT aborted\.  You are transmitting too rapidly\.  "
                             r"\(Wait [0-8] secs\)\.\.\.", shot.row(25)), shot.row(25)
            sim.watch(30, until=lambda ps: len(ps) - before >= 3)
            sim.watch(3)
            window = [split(p)[1] for _, p in sim.packets[before:]]
            assert window.count(POSIT) == 2, window
            assert len([t for t in window if t.startswith(">")]) == 1, window
            assert len(window) == 3, window
            assert z.running(), z.stderr()
    finally:
        shutil.rmtree(os.path.dirname(tmp), ignore_errors=True)


if __name__ == "__main__":
    run_tests(globals())
