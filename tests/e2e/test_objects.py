"""Objects through the keyboard and a pty TNC: an object added with INPUTS,
AddOBJ goes on the air at once, and the backup written at the quit keeps it
as the station's own object."""

import os
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_tnc import Sim, station_dir  # noqa: E402
from zeltharness import Zelt, run_tests  # noqa: E402


def sent_lines(sim):
    if not os.path.exists(sim.record):
        return []
    with open(sim.record, encoding="latin-1") as f:
        return f.read().splitlines()


def wait_for(predicate, timeout, what):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if predicate():
            return
        time.sleep(0.2)
    raise AssertionError(what)


def test_added_object_goes_on_the_air_and_into_the_backup(opts):
    station = station_dir(opts, maps=True)
    os.makedirs(os.path.join(station, "BAKS"))
    try:
        with Sim(opts.build, None) as sim, \
                Zelt(opts.zelt, station=station, args=["--port", "COM1=" + sim.pty],
                     want_bk=True) as z:
            sim.wait_commands("conv")
            # AddOBJ at the cursor: position kept, the name, the symbol kept,
            # course 90, speed 5, the comment and the time as they are, "Y".
            z.keys(" ")  # the map page: AddOBJ works only there
            z.wait_text("Mi", timeout=20)
            z.keys("IA")
            z.keys("4000.00N\r07500.00W\rBALLOON\r\r90\r5\r\r\rY")
            objects = lambda: [l for l in sent_lines(sim) if "BALLOON  *" in l]
            wait_for(lambda: len(objects()) >= 1, 30, "the object never went out")
            line = objects()[0]
            assert line.split(":", 1)[-1].startswith("BALLOON  *"), line
            assert "4000.00N/07500.00W/090/005/object" in line, line
            # The growth rule: the second send comes about 10.5 seconds later.
            wait_for(lambda: len(objects()) >= 2, 30, "no second send")
            z.keys("QX")
            assert z.wait(30) == 0, z.stderr()
            with open(os.path.join(z.dir, "BAKS", "BACKUP.BK"), "rb") as f:
                records = f.read().decode("latin-1").split("\r\n")
            balloon = [r for r in records if r.startswith("p,BALLOON ")]
            assert balloon and balloon[0][2:][10] == "+", balloon
    finally:
        shutil.rmtree(station, ignore_errors=True)


if __name__ == "__main__":
    run_tests(globals())
