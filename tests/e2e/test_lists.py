"""The station list pages and the hooked-station display through the keys of
standard input, over the tables of the bundled demonstration backup, read
from the text snapshots."""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import Zelt, run_tests, station_dir  # noqa: E402


def loaded(opts):
    """A station without a TNC whose tables come from the demonstration backup."""
    station = station_dir(opts, maps=True, port="NONE")
    shutil.copytree(os.path.join(opts.source, "data", "station", "BAKS"),
                    os.path.join(station, "BAKS"))
    return station


def start(opts, station):
    z = Zelt(opts.zelt, station=station)
    z.wait_ready()
    z.keys("FL")
    z.keys("BAKS\\DEMO-BK.ZEL\r")
    time.sleep(1)
    return z


def test_pages_cursor_and_line_commands(opts):
    station = loaded(opts)
    try:
        with start(opts, station) as z:
            z.keys("P")
            shot = z.wait_text("POSITIONS  (80 yard Pos filter is on)")
            assert shot.row(1).startswith("KEY=P"), shot.row(1)
            assert shot.row(5)[70:80] == "Pg 1 of 3 ", shot.row(5)
            assert shot.row(7).startswith("K1TOWR    @201405z"), shot.row(7)
            # Two rows down is the line of K1BHDG: its commands mark it special.
            z.ext("P")
            z.ext("P")
            z.ext("P")
            z.keys("\r")
            shot = z.wait_text("CMDS: Alarm, Delete, Edit, HOME, Move, Spcl, Track, UPlink")
            assert shot.row(22).startswith(" Cursr@*K1BHDG "), shot.row(22)
            z.keys("S")
            shot = z.wait_text("K1BHDG   S@")
            assert shot.row(8).startswith("K1BHDG   S@201402z"), shot.row(8)
            # The heard page: the queries first, then the stations with their counts.
            z.keys("H")
            shot = z.wait_text("HEARD @")
            assert shot.row(6).startswith("QUERIES    .  .  ."), shot.row(6)
            assert shot.row(8).startswith("K1TOWR     .  3  2  3"), shot.row(8)
            assert "ID's this Hour:" in shot.row(23), shot.row(23)
            # Find on the heard page moves the cursor onto the station's line.
            z.keys("OF")
            z.keys("k1rovr\r")
            shot = z.wait_text("L-LIST HOOKED COMMANDS:")
            assert shot.row(22).startswith(" Cursr@ K1ROVR-9 >ZELT,K1WALT*,WIDE:"), shot.row(22)
            assert " Heard:  .  6  5  6  6  5 " in shot.row(22), shot.row(22)
            z.keys("H")
            shot = z.wait_text("Nmile")
            assert z.running(), z.stderr()
    finally:
        shutil.rmtree(station, ignore_errors=True)


def test_hooking_on_the_map_and_not_found(opts):
    station = loaded(opts)
    try:
        with start(opts, station) as z:
            z.keys(" ")
            z.wait_text("Nmile")
            z.keys("OF")
            z.keys("K1SALM\r")
            shot = z.wait_text(" Cursr@ K1SALM")
            # ENTER on the station under the cursor hooks it.
            z.keys("\r")
            shot = z.wait_text(" HOOKED:  All-bcns, Del, Move")
            assert shot.row(22).startswith(" Hooked K1SALM   >ZELT,K1NSHR*,K1TOWR*:"), shot.row(22)
            assert shot.row(23).startswith(" Pos:@201321z4231.14N\\07053.82W-PHG5330"), shot.row(23)
            z.keys("OF")
            z.keys("NOBODY\r")
            shot = z.wait_text("STATION NOBODY NOT FOUND!")
            assert z.running(), z.stderr()
    finally:
        shutil.rmtree(station, ignore_errors=True)


if __name__ == "__main__":
    run_tests(globals())
