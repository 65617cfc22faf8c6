"""Vek reports, objects and items, queries and remote control through a pty
TNC: the entries stored, the telemetry line of the ALL page, the own reports
brought forward by a query, and the remote silence with a wrong and the
right check value."""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import (Sim, Zelt, entry, on_the_air, run_tests, sent_lines,  # noqa: E402
                         station_dir, wait_end_of_feed, wait_until)

# Longitude 118 32.45 W, course 88, speed 36, symbol ">", table "/".
VEK = "`.<IoXt>/"


def silence(first, second, hour=None, day=None):
    now = time.localtime()
    hour = now.tm_hour if hour is None else hour
    day = now.tm_mday if day is None else day
    return "N0REM>ZELT:!ZELTM>QRT %s at %02dh   %s on %02d please" % (first, hour, second, day)


def test_reports_and_objects_are_stored(opts):
    station = station_dir(opts)
    feed = [
        "N0VEK>S20PUY,WIDE1-1:" + VEK + "Mobile",
        "N0EMG>320059:" + VEK + "`0102",
        "N0SND>ZELT:;LEADER   *092345z4003.50N/07501.75W>Lead car",
        "N0SND>ZELT:;GONE     *092345z4003.50N/07501.75W>Soon gone",
        "N0SND>ZELT:;GONE     _092400z4003.50N/07501.75W>",
        "N0SND>ZELT:;GHOST    _092400z4003.50N/07501.75W>",
        "K1AB>ZELT:)AID#2!4002.50N/07502.75WaFirst aid",
        "N0SND>ZELT:;N0CALL   *092345z4100.00N/07300.00W>Not us",
        "N0END>ZELT:>end of feed",
    ]
    try:
        with Sim(opts.build, feed) as sim, \
                Zelt(opts.zelt, station=station, args=["--port", "COM1=" + sim.pty],
                     stdin=None, want_bk=True) as z:
            t = wait_end_of_feed(z)
            vek = entry(t, "N0VEK")
            assert vek[10:11] == "/" and vek[18:] == \
                "3200.59N/11832.45W>088/036/Vek-E/M3/Returning. Mobile", vek
            emergency = entry(t, "N0EMG")
            assert emergency[9] == "A" and emergency.endswith("/Vek-E/M7/EMERGENCY!"), emergency
            assert any(a.endswith("T#VEK,001,---,002,---,---") for a in t.get("a", [])), t.get("a")
            leader = entry(t, "LEADER")
            assert leader.startswith("LEADER    *092345z4003.50N/07501.75W>Lead car"), leader
            assert leader[74:80] == "<0SND>", leader
            assert entry(t, "GONE")[10:18] == "-092400z", entry(t, "GONE")
            assert entry(t, "GHOST") is None
            item = entry(t, "AID#2")
            assert item[10] == "*" and item[74:80] == "<K1AB>", item
            assert not any(rec.startswith("N0CALL ") for rec in t["p"]), t["p"]
    finally:
        shutil.rmtree(station, ignore_errors=True)


def posits(sim):
    return [l for l in sent_lines(sim) if ":=" in l]


def test_query_brings_the_position_forward_and_silence_stops_it(opts):
    station = station_dir(opts, maps=True)
    with on_the_air(opts, station, ready=False) as (sim, z):
        # The position reports go out at +2 and +11.6 seconds; the next
        # one is due 20 seconds after the second. A query with a radius
        # below 8 brings it forward to 5 seconds (plus a pass of 5).
        wait_until("a second position report", lambda: len(posits(sim)) >= 2, 60, interval=0.2)
        start = time.time()
        sim.feed(["N0ASK>ZELT:?ZELT? 40.00,-75.00  ,    5"])
        wait_until("a third position report", lambda: len(posits(sim)) >= 3, 20, interval=0.2)
        # Without the query it would come about 20 seconds after the
        # second; the margin is for a loaded machine.
        assert time.time() - start < 17, time.time() - start

        sim.feed([silence("123", "456")])  # wrong check value: shown, nothing else
        shot = z.wait_text("456 on", timeout=20)
        assert shot.row(12)[19:26] == "!ZELTM>", shot.row(12)
        # A wrong check value leaves the station transmitting: the countdown
        # comes back on the top row (within a few scheduler passes, however
        # loaded the machine).
        wait_until("the countdown on the top row", lambda: "ToGo:" in z.snapshot().row(1),
                   timeout=20, interval=0.5)
        sim.feed([silence("123", "457")])
        shot = z.wait_text("OFF! ", timeout=20)
        assert "457 on" in shot.row(12), shot.row(12)
        sent = len(sent_lines(sim))
        time.sleep(6)
        assert len(sent_lines(sim)) == sent, sent_lines(sim)[sent:]


if __name__ == "__main__":
    run_tests(globals())
