"""Shared by the install tests: the options, the whole-program harness of
tests/e2e, and a headless start that chooses its own station directory."""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import zeltharness  # noqa: E402
from zeltharness import Zelt  # noqa: E402,F401


def split_options(names):
    """Takes the options NAMES (--cmake, --cpack ...) off the command line and
    leaves the harness's own (--zelt, --source, --build) for run_tests."""
    p = argparse.ArgumentParser(add_help=False)
    for name in names:
        p.add_argument(name, required=True)
    ours, rest = p.parse_known_args()
    return ours, rest


def run(cmd, **kw):
    kw.setdefault("timeout", 300)
    r = subprocess.run(cmd, capture_output=True, text=True, stdin=subprocess.DEVNULL, **kw)
    return r


def check_run(cmd, **kw):
    r = run(cmd, **kw)
    assert r.returncode == 0, f"{cmd} failed ({r.returncode}):\n{r.stdout}\n{r.stderr}"
    return r


def need_tool(name, package):
    """Every tool of these tests comes with scripts/install-deps: a missing one
    is a failure, not a skip."""
    for folder in os.environ.get("PATH", "/usr/bin:/bin").split(os.pathsep):
        if os.access(os.path.join(folder, name), os.X_OK):
            return
    raise AssertionError(f"{name} is missing: scripts/install-deps installs {package}")


class ChosenZelt(Zelt):
    """zelt --headless started without --dir, from the folder `cwd` and with
    the environment `env`, so that it chooses its station directory itself."""

    def __init__(self, zelt, cwd, env):
        self.tmp = tempfile.mkdtemp(prefix="zelt-install-")
        self.dir = None
        self.snapdir = os.path.join(self.tmp, "snapshots")
        self.want_bk = False
        self.stderr_path = os.path.join(self.tmp, "stderr.txt")
        self._stderr = open(self.stderr_path, "wb")
        full_env = {k: v for k, v in os.environ.items() if k not in ("XDG_DATA_HOME", "HOME")}
        full_env.update(env)
        self.proc = subprocess.Popen(
            [zelt, "--headless", "--snapshot-dir", self.snapdir], cwd=cwd,
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=self._stderr, env=full_env)


def run_tests(namespace, rest):
    zeltharness.run_tests(namespace, rest)
