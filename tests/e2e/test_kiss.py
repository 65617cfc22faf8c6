"""Two stations on one simulated channel: each on a KISS-over-TCP port of
tools/channel-sim, one sends a message, the other acknowledges it, the first
marks it acknowledged; with 30% of the frames lost the message still arrives
through the retries."""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import OWN, Skip, Zelt, run_tests, station_dir, tables, wait_until  # noqa: E402

OTHER = "K1ABC"


class Channel:
    """tools/channel-sim on a free loopback port, logging every frame heard."""

    def __init__(self, build, *args):
        exe = os.path.join(build, "tools", "channel-sim", "channel-sim")
        if not os.path.exists(exe):
            raise Skip("tools/channel-sim is not built")
        self.log = os.path.join(build, f"channel-{os.getpid()}-{time.time_ns()}.log")
        self.proc = subprocess.Popen([exe, "--log", self.log, *args], stdout=subprocess.PIPE, text=True)
        self.port = int(self.proc.stdout.readline())

    def device(self):
        return f"kiss-tcp:127.0.0.1:{self.port}"

    def heard(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="latin-1") as f:
            return [line.rstrip("\n") for line in f]

    def close(self):
        self.proc.terminate()
        self.proc.wait(10)
        if os.path.exists(self.log):
            os.remove(self.log)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def station_of(opts, call):
    """A station directory whose own call is call."""
    d = station_dir(opts)
    path = os.path.join(d, "CFIGdemo.ZEL")
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    lines[0] = lines[0].replace(f"{OWN:<9}", f"{call:<9}")
    lines[1] = lines[1].replace(f"{OWN:<9}", f"{call:<9}")
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("latin-1"))
    return d


def acked(z):
    s = tables(z.snapshot()).get("s", [])
    return s if s and s[0].startswith(f"To {OTHER:<9}*ACK*") else None


def received(z, text):
    t = tables(z.snapshot()).get("t", [])
    return t if any(r.startswith(f"{OWN:<9}:{text}") for r in t) else None


def exchange(opts, channel, text, timeout):
    a_dir, b_dir = station_of(opts, OWN), station_of(opts, OTHER)
    try:
        with Zelt(opts.zelt, station=a_dir, args=["--port", "COM1=" + channel.device()], want_bk=True) as a, \
                Zelt(opts.zelt, station=b_dir, args=["--port", "COM1=" + channel.device()], want_bk=True) as b:
            a.wait_ready()
            b.wait_ready()
            a.keys(f"S{OTHER}\r{text}\r")
            wait_until("the message's arrival", lambda: received(b, text), timeout, interval=0.5)
            wait_until("the acknowledgement", lambda: acked(a), timeout, interval=0.5)
            return channel.heard()
    finally:
        shutil.rmtree(a_dir, ignore_errors=True)
        shutil.rmtree(b_dir, ignore_errors=True)


def test_message_and_acknowledgement_over_the_channel(opts):
    with Channel(opts.build) as channel:
        heard = exchange(opts, channel, "hello over kiss", 60)
    # The frames on the channel are the stations' own monitor lines.
    assert any(h.startswith(f"{OWN}>") and f":{OTHER:<9}:hello over kiss{{" in h for h in heard), heard
    assert any(h.startswith(f"{OTHER}>") and f":{OWN:<9}:ack" in h for h in heard), heard


def test_message_arrives_through_retries_with_loss(opts):
    with Channel(opts.build, "--loss", "0.3", "--seed", "7") as channel:
        heard = exchange(opts, channel, "lossy channel", 300)
    assert any(f":{OTHER:<9}:lossy channel{{" in h for h in heard), heard


if __name__ == "__main__":
    run_tests(globals())
