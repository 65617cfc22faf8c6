"""The demonstration: the bundled station directory runs its script headless,
unattended, from the first line to the end and into its second round, without
an error note. Its snapshots show the first map at once, the map at several
ranges, a hooked station, the pages (telemetry among them), the GPS plot, an
overlay file, a track replay, the help screen and the text panels.

The script is the bundled one with its waits shortened (every panel and every
"Z." pause takes one second), so that the whole round fits in about a minute
and a half of the station's real clock."""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import Zelt, run_tests  # noqa: E402

# Notes of the error trap: none of them may ever show.
ERROR_NOTES = ["OOOPS!", "-NotFound", "-BadName", "-Bad#", "SYNTAX-error",
               "ERROR! Check your ZELT SUBDIRECTORIES", "*DEVICE FAULT*",
               "I/O-glitch-", "Comm-buffer-overflow"]

# What a newcomer must get to see during one round.
PANELS = ["WELCOME TO THE ZELT STATION DEMONSTRATION", "RANGE 128:", "RANGE 8: THE CITY",
          "ENTER HOOKED it", "> steps to the next station", "OPERATIONS, Find (O F)",
          "RANGE 3: DOWNTOWN", "THE RACE ROUTE", "THE HARBOUR:", "WEATHER: the N key",
          "THE TELEMETRY PAGE", "THE POSITIONS PAGE (P)", "THE DIGIPEATERS PAGE (D)",
          "THE MESSAGES PAGE (R)", "SETUP (Alt-S), GPS",
          "MAPS, Overlays:", "FILE, Replay (F R)", "THE MENUS:", "THAT WAS THE TOUR"]
PAGES = {
    "digipeaters": "DIGIPEATERS USED",
    "ALL": " ALL NEW STATUS, MSGS and BLTNS Chronologically",
    "help": " Memory:",
    "path help": " DIGIPEATER PATHS",
    "telemetry": " ZELT TELEMETRY FOR Race control shack",
    "satellites": "AZ-EL DISPLAY",
    "replay": "**** REPLAYING TRACKS ***",
}
# What the keys of the new steps show, beside their panels.
SHOWN = {
    "hooked": " Hooked K1ROVR-9 ",
    "found": " Cursr@ N1RUNR-7 ",
    "telemetry sample": "K1NETC 004 1410 12.6",
    "messages": "Fm K1NETC   :Welcome to the net.",
    "overlay": " * DIGIPEATERS of the demonstration area",
}
# The bottom row of the replay: a record of the bundled track history.
REPLAYED = re.compile(r"(N1RUNR-7|K1VANS-9|N1BOAT-8)\s+@2013")
STATIONS = ["K1TOWR", "K1SAIL-8", "N1FLYR-11", "K1BLUE", "AID-MI13", "K1WXFR"]  # labels on the map
BLUE = (0, 0, 0xAA)  # EGA colour 1, the panels' box


def quick_script(source):
    path = os.path.join(source, "data", "station", "SYSTEM", "DEMO-SYS.ZEL")
    with open(path, "rb") as f:
        text = f.read().decode("latin-1")
    text = re.sub(r"(?m)^(Z>\d\d,\d\d,\d\d,\d\d,)\d\d", r"\g<1>01", text)
    text = re.sub(r"(?m)^Z\.\d+", "Z.1", text)
    # The help screen stays a few seconds, so a snapshot catches it on a busy machine.
    text = re.sub(r"(?m)^(\?H\r?\n)Z\.1\b", r"\g<1>Z.4", text)
    return text


def test_demonstration_runs_a_whole_round_unattended(opts):
    station = os.path.join(opts.source, "data", "station")
    script = quick_script(opts.source)
    with Zelt(opts.zelt, station=station, stdin=None,
              files={"SYSTEM/DEMO-SYS.ZEL": script}) as z:
        seen_panels, seen_pages, ranges, stations, shown = set(), set(), set(), set(), set()
        blue_panel = False
        welcome_again = False
        shots = 0
        deadline = time.time() + 240
        while time.time() < deadline and not welcome_again:
            shot = z.snapshot()
            shots += 1
            text = shot.text
            for note in ERROR_NOTES:
                assert note not in text, f"error note {note!r} on the screen:\n{text}"
            for panel in PANELS:
                if panel in text:
                    if panel == PANELS[0] and "THAT WAS THE TOUR" in seen_panels:
                        welcome_again = True
                    seen_panels.add(panel)
            for name, title in PAGES.items():
                if title in text:
                    seen_pages.add(name)
            shown.update(name for name, needle in SHOWN.items() if needle in text)
            if PAGES["replay"] in text and REPLAYED.match(shot.lines[-1]):
                shown.add("replayed record")
            if shots == 1:
                # The first map comes at once, before the welcome panel.
                assert re.match(r" Nmile\s+32", shot.row(1)), text
            # A panel is never left under the next one.
            assert sum(1 for p in PANELS if p in text) <= 1, text
            m = re.match(r" Nmile\s+(\d+)", shot.row(1))
            if m:
                ranges.add(int(m.group(1)))
                stations.update(s for s in STATIONS if s in text)
                if not blue_panel and any(p in text for p in PANELS):
                    _, _, rows = shot.pixels()
                    blue_panel = sum(1 for px in rows[200][::4] if px == BLUE) > 40
            time.sleep(0.25)

        missing = [p for p in PANELS if p not in seen_panels]
        assert not missing, f"panels never shown: {missing}"
        assert welcome_again, "the script did not start again after its end"
        missing = [p for p in PAGES if p not in seen_pages]
        assert not missing, f"pages never shown: {missing}"
        missing = [p for p in [*SHOWN, "replayed record"] if p not in shown]
        assert not missing, f"never shown: {missing}"
        assert {128, 32, 16, 8, 4, 3}.issubset(ranges), f"map ranges seen: {sorted(ranges)}"
        assert set(STATIONS) == stations, f"stations seen on the map: {sorted(stations)}"
        assert blue_panel, "no blue panel box in the snapshots of the map"
        assert shots > 40
        assert z.running(), "zelt ended during the demonstration: " + z.stderr()
        status = z.stop()
        assert status == 0, (status, z.stderr())
        for fault in ("runtime error", "AddressSanitizer"):
            assert fault not in z.stderr(), z.stderr()


if __name__ == "__main__":
    run_tests(globals())
