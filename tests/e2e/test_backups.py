"""Backups of what was heard on a pty TNC: texts holding a Ctrl-Z or a line
feed come back whole through FILE Save and Load, and through quit "X", a
restart and Load; the log beside the backup holds them as plain text."""

import glob
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import Sim, Zelt, entry, run_tests, station_dir, wait_tables  # noqa: E402

GHOST = "p,GHOST     @221200z4000.00N/07500.00W>never heard"

FEED = [
    "N0AAA>ZELT:!4903.50N/07201.75W>First",
    "N0AAX>ZELT:>cut\\x1aoff",               # a Ctrl-Z inside a status text
    "N0AAY>ZELT:>line\\x0a" + GHOST,         # a line feed, then a backup record
    "N0AAB>ZELT:!4904.50N/07202.75W>Second",
    "N0END>ZELT:>end of feed",
]


def heard(t):
    return {line[:9].strip(): line for line in t.get("l", [])[1:]}


def check_tables(t, where):
    """Every station heard is back, the texts read with blanks, no station
    was made up from a text."""
    for name in ("N0AAA", "N0AAB"):
        assert entry(t, name) is not None, (where, name, t.get("p"))
    assert entry(t, "GHOST") is None, (where, t.get("p"))
    h = heard(t)
    assert h["N0AAX"][17:] == ">cut off", (where, h.get("N0AAX"))
    assert h["N0AAY"][17:] == ">line " + GHOST, (where, h.get("N0AAY"))
    assert "N0END" in h, (where, sorted(h))
    assert any(a.endswith(">cut off") for a in t.get("a", [])), (where, t.get("a"))


def wait_file(path, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if glob.glob(path):
            return glob.glob(path)
        time.sleep(0.1)
    raise AssertionError(f"{path} was never written")


def plain_text(path):
    """The file's bytes: no control character but the CR LF line ends."""
    with open(path, "rb") as f:
        data = f.read()
    lines = data.split(b"\r\n")
    assert lines[-1] == b"", (path, data[-40:])
    bad = [line for line in lines if any(c < 32 or c == 127 for c in line)]
    assert not bad, (path, bad)
    return data


def loaded(z, where):
    """Waits for a reload into emptied tables and checks what came back."""
    t = wait_tables(z, lambda t: entry(t, "N0AAA") is not None, timeout=20)
    check_tables(t, where)


def test_received_control_characters_survive_save_quit_and_reload(opts):
    station = station_dir(opts, maps=True)
    restarted = tempfile.mkdtemp(prefix="zelt-restarted-")
    for sub in ("BAKS", "HSTS", "LOGS"):
        os.makedirs(os.path.join(station, sub))
    try:
        with Sim(opts.build, FEED) as sim, \
                Zelt(opts.zelt, station=station, args=["--port", "COM1=" + sim.pty],
                     want_bk=True) as z:
            sim.wait_commands("conv")
            wait_tables(z, lambda t: "N0END" in heard(t))

            # FILE Save under a name of its own, which takes the log along.
            z.keys("FSSAVED1\r")
            bk = wait_file(os.path.join(z.dir, "BAKS", "SAVED1.BK"))[0]
            plain_text(bk)
            log = wait_file(os.path.join(z.dir, "LOGS", "BL*.LOG"))[0]
            assert b">cut off\r\n" in plain_text(log)

            # FILE Zero, then FILE Load of the saved file.
            z.keys("FZ")
            wait_tables(z, lambda t: not t.get("p"))
            z.keys("FLSAVED1\r")
            loaded(z, "FILE Load")

            # Quit "X": BAKS\BACKUP.BK without a question, and the end.
            z.keys("QX")
            assert z.wait(30) == 0, z.stderr()
            plain_text(os.path.join(z.dir, "BAKS", "BACKUP.BK"))
            shutil.rmtree(restarted)
            shutil.copytree(z.dir, restarted)

        # A restart from the same station directory, then FILE Load "B".
        with Sim(opts.build, []) as sim, \
                Zelt(opts.zelt, station=restarted, args=["--port", "COM1=" + sim.pty],
                     want_bk=True) as z:
            sim.wait_commands("conv")
            z.keys("FLB\r")
            loaded(z, "restart and Load")
    finally:
        shutil.rmtree(station, ignore_errors=True)
        shutil.rmtree(restarted, ignore_errors=True)


if __name__ == "__main__":
    run_tests(globals())
