"""Messages against tools/tnc-sim: a conversation composed with S is sent one
line at a time, the acknowledgement sends the next line at once, a message to
the station is acknowledged, and the message buffers reach the tables."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import (OWN, on_the_air, run_tests, sent_texts, station_dir, tables,  # noqa: E402
                         wait_sent)


def test_conversation_with_acknowledgements(opts):
    station = station_dir(opts)
    with on_the_air(opts, station) as (sim, z):
        z.keys("SK1ABC\rfirst line\r")
        z.keys("S\rsecond line\r")
        wait_sent(sim, "K1ABC    :first line{1")
        shot = z.wait_text("To K1ABC    :second line")
        assert "To K1ABC    :first line" in shot.text, shot.text
        time.sleep(1)
        assert "K1ABC    :second line{2" not in sent_texts(sim), sent_texts(sim)

        # The acknowledgement: the line is marked and the next one goes out.
        sim.feed(["K1ABC>ZELT,WIDE*::" + OWN + "   :ack1"])
        start = time.time()
        wait_sent(sim, "K1ABC    :second line{2", timeout=10)
        assert time.time() - start < 5, "the next line waited for a retry"
        z.wait_text("To K1ABC    *ACK*  line")

        # A message to the station is acknowledged at once and shown.
        sim.feed(["K1ABC>ZELT::" + OWN + "   :hello back{7"])
        wait_sent(sim, "K1ABC    :ack7", timeout=10)
        shot = z.wait_text("Fm K1ABC    :hello back")
        # Traffic between other stations goes to the MAIL page.
        sim.feed(["W2XYZ>ZELT::K1ABC    :other traffic{3"])
        time.sleep(1.5)
        z.keys("T")
        z.wait_text("W2XYZ>K1ABC:other traffic{3")

        t = tables(z.snapshot())
        assert t.get("s") == ["To K1ABC    *ACK*  line{1", "To K1ABC    :second line{2"], \
            t.get("s")
        assert t.get("t") == ["K1ABC    :hello back{7"], t.get("t")
        assert any(r.startswith("W2XYZ>K1ABC:other traffic{3") for r in t.get("r", [])), \
            t.get("r")
        assert sent_texts(sim).count("K1ABC    :second line{2") == 1, sent_texts(sim)


if __name__ == "__main__":
    run_tests(globals())
