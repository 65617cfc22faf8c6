"""The station headless with a GPS: tools/instr-sim replaying NMEA sentences
on a pty as the GPS on its own port, or the GPS sharing the TNC port (the
single-port mode) through tools/tnc-sim. The own entry follows the GPS, the
position the station transmits is the GPS's, and the NMEA output reaches the
GPS port."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import (Sim, SimProcess, Skip, Zelt, run_tests, sent_lines, station_dir,  # noqa: E402
                         transmitted, wait_end_of_feed)

GPS_POSITION = "4807.03N/01131.00E"


def fixture(opts, name):
    return os.path.join(opts.source, "tests", "fixtures", "nmea", name)


class Instrument(SimProcess):
    """tools/instr-sim on a pty; what the station writes to it is recorded."""

    def __init__(self, build, feed, extra=()):
        exe = os.path.join(build, "tools", "instr-sim", "instr-sim")
        if not os.path.exists(exe):
            raise Skip("tools/instr-sim is not built")
        self.tmp = tempfile.mkdtemp(prefix="zelt-instr-sim-")
        self.record = os.path.join(self.tmp, "record.txt")
        # A GPS at 4800 baud, a sentence each 0.1 s: a refresh's 2.2 seconds
        # see every sentence at least once after its GGA.
        args = [exe, "--record", self.record, "--interval", "0.1", "--loop", *extra]
        if feed:
            args += ["--feed", feed]
        self.proc = subprocess.Popen(args, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                     text=True)
        self.pty = self.proc.stdout.readline().strip()
        assert self.pty.startswith("/dev/"), self.pty

    def received(self):
        if not os.path.exists(self.record):
            return ""
        with open(self.record, encoding="latin-1", newline="") as f:
            return f.read()


def gps_station(opts, cfig_lines):
    """The station directory of station_dir with some CFIG lines replaced."""
    station = station_dir(opts)
    path = os.path.join(station, "CFIGdemo.ZEL")
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    for number, text in cfig_lines.items():
        lines[number] = text
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("latin-1"))
    return station


def transmitted_position(z, tnc):
    """XMT, Posit until a position of the GPS goes out; returns the lines sent."""
    return transmitted(z, tnc, lambda line: GPS_POSITION in line, "position from the GPS")


# The own report carries the current time.
OWN_REPORT = r":@\d{6}z" + re.escape(GPS_POSITION) + r"-054/005/ZELT/good RMC Fix/A=001789"


def test_gps_on_its_own_port_moves_the_own_station_and_its_reports(opts):
    station = gps_station(opts, {
        10: '-1,"COM2:"',       # a GPS on the second port
        14: "0,-1",             # NMEA output to it
        16: "5,20",             # refresh every 5 s, sensor period 20 s
    })
    try:
        with Sim(opts.build, None) as tnc, \
                Instrument(opts.build, fixture(opts, "drive.nmea")) as gps, \
                Zelt(opts.zelt, station=station,
                     args=["--port", "COM1=" + tnc.pty, "--port", "COM2=" + gps.pty],
                     want_bk=True) as z:
            tnc.wait_commands("conv")
            z.wait_ready()
            time.sleep(6)  # the first refresh comes 5 seconds after the TNC set-up
            # The RMC refined by its VTG, the GGA's altitude kept: the own
            # report carries the GPS's position, course and speed.
            sent = transmitted_position(z, tnc)
            assert re.search(OWN_REPORT, sent[0]), sent
            # The NMEA output of the own entry when it is offered: Down puts
            # the list cursor on the own line, ENTER opens the line's
            # commands, and once they are answered (ENTER: none) the current
            # station is offered.
            z.keys("P\0P\r\r")
            deadline = time.time() + 15
            while time.time() < deadline and "$GPVTG" not in gps.received():
                time.sleep(0.2)
            out = gps.received()
            assert re.search(r"\$GPGGA,\d{6},4807\.03,N,01131\.00,E,4,,,001789,F,,,,\*[0-9A-F]{2}\r\n",
                             out), out
            assert "$GPVTG,054,T,,M,005,N,,K*4A\r\n" in out, out
    finally:
        shutil.rmtree(station, ignore_errors=True)


def test_silent_gps_keeps_the_station_running(opts):
    station = gps_station(opts, {10: '-1,"COM2:"', 16: "5,20"})
    try:
        with Sim(opts.build, None) as tnc, \
                Instrument(opts.build, None, extra=["--silent"]) as gps, \
                Zelt(opts.zelt, station=station,
                     args=["--port", "COM1=" + tnc.pty, "--port", "COM2=" + gps.pty],
                     want_bk=True) as z:
            tnc.wait_commands("conv")
            z.wait_ready()
            time.sleep(8)
            # Keys are still answered; the own report keeps its position.
            z.keys("XP")
            deadline = time.time() + 15
            while time.time() < deadline and not any("4000.00N/07500.00W" in line
                                                      for line in sent_lines(tnc)):
                time.sleep(0.2)
            assert any("4000.00N/07500.00W" in line for line in sent_lines(tnc)), sent_lines(tnc)
    finally:
        shutil.rmtree(station, ignore_errors=True)


def test_single_port_gps_through_the_tnc_port(opts):
    station = gps_station(opts, {11: '-1,0,"4800"'})
    with open(fixture(opts, "drive.nmea"), encoding="latin-1") as f:
        sentences = f.read().splitlines()
    try:
        with Sim(opts.build, sentences + ["N0END>ZELT:>end of feed"]) as tnc, \
                Zelt(opts.zelt, station=station, args=["--port", "COM1=" + tnc.pty],
                     want_bk=True) as z:
            tnc.wait_commands("conv")
            wait_end_of_feed(z)
            sent = transmitted_position(z, tnc)
            assert re.search(OWN_REPORT, sent[0]), sent
    finally:
        shutil.rmtree(station, ignore_errors=True)


if __name__ == "__main__":
    run_tests(globals())
