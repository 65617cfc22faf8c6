"""The station headless with a weather station on its second port:
tools/instr-sim replays recorded ULTIMETER and Davis byte streams on a pty.
The own entry carries the instrument's weather, the position report the
station transmits carries it too, and a METAR file updates an airport."""

import os
import re
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import Sim, Zelt, run_tests, transmitted  # noqa: E402
from test_gps import Instrument, gps_station  # noqa: E402


def fixture(opts, name):
    return os.path.join(opts.source, "tests", "fixtures", "wx", name)


def wx_station(opts, wx_type, rain_factor):
    return gps_station(opts, {
        10: '0,"COM2:"',                      # the second port, no GPS
        11: '0,0,"2400"',
        12: f"{wx_type},{rain_factor},0",     # the weather station and its rain gauge
        16: "5,20",                           # a poll every 5 s, sensor period 20 s
    })


def run_instrument(opts, wx_type, rain_factor, feed, extra, pattern):
    station = wx_station(opts, wx_type, rain_factor)
    try:
        with Sim(opts.build, None) as tnc, \
                Instrument(opts.build, fixture(opts, feed), extra=extra) as wx, \
                Zelt(opts.zelt, station=station,
                     args=["--port", "COM1=" + tnc.pty, "--port", "COM2=" + wx.pty],
                     want_bk=True) as z:
            tnc.wait_commands("conv")
            z.wait_ready()
            time.sleep(7)  # the first poll comes 5 seconds after the TNC set-up
            # XMT, Posit until a report matching the pattern goes out.
            return transmitted(z, tnc, lambda line: re.search(pattern, line),
                               f"weather report matching {pattern}"), wx.received()
    finally:
        shutil.rmtree(station, ignore_errors=True)


def test_ultimeter_2000_logger_records_become_the_own_weather(opts):
    # Speeds 10, 11 and 12 mph smoothed; the rain counter of the first
    # reading fills the history; the temperature below zero keeps its sign.
    sent, _ = run_instrument(opts, -1, 100, "ultimeter2000.txt", [],
                             r":@\d{6}z\d{4}\.\d\d[NS]/\d{5}\.\d\d[EW]_180/01\dg01\dt-10r00\dp00\d"
                             r"\.\.\.\.h45b10132dU2k")
    assert sent


def test_ultimeter_2_records_become_the_own_weather(opts):
    sent, _ = run_instrument(opts, -1, 0, "ultimeter2.txt", [],
                             r"_360/01\dg01\dt077#001[89]p\.\.\.\.\.\.\.dUII")
    assert sent


def test_davis_console_answers_its_loop_request(opts):
    sent, received = run_instrument(opts, -4, 100, "davis-loop.esc",
                                    ["--escapes", "--no-ending", "--wait-for", "LOOP"],
                                    r"_270/01\dg01\dt-05r00\dp00\d\.\.\.\.h85b10129dDvs")
    assert "LOOP\xff\xff\r" in received, repr(received)
    assert sent


if __name__ == "__main__":
    run_tests(globals())
