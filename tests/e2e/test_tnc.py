"""The station headless against tools/tnc-sim: the TNC set-up it sends, monitor
lines of every kind fed in (split across reads, CR LF endings, junk, port
prefixes, over-long lines, own packets), and the station table read back from
a snapshot's NNNN.bk."""

import os
import re
import shutil
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import (OWN, Sim, Zelt, entry, on_the_air, run_tests,  # noqa: E402
                         station_dir, wait_end_of_feed)


def commands_of(opts, name):
    with open(os.path.join(opts.source, "data", "station", "SYSTEM", name), encoding="latin-1") as f:
        return [line.rstrip("\r\n") for line in f if not line.startswith("*")]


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

            t = wait_end_of_feed(z)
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
            t = wait_end_of_feed(z)
            assert entry(t, "N0AAK") is not None
            assert entry(t, "N0AAL") is None  # "OTHER" is no station destination
    finally:
        shutil.rmtree(station, ignore_errors=True)


def test_direct_filter_and_packet_line_tags(opts):
    # FILTERS Direct on: digipeated packets are tagged "Via?" and not decoded;
    # the source's own "*" and a "*" in the information field do not count.
    station = station_dir(opts, maps=True)
    with on_the_air(opts, station) as (sim, z):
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
        t = wait_end_of_feed(z)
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
            t = wait_end_of_feed(z, timeout=60)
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
