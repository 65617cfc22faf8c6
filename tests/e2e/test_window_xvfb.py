"""The real window under Xvfb: it starts at 1280 x 960, shows a frame of the
station's screen, takes typed keys, and a window close ends the program as ESC
at the quit question does (status 0, the last snapshot written)."""

import ctypes
import ctypes.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from zeltharness import Skip, Snapshot, run_tests, wait_until  # noqa: E402


# ------------------------------------------------------- X11 through ctypes

class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class X11:
    def __init__(self, display_name):
        name = ctypes.util.find_library("X11") or "libX11.so.6"
        self.lib = ctypes.cdll.LoadLibrary(name)
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(XEvent)]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XGetImage.restype = ctypes.POINTER(XImage)
        lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.dpy = lib.XOpenDisplay(display_name.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display_name)

    def close_window(self, window):
        """What a window manager does on the close button: WM_DELETE_WINDOW."""
        ev = XEvent()
        ev.xclient.type = 33  # ClientMessage
        ev.xclient.window = window
        ev.xclient.message_type = self.lib.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        ev.xclient.format = 32
        ev.xclient.data[0] = self.lib.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        ev.xclient.data[1] = 0  # CurrentTime
        self.lib.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(ev))
        self.lib.XFlush(self.dpy)

    def pixels(self, window, width, height):
        """The window's pixels as a set of (r, g, b), sampled every 4th pixel."""
        img = self.lib.XGetImage(self.dpy, window, 0, 0, width, height,
                                 ctypes.c_ulong(-1).value, 2)  # AllPlanes, ZPixmap
        if not img:
            return set()
        im = img.contents
        if im.bits_per_pixel != 32:
            raise RuntimeError(f"unexpected {im.bits_per_pixel} bits per pixel")
        raw = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        colours = set()
        for y in range(0, im.height, 4):
            row = y * im.bytes_per_line
            for x in range(0, im.width, 4):
                b, g, r = raw[row + 4 * x], raw[row + 4 * x + 1], raw[row + 4 * x + 2]
                colours.add((r, g, b))
        return colours

    def image(self, window, width, height):
        """The window's pixels: (bytes per line, the raw 32-bit B, G, R, X bytes)."""
        img = self.lib.XGetImage(self.dpy, window, 0, 0, width, height,
                                 ctypes.c_ulong(-1).value, 2)  # AllPlanes, ZPixmap
        if not img:
            return 0, b""
        im = img.contents
        if im.bits_per_pixel != 32:
            raise RuntimeError(f"unexpected {im.bits_per_pixel} bits per pixel")
        return im.bytes_per_line, ctypes.string_at(im.data, im.bytes_per_line * im.height)

    def close(self):
        self.lib.XCloseDisplay(self.dpy)


# ----------------------------------------------------------------- helpers

def start_xvfb():
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1600x1200x24",
                             "-nolisten", "tcp", "-noreset"], pass_fds=(w,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    number = b""
    deadline = time.time() + 20
    while time.time() < deadline and not number.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            break
        number += chunk
    os.close(r)
    if not number.strip():
        proc.kill()
        raise Skip("Xvfb did not start")
    return proc, ":" + number.decode().strip()


def xdotool(display, *args, timeout=20):
    r = subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=timeout,
                       env={**os.environ, "DISPLAY": display})
    if r.returncode != 0:
        raise AssertionError(f"xdotool {' '.join(args)}: {r.stderr.strip()}")
    return r.stdout


def shows_exactly(image, rows, width, height):
    """True when the window image is the screen's rows scaled to the largest
    centred 4:3 rectangle, each window pixel the screen pixel under its centre,
    black around it."""
    bpl, raw = image
    if not raw:
        return False
    sw, sh = len(rows[0]), len(rows)
    if width * 3 > height * 4:
        vw, vh = height * 4 // 3, height
    else:
        vw, vh = width, width * 3 // 4
    vx, vy = (width - vw) // 2, (height - vh) // 2
    columns = [min(sw - 1, (2 * x + 1) * sw // (2 * vw)) for x in range(vw)]
    black = bytes(4 * width)
    scaled = {}
    for y in range(height):
        if vy <= y < vy + vh:
            sy = min(sh - 1, (2 * (y - vy) + 1) * sh // (2 * vh))
            if sy not in scaled:
                row = rows[sy]
                scaled[sy] = (bytes(4 * vx) +
                              b"".join(bytes((row[c][2], row[c][1], row[c][0], 0))
                                       for c in columns) +
                              bytes(4 * (width - vx - vw)))
            want = scaled[sy]
        else:
            want = black
        got = raw[y * bpl:y * bpl + 4 * width]
        if any(got[c::4] != want[c::4] for c in range(3)):
            return False
    return True


def test_window_starts_shows_a_frame_and_closes(opts):
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            raise Skip(f"{tool} is not installed (scripts/install-deps installs it)")
    xvfb, display = start_xvfb()
    tmp = tempfile.mkdtemp(prefix="zelt-xvfb-")
    station = os.path.join(tmp, "station")
    snaps = os.path.join(tmp, "snapshots")
    os.makedirs(station)
    env = dict(os.environ)
    env.update(DISPLAY=display, SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    # Leaks inside the X and SDL libraries are theirs; the station's own leak
    # checks run in the headless tests.
    env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":detect_leaks=0").lstrip(":")
    errors = open(os.path.join(tmp, "stderr.txt"), "wb")
    zelt = subprocess.Popen([opts.zelt, "--dir", station, "--snapshot-dir", snaps],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=errors,
                            env=env)
    x = None
    try:
        out = xdotool(display, "search", "--sync", "--onlyvisible", "--name", "^ZELT$")
        window = int(out.split()[0])
        geometry = xdotool(display, "getwindowgeometry", str(window))
        assert "1280x960" in geometry, geometry

        # A frame: the window shows the colours of the station's screen.
        x = X11(display)
        wait_until("a frame in the window",
                   lambda: len(x.pixels(window, 1280, 960) - {(0, 0, 0)}) > 0)

        def snapshot():
            before = set(os.listdir(snaps)) if os.path.isdir(snaps) else set()
            zelt.send_signal(signal.SIGUSR1)
            name = wait_until("a snapshot", lambda: next(
                (n for n in (set(os.listdir(snaps)) - before if os.path.isdir(snaps) else ())
                 if n.endswith(".txt")), None))
            base = os.path.join(snaps, name[:-4])
            wait_until("its picture", lambda: os.path.exists(base + ".png"))
            return Snapshot(base)

        shot = wait_until("the first question", lambda: (lambda s: s if "CALLSIGN" in s.text
                                                         else None)(snapshot()), timeout=30,
                          interval=0.3)
        assert shot.size() == (640, 350), shot.size()
        # The window shows what the screen holds.
        _, _, rows = shot.pixels()
        screen = {px for row in rows[::4] for px in row[::4]}
        shown = x.pixels(window, 1280, 960)
        assert (screen - {(0, 0, 0)}) & shown, "the window does not show the screen's colours"

        # Typed keys reach the station.
        xdotool(display, "windowfocus", "--sync", str(window))
        xdotool(display, "type", "--delay", "30", "k9zzt")
        wait_until("the typed keys on the screen",
                   lambda: "k9zzt" in snapshot().text.lower(), timeout=30, interval=0.3)
        # Pixel for pixel, the rows the echo changed included: the window
        # presents only the changed rows, and what it shows is still the screen.
        wait_until("the window showing the screen exactly",
                   lambda: shows_exactly(x.image(window, 1280, 960), snapshot().pixels()[2],
                                         1280, 960), timeout=30, interval=0.3)

        # The window close ends the program.
        x.close_window(window)
        status = zelt.wait(30)
        assert status == 0, status
        names = sorted(n for n in os.listdir(snaps) if n.endswith(".png"))
        assert names, "no snapshot at the end"
    finally:
        if zelt.poll() is None:
            zelt.kill()
            zelt.wait()
        if x:
            x.close()
        xvfb.terminate()
        xvfb.wait(10)
        errors.close()
        with open(os.path.join(tmp, "stderr.txt"), "rb") as f:
            err = f.read().decode("latin-1").strip()
        if err:
            print("zelt said: " + err)
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    run_tests(globals())
