"""The installed tree: `cmake --install` into a temporary prefix puts every
part in its place, the installed program makes a station directory with
--init and runs headless from it, a first start without a station directory
makes one under the XDG data home, the desktop entry is valid and the manual
page renders without warnings and names every option."""

import os
import re
import shutil
import signal
import subprocess
import tempfile

from installtools import (ChosenZelt, check_run, need_tool, run, run_tests,
                          split_options)

ours, rest = split_options(["--cmake"])
_prefix = []


def installed(opts):
    """Installs the build once into a temporary prefix; returns the prefix."""
    if not _prefix:
        prefix = tempfile.mkdtemp(prefix="zelt-prefix-")
        check_run([ours.cmake, "--install", opts.build, "--prefix", prefix])
        _prefix.append(prefix)
    return _prefix[0]


def tree_files(top):
    out = set()
    for folder, _, files in os.walk(top):
        for name in files:
            out.add(os.path.relpath(os.path.join(folder, name), top))
    return out


def test_install_puts_every_part_in_its_place(opts):
    prefix = installed(opts)
    files = tree_files(prefix)
    for part in ("bin/zelt", "share/man/man1/zelt.1.gz", "share/applications/zelt.desktop",
                 "share/icons/hicolor/scalable/apps/zelt.svg",
                 "share/icons/hicolor/48x48/apps/zelt.png", "share/doc/zelt/copyright",
                 "share/zelt/station/SYSTEM/DEMO-SYS.ZEL",
                 "share/zelt/station/SYSTEM/CHARS.SYS",
                 "share/zelt/station/MAPLISTS/MAPLIST.USA",
                 "share/zelt/station/BAKS/DEMO-BK.ZEL"):
        assert part in files, part
    assert os.access(os.path.join(prefix, "bin/zelt"), os.X_OK)
    # The template is a new station: no settings file, no folder markers;
    # its empty folders are there.
    template = os.path.join(prefix, "share/zelt/station")
    assert not [f for f in tree_files(template)
                if f.upper().startswith("CFIG") or f.endswith(".keep")]
    for folder in ("HSTS", "LOGS", "POS", "MAPS", "README"):
        assert os.path.isdir(os.path.join(template, folder)), folder
    # --version names the source revision the program was built from.
    r = check_run([os.path.join(prefix, "bin/zelt"), "--version"])
    m = re.fullmatch(r"zelt \d+\.\d+\.\d+ \(source revision ([0-9a-f]{12}(-modified)?)\)\n",
                     r.stdout)
    assert m, r.stdout
    # It is a commit of the source tree (the build may be older than HEAD).
    if run(["git", "-C", opts.source, "rev-parse", "HEAD"]).returncode == 0:
        commit = m.group(1).split("-")[0]
        r = run(["git", "-C", opts.source, "cat-file", "-e", commit + "^{commit}"])
        assert r.returncode == 0, (commit, r.stderr)


def test_installed_program_runs_from_a_fresh_init_directory(opts):
    zelt = os.path.join(installed(opts), "bin/zelt")
    tmp = tempfile.mkdtemp(prefix="zelt-init-")
    try:
        station = os.path.join(tmp, "station")
        r = check_run([zelt, "--init", station])
        assert "made the station directory" in r.stdout, r.stdout
        files = tree_files(station)
        assert "SYSTEM/DEMO-SYS.ZEL" in files and any(f.startswith("MAPS/") for f in files)
        assert not [f for f in files if f.upper().startswith("CFIG")], files
        # Started in it without --dir, it is the station directory (no other
        # is made), and the new station begins with the first-run set-up.
        xdg = os.path.join(tmp, "xdg")
        with ChosenZelt(zelt, cwd=station, env={"XDG_DATA_HOME": xdg}) as z:
            z.wait_text("Enter your radio CALLSIGN")
            z.keys("K9ZZT\r")
            z.wait_text("Enter TNC COM port")
            z.keys("N")
            z.wait_text("PC clock in (Z)ulu or (L)ocal")
            assert z.stop(signal.SIGTERM) == 0, z.stderr()
            assert "made the station directory" not in z.stderr(), z.stderr()
        assert not os.path.exists(xdg)
        # --init again adds nothing and keeps what is there; a folder that is
        # neither empty nor a station directory is refused.
        r = check_run([zelt, "--init", station])
        assert "added 0 files" in r.stdout, r.stdout
        r = run([zelt, "--init", os.path.join(station, "SYSTEM")])
        assert r.returncode == 1 and r.stderr.startswith("zelt: "), r
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def test_first_start_makes_the_station_directory_under_the_xdg_data_home(opts):
    zelt = os.path.join(installed(opts), "bin/zelt")
    tmp = tempfile.mkdtemp(prefix="zelt-xdg-")
    try:
        elsewhere = os.path.join(tmp, "elsewhere")
        os.makedirs(elsewhere)
        xdg = os.path.join(tmp, "data")
        own = os.path.join(xdg, "zelt")
        env = {"XDG_DATA_HOME": xdg, "HOME": os.path.join(tmp, "home")}
        # A start that fails on its command line makes nothing.
        r = run([zelt, "--headless", "--snapshot-dir", "/proc/zelt-no-such-place"],
                cwd=elsewhere, env=dict(os.environ, **env))
        assert r.returncode == 1 and len(r.stderr.splitlines()) == 1, r
        assert not os.path.exists(xdg)
        with ChosenZelt(zelt, cwd=elsewhere, env=env) as z:
            z.wait_text("Enter your radio CALLSIGN")
            assert z.stop(signal.SIGTERM) == 0, z.stderr()
            assert "zelt: made the station directory " + own in z.stderr(), z.stderr()
        assert os.path.isfile(os.path.join(own, "SYSTEM/DEMO-SYS.ZEL"))
        assert os.listdir(xdg) == ["zelt"], os.listdir(xdg)  # no temporary copy left
        assert os.listdir(elsewhere) == [], os.listdir(elsewhere)
        # The next start uses it as it is.
        with ChosenZelt(zelt, cwd=elsewhere, env=env) as z:
            z.wait_text("Enter your radio CALLSIGN")
            assert z.stop(signal.SIGTERM) == 0, z.stderr()
            assert "made the station directory" not in z.stderr(), z.stderr()
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, eq, value = line.rstrip("\n").partition("=")
            if eq:
                entry[key] = value
    return entry


def test_desktop_entry_passes_desktop_file_validate(opts):
    need_tool("desktop-file-validate", "desktop-file-utils")
    prefix = installed(opts)
    path = os.path.join(prefix, "share/applications/zelt.desktop")
    r = run(["desktop-file-validate", path])
    assert r.returncode == 0 and not r.stdout.strip() and not r.stderr.strip(), r
    entry = desktop_entry(path)
    # The menu starts the installed program by name, with no arguments, in a
    # window; its icon is installed under that name.
    assert entry["Exec"] == "zelt" and entry["Terminal"] == "false", entry
    assert os.path.isfile(os.path.join(prefix, "bin", entry["Exec"]))
    assert os.path.isfile(os.path.join(prefix, "share/icons/hicolor/scalable/apps",
                                       entry["Icon"] + ".svg"))


def test_manual_page_renders_without_warnings(opts):
    need_tool("man", "man-db")
    prefix = installed(opts)
    page = os.path.join(prefix, "share/man/man1/zelt.1.gz")
    env = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
    r = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                       capture_output=True, env=env, stdin=subprocess.DEVNULL, timeout=60)
    assert r.returncode == 0 and not r.stderr, r.stderr.decode(errors="replace")
    r = subprocess.run(["man", "-l", page], capture_output=True, text=True, env=env,
                       stdin=subprocess.DEVNULL, timeout=60)
    assert r.returncode == 0 and not r.stderr, r.stderr
    text = r.stdout
    for section in ("NAME", "SYNOPSIS", "OPTIONS", "STATION DIRECTORY", "PORTS", "KEYS",
                    "FILES", "ENVIRONMENT", "EXIT STATUS"):
        assert re.search(r"^" + section + r"$", text, re.M), section
    # Every option that --help lists is in the manual.
    usage = check_run([os.path.join(prefix, "bin/zelt"), "--help"]).stdout
    for option in sorted(set(re.findall(r"^  (--[a-z-]+)", usage, re.M))):
        assert option in text, option
    for word in ("XDG_DATA_HOME", "/dev/serial/by-id", "dialout", "PORTS.CFG", "--init"):
        assert word in text, word


if __name__ == "__main__":
    try:
        run_tests(globals(), rest)
    finally:
        for prefix in _prefix:
            shutil.rmtree(prefix, ignore_errors=True)
