"""zelt --headless: keys from standard input reach the station, SIGUSR1 and the
end of the program write the snapshots, SIGTERM and SIGINT end it like the
window close, and the command line answers --help, --version and bad options."""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import Zelt, run_tests  # noqa: E402


def check_snapshot_shape(shot):
    assert shot.size() == (640, 350), shot.size()
    assert len(shot.lines) == 25, len(shot.lines)
    assert all(len(line) == 80 for line in shot.lines), [len(line) for line in shot.lines]


def test_keys_from_standard_input_reach_the_key_read(opts):
    # An empty station directory: start-up asks for the callsign of the new
    # station, and what is typed is echoed on the prompt line.
    with Zelt(opts.zelt) as z:
        first = z.wait_text("CALLSIGN")
        check_snapshot_shape(first)
        z.keys("K9ZZT")
        shot = z.wait_text("K9ZZT")
        check_snapshot_shape(shot)
        width, height, rows = shot.pixels()
        lit = sum(1 for row in rows[::5] for px in row[::5] if px != (0, 0, 0))
        assert lit > 0, "the snapshot is all black"
        assert z.running()
        status = z.stop(signal.SIGTERM)
        assert status == 0, (status, z.stderr())
        # The end of the program leaves one more snapshot.
        last = z.last_snapshot()
        assert int(os.path.basename(last.base)) == int(os.path.basename(shot.base)) + 1
        assert os.path.exists(last.png) and os.path.exists(last.txt)
        check_snapshot_shape(last)


def test_sigint_ends_the_program_and_the_end_of_input_does_not(opts):
    with Zelt(opts.zelt, stdin=None) as z:
        shot = z.snapshot()
        # The station's tables are written beside each snapshot.
        assert os.path.exists(shot.bk), "no " + shot.bk
        time.sleep(1.0)
        assert z.running(), "zelt ended when its standard input was empty: " + z.stderr()
        before = z.snapshot_numbers()[-1]
        status = z.stop(signal.SIGINT)
        assert status == 0, (status, z.stderr())
        assert z.snapshot_numbers()[-1] == before + 1


def run(zelt, *args):
    return subprocess.run([zelt, *args], capture_output=True, text=True, timeout=30,
                          stdin=subprocess.DEVNULL)


def test_command_line(opts):
    r = run(opts.zelt, "--help")
    assert r.returncode == 0, r
    for option in ("--dir", "--port", "--printer", "--headless", "--snapshot-dir", "/XXX",
                   "--help", "--version"):
        assert option in r.stdout, option
    r = run(opts.zelt, "--version")
    assert r.returncode == 0 and r.stdout.startswith("zelt "), r
    for bad in (["--bogus"], ["--port", "COM9=/dev/null"], ["--dir"], ["stray"],
                ["--headless", "--dir", "/nonexistent/zelt-station"],
                ["--headless", "--snapshot-dir", "/proc/zelt-no-such-place"]):
        r = run(opts.zelt, *bad)
        assert r.returncode != 0, bad
        lines = r.stderr.strip().splitlines()
        assert len(lines) == 1 and lines[0].startswith("zelt: "), (bad, r.stderr)


if __name__ == "__main__":
    run_tests(globals())
