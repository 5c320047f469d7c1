"""A private X server and the user's hands on it: Xvfb, xdotool input and
window screenshots (xwd, decoded here so that no image package is needed)."""

import ctypes
import os
import select
import signal
import struct
import subprocess
import time
import zlib
from array import array


class Failure(Exception):
    """A check failed or a condition never came; the message says which."""


def _die_with_parent():
    # Children get SIGTERM when the driver dies, even by SIGKILL from a
    # test timeout, so that no X server or viewer outlives the test.
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        PR_SET_PDEATHSIG = 1
        libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)
    except (OSError, AttributeError):
        pass
    os.setsid()


def start_child(argv, env=None, cwd=None, stdout=None, stderr=None, pass_fds=()):
    return subprocess.Popen(argv, env=env, cwd=cwd, stdout=stdout, stderr=stderr,
                            stdin=subprocess.DEVNULL, pass_fds=pass_fds,
                            preexec_fn=_die_with_parent)


def stop_child(process, grace=5.0):
    """Ends a child we started (TERM, then KILL); returns its exit status."""
    if process is None:
        return None
    if process.poll() is None:
        try:
            process.terminate()
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(grace)
    return process.returncode


def wait_until(condition, timeout, what, interval=0.05):
    """Polls condition() until it returns a true value or (True, detail).
    condition may return (ok, detail); the last detail goes into the failure."""
    deadline = time.monotonic() + timeout
    detail = None
    while True:
        result = condition()
        if isinstance(result, tuple):
            ok, detail = result
        else:
            ok = result
        if ok:
            return result
        if time.monotonic() >= deadline:
            message = f"timed out after {timeout:g} s waiting for {what}"
            if detail:
                message += f" (last seen: {detail})"
            raise Failure(message)
        time.sleep(interval)


class Screenshot:
    """One window's pixels as 0xRRGGBB integers, row after row."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    def rgb(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise Failure(f"pixel ({x},{y}) lies outside the {self.width}x{self.height} screenshot")
        p = self.pixels[y * self.width + x]
        return (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF

    def column(self, x, y1, y2):
        """The pixels of column x, rows y1 … y2 inclusive."""
        return self.pixels[y1 * self.width + x:(y2 + 1) * self.width:self.width]

    @staticmethod
    def from_xwd(data):
        if len(data) < 100:
            raise Failure("xwd gave no image")
        fields = struct.unpack(">25I", data[:100])
        (header_size, version, pixmap_format, depth, width, height, _xoffset, byte_order,
         _bitmap_unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class,
         red_mask, green_mask, blue_mask, _bits_per_rgb, _colormap_entries, ncolors) = fields[:20]
        if version != 7 or pixmap_format != 2 or bits_per_pixel not in (24, 32):
            raise Failure(f"unexpected xwd image (version {version}, format {pixmap_format}, "
                          f"{bits_per_pixel} bits per pixel, depth {depth})")
        start = header_size + ncolors * 12
        raw = data[start:start + height * bytes_per_line]
        if len(raw) < height * bytes_per_line:
            raise Failure("xwd image is cut short")
        step = bits_per_pixel // 8
        if step == 4:
            words = array("I")
            if bytes_per_line == width * 4:
                words.frombytes(raw)
            else:
                for y in range(height):
                    words.frombytes(raw[y * bytes_per_line:y * bytes_per_line + width * 4])
            native_little = struct.pack("=I", 1) == struct.pack("<I", 1)
            if (byte_order == 0) != native_little:
                words.byteswap()
        else:
            order = "little" if byte_order == 0 else "big"
            words = array("I", (int.from_bytes(raw[y * bytes_per_line + x * 3:y * bytes_per_line + x * 3 + 3], order)
                                for y in range(height) for x in range(width)))
        if (red_mask, green_mask, blue_mask) == (0xFF0000, 0xFF00, 0xFF):
            pixels = array("I", (w & 0xFFFFFF for w in words))
        else:
            def channel(word, mask):
                shift = (mask & -mask).bit_length() - 1
                bits = (mask >> shift).bit_length()
                return ((word & mask) >> shift) * 255 // ((1 << bits) - 1)
            pixels = array("I", ((channel(w, red_mask) << 16) | (channel(w, green_mask) << 8)
                                 | channel(w, blue_mask) for w in words))
        return Screenshot(width, height, pixels)

    def write_png(self, path):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            row = self.pixels[y * self.width:(y + 1) * self.width]
            for p in row:
                rows += bytes(((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 6)))
            f.write(chunk(b"IEND", b""))


class XSession:
    """Xvfb on a free display number, and the tools that act on it."""

    def __init__(self, xvfb, xdotool, xwd, xprop, log_path):
        self.xvfb_path = xvfb
        self.xdotool_path = xdotool
        self.xwd_path = xwd
        self.xprop_path = xprop
        self.log_path = log_path
        self.server = None
        self.display = None

    def start(self, timeout=20.0):
        read_end, write_end = os.pipe()
        log = open(self.log_path, "wb")
        try:
            # -displayfd: the server picks a free display and writes its number.
            self.server = start_child(
                [self.xvfb_path, "-displayfd", str(write_end), "-screen", "0", "1280x800x24",
                 "-nolisten", "tcp", "-noreset"],
                stdout=log, stderr=subprocess.STDOUT, pass_fds=(write_end,))
        finally:
            os.close(write_end)
            log.close()
        text = b""
        deadline = time.monotonic() + timeout
        while not text.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or self.server.poll() is not None:
                os.close(read_end)
                raise Failure(f"Xvfb did not report a display (see {self.log_path})")
            ready, _, _ = select.select([read_end], [], [], left)
            if ready:
                piece = os.read(read_end, 64)
                if not piece:
                    break
                text += piece
        os.close(read_end)
        if not text.strip().isdigit():
            raise Failure(f"Xvfb reported no display number (see {self.log_path})")
        self.display = ":" + text.strip().decode()
        return self.display

    def stop(self):
        stop_child(self.server)
        self.server = None

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env

    def run(self, argv, timeout=20.0, binary=False):
        try:
            done = subprocess.run(argv, env=self.env(), capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"{os.path.basename(argv[0])} did not finish within {timeout:g} s: {argv[1:]}")
        return done.returncode, done.stdout if binary else done.stdout.decode(errors="replace"), \
            done.stderr.decode(errors="replace")

    def xdotool(self, *args):
        code, out, err = self.run([self.xdotool_path, *[str(a) for a in args]])
        if code != 0:
            raise Failure(f"xdotool {' '.join(str(a) for a in args)} failed: {err.strip()}")
        return out

    def visible_windows(self):
        """(id, name, x, y, width, height, kind) of every mapped window but the
        root; kind is the window type Qt announces (DIALOG, COMBO, TOOLTIP, …)."""
        code, out, _ = self.run([self.xdotool_path, "search", "--onlyvisible", "--name", ""])
        windows = []
        for line in out.split():
            wid = int(line)
            name_code, name, _ = self.run([self.xdotool_path, "getwindowname", str(wid)])
            geo_code, geo, _ = self.run([self.xdotool_path, "getwindowgeometry", "--shell", str(wid)])
            if name_code != 0 or geo_code != 0:
                continue  # gone in the meantime
            values = dict(item.split("=", 1) for item in geo.split() if "=" in item)
            x, y = int(values.get("X", 0)), int(values.get("Y", 0))
            w, h = int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))
            if x == 0 and y == 0 and (w, h) == (1280, 800):
                continue  # the root window
            windows.append((wid, name.rstrip("\n"), x, y, w, h, self.window_kind(wid)))
        return windows

    def window_kind(self, wid):
        code, out, _ = self.run([self.xprop_path, "-id", str(wid), "_NET_WM_WINDOW_TYPE"])
        # e.g. "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG, _NET_WM_WINDOW_TYPE_NORMAL"
        if code != 0 or "=" not in out:
            return ""
        return out.split("=", 1)[1].split(",")[0].strip().replace("_NET_WM_WINDOW_TYPE_", "")

    def window_name(self, wid):
        code, out, _ = self.run([self.xdotool_path, "getwindowname", str(wid)])
        return out.rstrip("\n") if code == 0 else None

    def screenshot(self, wid):
        code, data, err = self.run([self.xwd_path, "-silent", "-id", str(wid)], binary=True)
        if code != 0:
            raise Failure(f"xwd of window {wid} failed: {err.strip()}")
        return Screenshot.from_xwd(data)

    def root_screenshot(self):
        code, data, _ = self.run([self.xwd_path, "-silent", "-root"], binary=True)
        return Screenshot.from_xwd(data) if code == 0 else None

    # --- input, as a user gives it: pointer moves, clicks, keys. The server
    # takes the events in the order sent, so a move needs no --sync before a
    # click (and --sync stalls when the pointer is already there).
    def click(self, wid, x, y):
        self.xdotool("mousemove", "--window", wid, x, y, "click", 1)

    def press(self, wid, x, y):
        self.xdotool("mousemove", "--window", wid, x, y, "mousedown", 1)

    def move(self, wid, x, y):
        self.xdotool("mousemove", "--window", wid, x, y)

    def release(self):
        self.xdotool("mouseup", 1)

    def keys(self, *names):
        self.xdotool("key", "--delay", 30, *names)

    def type_text(self, text):
        self.xdotool("type", "--delay", 20, text)
