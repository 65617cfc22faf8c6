"""The station started on each bundled map list: it loads the list, the saved
view 1 (the list's default view) shows the list's first map with its lines and
labels, and a station directory without its map files ends the program with
the note that the maps are missing."""

import glob
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

try:
    from zeltharness import Skip, Zelt, run_tests  # noqa: E402
except ImportError:  # the harness comes with the station's front end
    print("SKIP test_maplists: tests/e2e/zeltharness.py is not there yet")
    sys.exit(0)

# (list, first map, range of the default view, a label of the first map at that view)
LISTS = [
    ("MAPLIST.USA", "USA", 2048, "Texas"),
    ("MAPLIST.WLD", "WORLD", 8192, "Moscow"),
]

WATER = (0, 170, 170)   # attribute 3 in the EGA palette


def station_ready(opts):
    if not os.path.exists(os.path.join(opts.source, "src", "exec", "Startup.h")):
        raise Skip("the station's start-up is not built yet (no src/exec/Startup.h)")
    if not os.path.exists(opts.zelt):
        raise Skip(f"no station program at {opts.zelt}")
    return os.path.join(opts.source, "data", "station")


def cfig_for(station, list_name):
    """The bundled CFIG file with another map list on line 3."""
    with open(os.path.join(station, "CFIGdemo.ZEL"), "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    assert lines[2].startswith("MAPLIST"), lines[2]
    lines[2] = list_name
    return "\r\n".join(lines)


def test_each_list_shows_its_first_map_at_its_default_view(opts):
    station = station_ready(opts)
    for list_name, first, rng, label in LISTS:
        # No demonstration: its first panel would cover the labels of the map.
        files = {"CFIGdemo.ZEL": cfig_for(station, list_name),
                 "SYSTEM/DEMO-SYS.ZEL": "* no demonstration here\r\n"}
        with Zelt(opts.zelt, station=station, files=files) as z:
            # "1" recalls saved view 1, which loading the list set to its default view.
            shot = None
            deadline = time.time() + 30
            while time.time() < deadline:
                z.wait_ready()
                z.keys("1")
                time.sleep(1.0)
                shot = z.snapshot()
                top = shot.row(1)
                if ("Nmile%4d" % rng) in top and (" " + first + " ") in top + " ":
                    break
            else:
                raise AssertionError(f"{list_name}: view 1 did not show {first} at range {rng}:\n"
                                     + (shot.text if shot else "(no snapshot)"))
            assert "Can't find MAPS" not in shot.text, shot.text
            assert "NotFound" not in shot.text, shot.text
            assert label in shot.text, f"{list_name}: no {label!r} label on {first}:\n{shot.text}"
            _, _, rows = shot.pixels()
            water = sum(1 for row in rows[20:330] for px in row if px == WATER)
            assert water > 300, f"{list_name}: only {water} pixels of coastline on {first}"
            assert z.running(), z.stderr()


def test_a_station_without_its_maps_ends_with_a_note(opts):
    station = station_ready(opts)
    bare = tempfile.mkdtemp(prefix="zelt-nomaps-")
    try:
        copy = os.path.join(bare, "station")
        shutil.copytree(station, copy, ignore=lambda d, names: [n for n in names if n.upper().endswith(".MAP")])
        assert not glob.glob(os.path.join(copy, "MAPS", "*.MAP"))
        with Zelt(opts.zelt, station=copy) as z:
            status = z.wait(40)
            shot = z.last_snapshot()
            said = z.stderr() + (shot.text if shot else "")
            assert "Can't find MAPS!" in said, said
            assert status != 0, status
    finally:
        shutil.rmtree(bare, ignore_errors=True)


if __name__ == "__main__":
    run_tests(globals())
