"""The Debian package: CPack builds it from the build tree, `dpkg-deb --info`
shows its dependencies (the SDL2 runtime, libpng), it holds every part of the
installed tree, and the program unpacked from it makes and runs a station."""

import os
import re
import shutil
import signal
import tempfile

from installtools import ChosenZelt, check_run, need_tool, run_tests, split_options

ours, rest = split_options(["--cpack"])


def test_package_builds_with_its_dependencies(opts):
    for tool, package in (("dpkg-deb", "dpkg"), ("dpkg-shlibdeps", "dpkg-dev"),
                          ("file", "file")):
        need_tool(tool, package)
    tmp = tempfile.mkdtemp(prefix="zelt-package-")
    try:
        check_run([ours.cpack, "--config", os.path.join(opts.build, "CPackConfig.cmake"),
                   "-B", tmp], timeout=600)
        debs = [f for f in os.listdir(tmp) if f.endswith(".deb")]
        assert len(debs) == 1, os.listdir(tmp)
        deb = os.path.join(tmp, debs[0])
        version = check_run([opts.zelt, "--version"]).stdout.split()[1]
        assert re.fullmatch(r"zelt_" + re.escape(version) + r"_[a-z0-9]+\.deb", debs[0]), debs

        info = check_run(["dpkg-deb", "--info", deb]).stdout
        fields = dict(re.findall(r"^ ([A-Za-z-]+): (.*)$", info, re.M))
        assert fields.get("Package") == "zelt" and fields.get("Version") == version, fields
        assert fields.get("Section") == "hamradio", fields
        depends = fields.get("Depends", "")
        for library in ("libsdl2-2.0-0", "libpng16-16", "libc6"):
            assert library in depends, (library, depends)

        contents = check_run(["dpkg-deb", "--contents", deb]).stdout
        for part in ("./usr/bin/zelt", "./usr/share/man/man1/zelt.1.gz",
                     "./usr/share/applications/zelt.desktop",
                     "./usr/share/icons/hicolor/scalable/apps/zelt.svg",
                     "./usr/share/doc/zelt/copyright",
                     "./usr/share/zelt/station/SYSTEM/DEMO-SYS.ZEL"):
            assert re.search(r" " + re.escape(part) + r"$", contents, re.M), part

        # Unpacked anywhere, the program finds its template beside it.
        root = os.path.join(tmp, "root")
        check_run(["dpkg-deb", "--extract", deb, root])
        zelt = os.path.join(root, "usr/bin/zelt")
        station = os.path.join(tmp, "station")
        check_run([zelt, "--init", station])
        with ChosenZelt(zelt, cwd=station, env={"XDG_DATA_HOME": os.path.join(tmp, "xdg")}) as z:
            z.wait_text("Enter your radio CALLSIGN")
            assert z.stop(signal.SIGTERM) == 0, z.stderr()
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    run_tests(globals(), rest)
