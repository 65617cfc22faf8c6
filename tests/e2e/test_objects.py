"""Objects through the keyboard and a pty TNC: an object added with INPUTS,
AddOBJ goes on the air at once, and the backup written at the quit keeps it
as the station's own object."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import on_the_air, run_tests, sent_lines, station_dir, wait_until  # noqa: E402


def test_added_object_goes_on_the_air_and_into_the_backup(opts):
    station = station_dir(opts, maps=True)
    os.makedirs(os.path.join(station, "BAKS"))
    with on_the_air(opts, station, ready=False) as (sim, z):
        # AddOBJ at the cursor: position kept, the name, the symbol kept,
        # course 90, speed 5, the comment and the time as they are, "Y".
        z.keys(" ")  # the map page: AddOBJ works only there
        z.wait_text("Mi", timeout=20)
        z.keys("IA")
        z.keys("4000.00N\r07500.00W\rBALLOON\r\r90\r5\r\r\rY")
        objects = lambda: [l for l in sent_lines(sim) if "BALLOON  *" in l]
        wait_until("the object going out", lambda: len(objects()) >= 1, 30, interval=0.2)
        line = objects()[0]
        assert line.split(":", 1)[-1].startswith("BALLOON  *"), line
        assert "4000.00N/07500.00W/090/005/object" in line, line
        # The growth rule: the second send comes about 10.5 seconds later.
        wait_until("the second send", lambda: len(objects()) >= 2, 30, interval=0.2)
        z.keys("QX")
        assert z.wait(30) == 0, z.stderr()
        with open(os.path.join(z.dir, "BAKS", "BACKUP.BK"), "rb") as f:
            records = f.read().decode("latin-1").split("\r\n")
        balloon = [r for r in records if r.startswith("p,BALLOON ")]
        assert balloon and balloon[0][2:][10] == "+", balloon


if __name__ == "__main__":
    run_tests(globals())
