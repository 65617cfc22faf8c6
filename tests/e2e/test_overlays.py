"""Overlays, plots and special modes in the whole program against tools/tnc-sim:
an overlay file drawn and kept, the DF signal plot, the traffic plot asked
from the MAIL page, and the meteor-scatter bursts the TNC receives."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import (entry, on_the_air, run_tests, sent_texts, station_dir,  # noqa: E402
                         tables, wait_end_of_feed)

# EGA colours as the snapshots show them.
CYAN = (85, 255, 255)        # 11: overlay items
LIGHT_BLUE = (85, 85, 255)   # 9: DF strength 2
MAGENTA = (255, 85, 255)     # 13: traffic

OVERLAY = ("* Test digipeaters\r\n"
           "TDIGI1!3900.00N/07700.00W#PHG5360 centre digi\r\n"
           "TDIGI2!3905.00N/07705.00W#PHG3360 second digi\r\n")


def viewed_station(opts):
    """A station directory with the maps, viewing 39 N 77 W at range 64."""
    station = station_dir(opts, maps=True)
    path = os.path.join(station, "CFIGdemo.ZEL")
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    lines[6] = "39,77,64"
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("latin-1"))
    os.makedirs(os.path.join(station, "POS"))
    with open(os.path.join(station, "POS", "TESTDIGI.POS"), "wb") as f:
        f.write(OVERLAY.encode("latin-1"))
    return station


def count(shot, colour, box=(0, 0, 640, 300)):
    _, _, rows = shot.pixels()
    x1, y1, x2, y2 = box
    return sum(1 for y in range(y1, y2) for x in range(x1, x2) if rows[y][x] == colour)


def wait_pixels(z, colour, least, box=(0, 0, 640, 300), timeout=20):
    deadline = time.time() + timeout
    shot = None
    while time.time() < deadline:
        shot = z.snapshot()
        if count(shot, colour, box) >= least:
            return shot
        time.sleep(0.3)
    raise AssertionError(f"fewer than {least} pixels of {colour}:\n" + (shot.text if shot else ""))


def test_overlay_file_drawn_and_kept(opts):
    station = viewed_station(opts)
    with on_the_air(opts, station) as (sim, z):
        z.keys(" ")  # past the start notes to the map
        z.wait_text("Nmile")
        z.keys("MOO")  # MAPS, Overlays, Other
        z.wait_text("Enter Other filename")
        z.keys("TESTDIGI\r")
        z.wait_text("Add to p-list")
        z.keys("A")
        shot = wait_pixels(z, CYAN, 40)
        assert "TDIGI1" in shot.text and "TDIGI2" in shot.text, shot.text
        t = tables(shot)
        assert entry(t, "TDIGI1")[10:11] == "*", entry(t, "TDIGI1")
        assert entry(t, "TDIGI1")[18:44] == "3900.00N/07700.00W#PHG5360", entry(t, "TDIGI1")
        assert entry(t, "TDIGI2") is not None
        # Asked again from another page (MAIL): the map is shown first, and
        # the kept items are not added twice.
        z.keys("T")
        deadline = time.time() + 20
        while "Nmile" in z.snapshot().text:
            assert time.time() < deadline, "no MAIL page"
            time.sleep(0.3)
        z.keys("MOO\rA")  # the remembered name
        shot = wait_pixels(z, CYAN, 40)
        assert "Nmile" in shot.text, shot.text
        names = [rec[:9] for rec in tables(shot).get("p", [])]
        assert names.count("TDIGI1   ") == 1, names


def test_df_and_traffic_plots(opts):
    station = viewed_station(opts)
    with on_the_air(opts, station) as (sim, z):
        z.keys(" ")  # past the start notes to the map
        z.wait_text("Nmile")
        sim.feed(["N0DFA>ZELT:!3900.00N/07700.00W\\DFS2360/bearing",
                  "K1ABC>ZELT:!3910.00N/07720.00W-Home",
                  "W2XYZ>ZELT:!3850.00N/07640.00W-Home",
                  "W2XYZ>ZELT::K1ABC    :see you on the net{3",
                  "N0END>ZELT:>end of feed"])
        wait_end_of_feed(z)
        assert entry(tables(z.snapshot()), "N0DFA")[37:44] == "DFS2360"

        # The DF signal plot, heard reports: strength 2 in light blue.
        z.keys("MPDH")
        wait_pixels(z, LIGHT_BLUE, 300, box=(280, 140, 360, 210))
        # The return to the map ends it.
        z.keys(" ")
        deadline = time.time() + 20
        while count(z.snapshot(), LIGHT_BLUE, (280, 140, 360, 210)) > 50:
            assert time.time() < deadline, "the DF plot stayed"
            time.sleep(0.3)

        # The traffic plot from the MAIL page: the map first, then the line.
        z.keys("T")
        z.wait_text("W2XYZ>K1ABC:see you on the net")
        z.keys("MPT")
        shot = wait_pixels(z, MAGENTA, 60)
        assert "see you on the net" not in shot.text, shot.text


def test_meteor_scatter_bursts(opts):
    station = viewed_station(opts)
    with on_the_air(opts, station, want_bk=False) as (sim, z):
        z.ext(31)  # Alt-S: SETUP
        z.keys("FM")  # Formats, Mscatter
        z.wait_text("Enter beam heading")
        z.keys("90\r100\rSKED\r100\r")
        shot = z.wait_text("Select transmit sector")
        assert "Select transmit sector ( 1)" in shot.text, shot.text
        # The sector of the present quarter minute, a little ahead.
        sector = int(time.gmtime(time.time() + 3).tm_sec // 15) + 1
        z.keys(f"{sector}\r")
        deadline = time.time() + 90
        while sent_texts(sim).count("]-[SKED^91") < 20:
            assert time.time() < deadline, sent_texts(sim)
            time.sleep(0.5)
        z.wait_text("MScat Sectr")
        # Bursts go direct, with the grid square as the destination.
        commands = sim.command_lines()
        assert "FULL ON" in commands, commands
        unproto = [c for c in commands if c.startswith("UN ")][-1]
        assert unproto == "UN FN20ma", commands  # the own grid square, no path


if __name__ == "__main__":
    run_tests(globals())
