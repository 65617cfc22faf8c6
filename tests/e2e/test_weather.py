"""Weather and telemetry packets against tools/tnc-sim: a positionless weather
report of a known station, a relayed weather station record, the weather
alarm mark, and the telemetry page built from parameter messages and
samples."""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import entry, on_the_air, run_tests, station_dir, wait_end_of_feed  # noqa: E402

FEED = [
    "N0WX>ZELT:!3900.00N/09600.00W_Weather station",
    "N0WX>ZELT:_05251445c220s004g005t077r000p000P000h50b09900wRSW",
    "K1WX>ZELT:#8198500000012",
    "W2WX>ZELT:!3910.00N/09610.00W_Hilltop",
    "W2WX>ZELT:_05251450c270s120g130t050",
    "N0TLM>ZELT::N0TLM    :EQNS.0,.1,0,0,1,0,0,1,0,0,1,0,0,1,0",
    "N0TLM>ZELT::N0TLM    :BITS.10000000,Shack monitor",
    "N0TLM>ZELT:T#005,123,045,000,000,000,10000000",
    "N0END>ZELT:>end of feed",
]


def test_weather_entries_alarm_and_telemetry_page(opts):
    station = station_dir(opts)
    with on_the_air(opts, station) as (sim, z):
        sim.feed(FEED)
        t = wait_end_of_feed(z)

        # The positionless report keeps the position, takes the report's
        # day, hour and minute and replaces the whole tail.
        assert re.fullmatch(r"N0WX      !251445z3900\.00N/09600\.00W_220/004g005t077r000p000"
                            r"P000h50b09900wRSW *", entry(t, "N0WX")), entry(t, "N0WX")
        # The relayed record makes a new station with the parsed weather.
        assert re.fullmatch(r"K1WX      @\d{6}z0000\.00N/00000\.00W_180/015g\.\.\.t077#0018"
                            r"p\.\.\.\.\.\.\.dUIIr *", entry(t, "K1WX")), entry(t, "K1WX")
        # A wind of 120 mph crosses the default limit of 99: the alarm mark.
        assert entry(t, "W2WX")[9] == "A", entry(t, "W2WX")
        assert entry(t, "N0WX")[9] == " ", entry(t, "N0WX")

        z.keys("#")
        shot = z.wait_text("ZELT TELEMETRY FOR Shack monitor")
        rows = shot.text.splitlines()
        assert rows[3].startswith("CALL   SER TIME Battery DIGI>1"), rows[3]
        assert rows[6].startswith("N0TLM  005 "), rows[6]
        assert rows[6][15:23] == " 12.3   ", rows[6]  # 0.1 x 123
        # A new sample while the page is shown is added at the top; bit 1
        # out of its sense shows dots under its column.
        sim.feed(["N0TLM>ZELT:T#006,124,045,000,000,000,00000000"])
        shot = z.wait_text("N0TLM  006 ")
        rows = shot.text.splitlines()
        assert rows[6][15:23] == " 12.4   ", rows[6]
        assert rows[6][48:51] == "...", rows[6]
        assert rows[7].startswith("N0TLM  005 "), rows[7]


if __name__ == "__main__":
    run_tests(globals())
