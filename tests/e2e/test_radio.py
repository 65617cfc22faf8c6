"""Radiograms and track replay against tools/tnc-sim: a radiogram composed
with Alt-N goes out one tagged line per acknowledgement, a received one is
shown on the form, and a track file of the station directory is replayed."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import OWN, on_the_air, run_tests, sent_texts, station_dir, wait_sent  # noqa: E402

ALT_N = 0x31


def test_radiogram_exchange(opts):
    station = station_dir(opts)
    with on_the_air(opts, station, want_bk=False) as (sim, z):
        z.ext(ALT_N)
        answers = ["K1ABC", "12", "R", "", OWN, "3", "BOSTON MA", "1200", "MAY 25",
                   "JOHN DOE", "1 MAIN ST", "BOSTON", "", "", "HAPPY BIRTHDAY", "BT",
                   "73 BOB", "W1AW", "MAY 25"]
        for a in answers:
            z.keys(a + "\r")
            time.sleep(0.05)
        wait_sent(sim, "K1ABC    :N#\\12\\R\\\\N0CALL\\3\\BOSTON MA\\1200\\MAY 25\\{1")
        z.wait_text("To K1ABC    :NS\\73 BOB\\")
        for n, line in [(1, "NA\\JOHN DOE\\1 MAIN ST\\BOSTON\\\\{2"),
                        (2, "NT\\HAPPY BIRTHDAY{3"), (3, "NS\\73 BOB\\{4")]:
            sim.feed(["K1ABC>ZELT::" + OWN + "   :ack" + str(n)])
            wait_sent(sim, "K1ABC    :" + line, timeout=10)
        assert not any("NR\\" in t for t in sent_texts(sim)), sent_texts(sim)

        # A radiogram to the station: the form once the signature is in.
        # The simulator reads "\\" in its feed as one backslash.
        sim.feed([line.replace("\\", "\\\\") for line in [
                  "W2XYZ>ZELT::" + OWN + "   :N#\\7\\P\\\\W2XYZ\\4\\TRENTON NJ\\0930\\MAY 24\\{1",
                  "W2XYZ>ZELT::" + OWN + "   :NT\\ARRIVING MONDAY{2",
                  "W2XYZ>ZELT::" + OWN + "   :NS\\JIM\\{3"]])
        shot = z.wait_text(" R A D I O G R A M ")
        assert "W2XYZ      4     TRENTON NJ" in shot.text, shot.text
        assert "ARRIVING MONDAY" in shot.text, shot.text
        wait_sent(sim, "W2XYZ    :ack3", timeout=10)


def test_replay_of_a_history_file(opts):
    station = station_dir(opts, maps=True)
    os.makedirs(os.path.join(station, "HSTS"))
    records = ["K1ABC     @251200z3900.%02dN/07700.%02dW>" % (i, i) for i in range(10, 16)]
    with open(os.path.join(station, "HSTS", "TK251200.HST"), "wb") as f:
        f.write("".join(r + "\r\n" for r in records).encode("latin-1"))
    with on_the_air(opts, station, want_bk=False) as (sim, z):
        z.keys("F")
        time.sleep(0.3)
        z.keys("R")
        z.wait_text("TK251200.HST")
        z.keys("TK251200\r")
        time.sleep(0.3)
        z.keys("\r")
        shot = z.wait_text("REPLAYING TRACKS", timeout=10)
        assert "REPLAY CMDS:" in shot.text, shot.text
        shot = z.wait_text(records[-1], timeout=20)
        # The replay is over: the banner of the commands is gone.
        time.sleep(1)
        shot = z.snapshot()
        assert "REPLAY CMDS:" not in shot.text, shot.text


if __name__ == "__main__":
    run_tests(globals())
