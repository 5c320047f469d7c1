#!/usr/bin/env python3
"""End-to-end test of the built viewer in a private X server, driven only by
real input events (pointer, clicks, keys, a drag) against the simulated
recorders: Search, pick the S recorder, a Level-H trigger with pre- and
post-trigger counts, Start, live display until "Stand by", cursor drag,
zoom in and out, Save, Open, CSV export, Escape.

It checks what a user sees and gets: window titles, screenshot pixels (status
box, trace, cursor, trigger line, compared column by column with what the
samples must give), the waveform file's bytes, the CSV lines, and the
simulated library's call log. Screenshots of a failed run are kept.

Usage: viewer_e2e.py --viewer PATH --bin-dir DIR --artefacts DIR
                     [--xvfb PATH] [--xdotool PATH] [--xwd PATH] [--xprop PATH]
"""

import argparse
import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import plotmodel as pm  # noqa: E402
from x11session import Failure, XSession, start_child, stop_child, wait_until  # noqa: E402

# --- the scenario's settings and what they must give -------------------------

# A square wave of 100 Hz at the default 500 kHz clock (2 us, clock factor 40):
# 5000 samples a period, +4 V in the first half, -4 V in the second. Level-H at
# 2.5 V is met at sample 0 (already high when armed) and again at 5000, so the
# second occurrence puts the trigger on address 5000 exactly. The noise stays far
# from the threshold, so it cannot move the trigger, and it makes every sample
# different, so that a sample out of place shows in the file and the CSV.
SIGNAL = "square:freq=100,amp=4,offset=0,noise=0.05,seed=7"
NOISE = 0.05
PERIOD = 5000
TRIGGER_ADDRESS = 5000
THRESHOLD_TEXT, THRESHOLD = "2.5", 2.5
TRIGGER_COUNT = 2
PRE, POST = 300, 5000
COUNT = PRE + POST
CLOCK_FACTOR = 40
# Simulated time runs at 1/250 of real time: the 10 ms of waiting for the
# trigger and the 10 ms of post-trigger samples take 2.5 s each, long enough
# to see "Waiting", then "Acquisition" with the trace growing.
SPEED = "0.004"
DEVICES = "S:1001,T:2001"

INITIAL_TITLE = "KRV31Q Viewer v1.0"
SETTINGS_TEXT = (f"[ Sampling: 500kHz, {COUNT} ({PRE}/{POST})  "
                 f"Trigger: Level-H, 2.50000V, {TRIGGER_COUNT} ]")
CAPTURE_TITLE = f"{INITIAL_TITLE} {SETTINGS_TEXT}"

QUANTUM = 10.24 / 32768  # one converter step: readings are whole multiples of it


def ideal_volts(address):
    return 4.0 if address % PERIOD < PERIOD // 2 else -4.0


# --- output -----------------------------------------------------------------

START_TIME = time.monotonic()


def say(text):
    print(f"[{time.monotonic() - START_TIME:6.1f}s] {text}", flush=True)


def passed(text):
    say(f"ok   {text}")


def check(condition, text):
    if not condition:
        raise Failure(text)


class Run:
    def __init__(self, args):
        self.args = args
        self.work = tempfile.mkdtemp(prefix="krv31q-e2e-")
        self.x = XSession(args.xvfb, args.xdotool, args.xwd, args.xprop, os.path.join(self.work, "xvfb.log"))
        self.viewer = None
        self.window = None
        self.shots = []  # (name, Screenshot), kept for a failure report
        self.log_path = os.path.join(self.work, "krv31q-calls.log")
        self.viewer_output = os.path.join(self.work, "viewer-output.txt")
        self.geometry = pm.PlotGeometry()

    # --- set-up and tear-down
    def start(self):
        display = self.x.start()
        say(f"Xvfb runs on display {display}")
        env = self.x.env()
        env["QT_QPA_PLATFORM"] = "xcb"  # the suite's default is offscreen
        for name in ("QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "XDG_CURRENT_DESKTOP",
                     "DESKTOP_SESSION", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
            env.pop(name, None)
        env["QT_AUTO_SCREEN_SCALE_FACTOR"] = "0"
        # The build's simulated recorder library, even if another one is installed.
        env["LD_LIBRARY_PATH"] = self.args.bin_dir + (
            ":" + env["LD_LIBRARY_PATH"] if env.get("LD_LIBRARY_PATH") else "")
        env["KRV31Q_SIM_DEVICES"] = DEVICES
        env["KRV31Q_SIM_SIGNAL"] = SIGNAL
        env["KRV31Q_SIM_SPEED"] = SPEED
        env["KRV31Q_SIM_LOG"] = self.log_path
        env.pop("KRV31Q_SIM_FAULTS", None)
        # A sanitizer build checks for leaks at exit; those of system libraries are not ours.
        lsan = env.get("LSAN_OPTIONS", "")
        if "suppressions=" not in lsan:
            suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan-suppressions.txt")
            env["LSAN_OPTIONS"] = (lsan + ":" if lsan else "") + f"suppressions={suppressions}"
        # Nothing of the user's desktop settings is read or written (file dialog history).
        home = os.path.join(self.work, "home")
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        env["HOME"] = home
        env["XDG_CONFIG_HOME"] = os.path.join(home, ".config")
        env["XDG_RUNTIME_DIR"] = runtime
        with open(self.viewer_output, "wb") as out:
            self.viewer = start_child([self.args.viewer], env=env, cwd=self.work,
                                      stdout=out, stderr=out)
        say(f"viewer started: {self.args.viewer} (pid {self.viewer.pid}), "
            f"KRV31Q_SIM_SIGNAL={SIGNAL} KRV31Q_SIM_SPEED={SPEED}")

    def stop(self):
        stop_child(self.viewer)
        self.x.stop()

    def viewer_alive(self):
        if self.viewer.poll() is not None:
            raise Failure(f"the viewer ended unexpectedly with status {self.viewer.returncode}")

    # --- looking
    def shot(self, name=None):
        self.viewer_alive()
        picture = self.x.screenshot(self.window)
        if name:
            self.shots.append((name, picture))
        return picture

    def keep(self, name, picture):
        self.shots.append((name, picture))

    def other_windows(self):
        """Windows beside the main one; a tooltip that the pointer happens to raise is none of them."""
        return [w for w in self.x.visible_windows() if w[0] != self.window and w[6] != "TOOLTIP"]

    def wait_for_new_window(self, what, kind=None, timeout=15):
        def appeared():
            self.viewer_alive()
            others = [w for w in self.other_windows() if kind is None or w[6] == kind]
            return (True, others[0]) if others else (False, "none")
        return wait_until(appeared, timeout, what)[1]

    def wait_window_gone(self, wid, what, timeout=15):
        wait_until(lambda: all(w[0] != wid for w in self.x.visible_windows()), timeout, what)

    def wait_title(self, title, timeout=15):
        def titled():
            self.viewer_alive()
            now = self.x.window_name(self.window)
            return now == title, repr(now)
        wait_until(titled, timeout, f"the window title {title!r}")
        passed(f"window title is exactly {title!r}")

    def wait_picture(self, predicate, timeout, what):
        """Screenshots until predicate(picture) gives (True, …); returns that
        picture. The last one seen is kept for the report if none does."""
        last = {}

        def condition():
            picture = self.shot()
            last["picture"] = picture
            return predicate(picture)
        try:
            wait_until(condition, timeout, what)
        except Failure:
            if "picture" in last:
                self.keep("timed-out", last["picture"])
            raise
        return last["picture"]

    def status_colour(self, picture):
        left, top, right, bottom = pm.du_box(*pm.STATUS_BOX)
        return picture.rgb(left + 3, top + 3)

    def check_status_box(self, picture, colour, name):
        left, top, right, bottom = pm.du_box(*pm.STATUS_BOX)
        # FillBox and DrawBox include right and bottom: the outline lies on them.
        for x, y in ((left + 1, top + 1), (right - 1, top + 1), (left + 1, bottom - 1),
                     (right - 1, bottom - 1), (left + 4, (top + bottom) // 2)):
            check(picture.rgb(x, y) == colour,
                  f"status box pixel ({x},{y}) is {picture.rgb(x, y)}, expected {name} {colour}")
        for x, y in ((left, top), (right, bottom), (left, bottom), (right, top)):
            check(picture.rgb(x, y) == pm.OUTLINE,
                  f"status box outline pixel ({x},{y}) is {picture.rgb(x, y)}, expected {pm.OUTLINE}")
        passed(f"status box shows {name} {colour} with its grey outline")

    def cursor_at(self, picture, x):
        g = self.geometry
        return all(picture.rgb(x, y) == pm.RED for y in (g.cursor_top, g.top, (g.top + g.bottom) // 2, g.bottom))

    def wait_cursor(self, x, what, timeout=15):
        """Waits until the cursor column stands at x and the picture holds still."""
        def there():
            picture = self.shot()
            if not self.cursor_at(picture, x):
                return False, "cursor elsewhere"
            again = self.shot()
            return again.pixels == picture.pixels, "picture still changing"
        wait_until(there, timeout, f"the cursor at x={x} ({what})")
        return self.shot()

    # --- acting
    def click_du(self, box, then_away=False):
        x, y = pm.du_centre(*box)
        self.x.click(self.window, x, y)
        if then_away:
            # Off the button, as a hand moves on: no tooltip over the status box or plot.
            self.x.move(self.window, *pm.du_centre(*pm.BACKGROUND))

    def type_into_field(self, box, text, then_return=False):
        left, top, right, bottom = pm.du_box(*box)
        self.x.click(self.window, left + 10, (top + bottom) // 2)
        self.x.keys("ctrl+a")
        self.x.type_text(text)
        if then_return:
            self.x.keys("Return")

    def choose_from_list(self, box, keys, what):
        """Opens a drop-down list with a click and picks with keys in its popup."""
        self.click_du(box)
        popup = self.wait_for_new_window(f"the {what} list to open")
        say(f"{what} list is open: {popup[4]}x{popup[5]}, type {popup[6]}")
        self.x.keys(*keys, "Return")
        self.wait_window_gone(popup[0], f"the {what} list to close")

    def file_dialog(self, button, path, what):
        """Clicks a file button, types the path into the file dialog's name field
        and presses Enter there."""
        self.click_du(button)
        dialog = self.wait_for_new_window(f"the {what} file dialog", kind="DIALOG")
        say(f"{what} dialog is open: {dialog[1]!r} {dialog[4]}x{dialog[5]}, type {dialog[6]}")
        if self.x.xdotool("getwindowfocus").strip() != str(dialog[0]):
            self.x.xdotool("windowfocus", "--sync", dialog[0])
        self.x.type_text(path)
        self.x.keys("Return")
        self.wait_window_gone(dialog[0], f"the {what} file dialog to close after Enter")
        self.x.move(self.window, *pm.du_centre(*pm.BACKGROUND))

    def check_no_other_window(self, after):
        others = self.other_windows()
        check(not others, f"after {after} another window is open (a message box?): {others}")

    # --- the scenario
    def scenario(self):
        g = self.geometry
        self.start()

        def main_window():
            self.viewer_alive()
            windows = self.x.visible_windows()
            found = [w for w in windows if w[1] == INITIAL_TITLE and w[4] > 900]
            return (True, found[0]) if found else (False, windows)
        found = wait_until(main_window, 60, f"the main window {INITIAL_TITLE!r}", interval=0.2)[1]
        self.window = found[0]
        passed(f"main window {found[1]!r} is shown at ({found[2]},{found[3]})")
        check((found[4], found[5]) == (1007, 633),
              f"main window client area is {found[4]}x{found[5]}, expected 1007x633")
        passed("main window client area is 1007x633")

        first = self.wait_picture(lambda p: (self.status_colour(p) == pm.STAND_BY, f"status {self.status_colour(p)}"),
                                  20, "the first painting of the window")
        self.keep("01-start", first)
        self.check_status_box(first, pm.STAND_BY, "Stand by")
        check(first.rgb(g.frame[0], g.top + 10) == pm.OUTLINE, "plot outline missing at its left edge")
        check(pm.count_colour(first, g, pm.GREEN) == 0 and pm.count_colour(first, g, pm.RED) == 0,
              "the plot shows a trace or cursor before any capture")
        passed("plot is empty (no trace, no cursor) before the first capture")
        self.check_no_other_window("start-up")

        # Search: the device list fills, the last recorder found is selected.
        def list_text(picture):
            left, top, right, bottom = pm.du_box(*pm.DEVICE_LIST)
            return [picture.rgb(x, y) for y in range(top + 3, bottom - 3) for x in range(left + 3, left + 55)]

        def has_text(pixels):
            return any(sum(p) < 250 for p in pixels)
        check(not has_text(list_text(first)), "the device list shows an entry before Search")
        self.click_du(pm.SEARCH, then_away=True)
        searched = self.wait_picture(lambda p: (has_text(list_text(p)), "device list empty"),
                                     15, "the device list to show a recorder after Search")
        self.keep("02-searched", searched)
        self.check_no_other_window("Search")
        passed("Search filled the device list")

        # The S recorder is the first entry; Search selected the last (T).
        self.choose_from_list(pm.DEVICE_LIST, ["Up"], "device")
        chosen = self.wait_picture(lambda p: (list_text(p) != list_text(searched), "same entry shown"),
                                   10, "the device list to show another entry")
        self.keep("03-device-chosen", chosen)
        passed("picked the first recorder from the device list with the keyboard")

        # Trigger type Level-H (one below None) enables the threshold field.
        self.choose_from_list(pm.TRIGGER_TYPE, ["Down"], "trigger type")
        left, top, right, bottom = pm.du_box(*pm.THRESHOLD)
        self.wait_picture(lambda p: (p.rgb(left + 5, top + 4) == (255, 255, 255), "field greyed"), 10,
                          "the threshold field to become enabled after choosing Level-H")
        passed("Level-H chosen: the threshold field is enabled")
        self.type_into_field(pm.THRESHOLD, THRESHOLD_TEXT)
        self.type_into_field(pm.TRIGGER_COUNT, str(TRIGGER_COUNT))
        self.type_into_field(pm.PRE_TRIGGER, str(PRE))
        # Enter in a field of the window is dropped: no default button (that would
        # start a capture and disable the fields), no closing. A click into the
        # threshold field afterwards is handled after the Enter; once that field
        # shows the focus, the Enter has had whatever effect it has.
        self.type_into_field(pm.POST_TRIGGER, str(POST), then_return=True)
        left, top, right, bottom = pm.du_box(*pm.THRESHOLD)

        def threshold_focused(picture):
            # An enabled field (white inside) with the style's blue focus frame.
            frame = [picture.rgb(x, y) for y in range(top, bottom) for x in (left, left + 1)]
            blue = sum(1 for r, g_, b in frame if b > r + 60)
            return picture.rgb(left + 5, top + 4) == (255, 255, 255) and blue >= 10, f"{blue} blue frame pixels"
        self.x.click(self.window, left + 10, (top + bottom) // 2)
        settled = self.wait_picture(threshold_focused, 10,
                                    "the threshold field to take the focus after Enter in the post-trigger "
                                    "field (is it disabled by a capture the Enter started?)")
        self.keep("04-settings", settled)
        self.check_status_box(settled, pm.STAND_BY, "Stand by")
        self.check_no_other_window("typing the settings and Enter")
        check(self.x.window_name(self.window) == INITIAL_TITLE, "the title changed while typing the settings")
        passed(f"typed threshold {THRESHOLD_TEXT}, trigger count {TRIGGER_COUNT}, pre {PRE}, post {POST}; "
               f"Enter in the field neither closed the window nor started a capture")

        # Start: Waiting (no trace yet), Acquisition with the trace growing, Stand by.
        self.click_du(pm.START, then_away=True)
        waiting = self.wait_picture(lambda p: (self.status_colour(p) == pm.WAITING, f"status {self.status_colour(p)}"),
                                    15, "the status box to show Waiting after Start")
        self.keep("05-waiting", waiting)
        self.check_status_box(waiting, pm.WAITING, "Waiting")
        check(pm.count_colour(waiting, g, pm.GREEN) == 0 and pm.count_colour(waiting, g, pm.RED) == 0
              and pm.count_colour(waiting, g, pm.YELLOW) == 0,
              "while waiting for the trigger the plot must show no trace, cursor or trigger line")
        passed("while Waiting the plot shows no trace, no cursor and no trigger line")
        check(self.x.window_name(self.window) == INITIAL_TITLE, "the title must be the bare caption while capturing")

        trigger_x = pm.View(g, COUNT, PRE).index_to_x(PRE)
        seen = {}

        def progress(picture):
            colour = self.status_colour(picture)
            if colour == pm.ACQUISITION:
                seen.setdefault("acquisition", picture)
                yellow = picture.column(trigger_x, g.top, g.bottom).count(0xFFFF00)
                first_green = 0x00FF00 in picture.column(g.left, g.top, g.bottom)
                late_green = pm.count_colour(picture, g, pm.GREEN, g.right - 20, g.right)
                if yellow > 100 and first_green and late_green == 0:
                    seen.setdefault("growing", picture)
            return colour == pm.STAND_BY, f"status {colour}"
        self.wait_picture(progress, 60, "the status box to return to Stand by after the capture")
        check("acquisition" in seen, "the status box never showed Acquisition during the capture")
        self.keep("06-acquisition", seen["acquisition"])
        passed("status box showed Acquisition (255,69,0) while the post-trigger samples came in")
        check("growing" in seen,
              "during Acquisition no picture showed the live display: trigger line drawn, trace begun "
              "at the left and not yet at the right end")
        self.keep("07-live-trace", seen["growing"])
        passed(f"live display: trigger line at x={trigger_x} and a trace growing from the left during Acquisition")

        self.wait_title(CAPTURE_TITLE)
        view = pm.View(g, COUNT, PRE)
        captured = self.wait_cursor(view.index_to_x(PRE), "on the trigger sample after the capture")
        self.keep("08-captured", captured)
        self.check_status_box(captured, pm.STAND_BY, "Stand by")
        frames = [("after the capture", captured, self.copy_view(view))]

        # Drag the cursor from the trigger line to the right, holding the button
        # until the cursor has followed.
        start_x = view.index_to_x(view.cursor)
        target_x = start_x + 213
        self.x.press(self.window, start_x, 300)
        for x in range(start_x + 20, target_x, 40):
            self.x.move(self.window, x, 300 + (x % 7))
        self.x.move(self.window, target_x, 310)
        view.cursor = view.x_to_index(target_x)
        self.wait_cursor(view.index_to_x(view.cursor), "following the drag")
        self.x.release()
        dragged = self.wait_cursor(view.index_to_x(view.cursor), "after releasing the drag")
        self.keep("09-dragged", dragged)
        passed(f"dragged the cursor from x={start_x} to x={target_x} (sample {view.cursor})")
        frames.append(("after the drag", dragged, self.copy_view(view)))

        for number, (step, button, name) in enumerate((("zoom_in", pm.ZOOM_IN, "zoom in"),
                                                        ("zoom_in", pm.ZOOM_IN, "zoom in again"),
                                                        ("zoom_out", pm.ZOOM_OUT, "zoom out")), 10):
            before = self.shot()
            getattr(view, step)()
            self.click_du(button, then_away=True)
            x = view.index_to_x(view.cursor)

            def changed(picture):
                if picture.pixels == before.pixels or not self.cursor_at(picture, x):
                    return False, "no new picture yet"
                return picture.pixels == self.shot().pixels, "picture still changing"
            zoomed = self.wait_picture(changed, 15, f"the plot after {name} (cursor at x={x})")
            self.keep(f"{number}-{name.replace(' ', '-')}", zoomed)
            passed(f"{name}: window of {view.span} samples from {view.start}, cursor at x={x}")
            frames.append((f"after {name}", zoomed, self.copy_view(view)))

        # Save, then check the file against the capture.
        qmw = os.path.join(self.work, "capture.qmw")
        self.file_dialog(pm.SAVE, qmw, "Save")
        size = 256 + 8 * COUNT
        wait_until(lambda: (os.path.exists(qmw) and os.path.getsize(qmw) == size,
                            os.path.getsize(qmw) if os.path.exists(qmw) else "no file"),
                   15, f"{qmw} with {size} bytes")
        passed(f"Save wrote {qmw} ({size} bytes)")
        samples = self.check_waveform_file(qmw)

        for what, picture, frame_view in frames:
            problems = pm.compare_plot(picture, frame_view, samples, PRE)
            check(not problems, f"plot {what} differs from the capture: " + "; ".join(problems))
            passed(f"plot {what}: all {g.columns} columns of trace, the cursor at "
                   f"x={frame_view.index_to_x(frame_view.cursor)} and the trigger line match the samples")
        self.check_no_other_window("Save")

        # Open brings the file back: title with its path, view reset to the trigger.
        self.file_dialog(pm.OPEN, qmw, "Open")
        opened_title = f"{INITIAL_TITLE} - {qmw} {SETTINGS_TEXT}"
        self.wait_title(opened_title)
        opened_view = pm.View(g, COUNT, PRE)

        def reopened(picture):
            problems = pm.compare_plot(picture, opened_view, samples, PRE)
            return not problems, "; ".join(problems)
        opened = self.wait_picture(reopened, 15, "the plot of the opened file")
        self.keep("20-opened", opened)
        self.check_status_box(opened, pm.STAND_BY, "Stand by")
        passed("after Open the whole capture is shown again, cursor and trigger line on sample "
               f"{PRE}, pixel for pixel")
        self.check_no_other_window("Open")

        # CSV export of the capture in memory.
        csv = os.path.join(self.work, "capture.csv")
        self.file_dialog(pm.CSV_SAVE, csv, "CSV-Save")
        wait_until(lambda: os.path.exists(csv), 20, f"{csv} to be written")
        self.check_csv(csv, samples)

        # The export runs on a thread with every control disabled; it has ended
        # when the Search button looks as it did before.
        def search_button(picture):
            left, top, right, bottom = pm.du_box(*pm.SEARCH)
            return [picture.rgb(x, y) for y in range(top, bottom) for x in range(left, right)]
        enabled_look = search_button(captured)
        exported = self.wait_picture(lambda p: (search_button(p) == enabled_look, "controls disabled"),
                                     20, "the controls to be enabled again after the export")
        self.keep("21-exported", exported)
        check(self.x.window_name(self.window) == opened_title, "the CSV export changed the window title")
        self.check_no_other_window("CSV-Save")
        passed("after the export the controls are enabled again and the title is unchanged")

        # Escape ends the program.
        self.x.click(self.window, *pm.du_centre(*pm.BACKGROUND))
        self.x.keys("Escape")
        try:
            status = self.viewer.wait(20)
        except subprocess.TimeoutExpired:
            raise Failure("the viewer did not end within 20 s of Escape")
        check(status == 0, f"the viewer ended with status {status} after Escape, expected 0")
        passed("Escape ended the viewer with status 0")
        self.check_call_log()
        # The simulated library names every variable it could not use.
        complaints = [line for line in open(self.viewer_output, encoding="utf-8", errors="replace")
                      if line.startswith("krv31q-sim:")]
        check(not complaints, f"the simulated library refused settings: {complaints}")
        passed("the simulated library took every KRV31Q_SIM_ variable as given")

    @staticmethod
    def copy_view(view):
        copy = pm.View(view.g, view.count, view.cursor)
        copy.level, copy.start = view.level, view.start
        return copy

    # --- the files
    def check_waveform_file(self, path):
        data = open(path, "rb").read()
        header = data[:256]
        version, factor, count, kind = struct.unpack_from("<iiIi", header, 0)
        threshold, = struct.unpack_from("<d", header, 16)
        trigger_count, pre, post = struct.unpack_from("<iii", header, 24)
        got = (version, factor, count, kind, threshold, trigger_count, pre, post)
        want = (2, CLOCK_FACTOR, COUNT, 1, THRESHOLD, TRIGGER_COUNT, PRE, POST)
        check(got == want, f"waveform header (version, clock factor, samples, trigger type, threshold, "
                           f"trigger count, pre, post) is {got}, expected {want}")
        check(header[36:] == bytes(220), "waveform header bytes 36…255 must be zero")
        passed(f"waveform header: version 2, factor {CLOCK_FACTOR}, {COUNT} samples, Level-H, "
               f"{THRESHOLD} V, count {TRIGGER_COUNT}, {PRE}/{POST}, rest zero")
        samples = struct.unpack_from(f"<{COUNT}d", data, 256)
        for i, v in enumerate(samples):
            steps = v / QUANTUM
            check(abs(steps - round(steps)) < 1e-6, f"sample {i} = {v!r} is no converter reading")
            address = TRIGGER_ADDRESS - PRE + i
            check(abs(v - ideal_volts(address)) <= NOISE + QUANTUM,
                  f"sample {i} (address {address}) = {v}, expected {ideal_volts(address)} ± {NOISE}")
        check(len(set(samples)) > 50, "the samples carry no noise: not the simulated input")
        passed(f"waveform samples: {COUNT} readings from address {TRIGGER_ADDRESS - PRE} on, low before the "
               f"trigger, high from sample {PRE}, low again from sample {PRE + PERIOD // 2}, within the noise")
        return samples

    def check_csv(self, path, samples):
        data = open(path, "rb").read()
        lines = data.split(b"\r\n")
        check(lines[-1] == b"", "the CSV must end with CR LF")
        lines = lines[:-1]
        check(len(lines) == COUNT, f"the CSV has {len(lines)} lines, expected {COUNT}")
        for i, line in enumerate(lines):
            want = ("%d,%.5f" % (i - PRE, samples[i])).encode()
            check(line == want, f"CSV line {i + 1} is {line!r}, expected {want!r}")
        passed(f"CSV: {COUNT} lines 'index,volts' CR LF from {-PRE} to {POST - 1}, equal to the saved samples")

    # --- the simulated library's call log
    def check_call_log(self):
        pattern = re.compile(r"^(KRV31Q_\w+)\((.*)\) -> (-?\d+)(.*)$")
        calls = []
        for number, line in enumerate(open(self.log_path, encoding="utf-8").read().splitlines(), 1):
            m = pattern.match(line)
            check(m is not None, f"call log line {number} is malformed: {line!r}")
            args = dict(a.split("=", 1) for a in m.group(2).split(", ") if a)
            outs = dict(o.split("=", 1) for o in m.group(4).split())
            calls.append((m.group(1)[len("KRV31Q_"):], args, int(m.group(3)), outs, line))
        failed = [c[4] for c in calls if c[2] != 0]
        check(not failed, f"calls that failed: {failed[:5]}")

        polls = {"GetStatus", "GetMemoryWriteCount", "ReadMemory"}
        steps = [c for c in calls if c[0] not in polls]
        names = [c[0] for c in steps]
        search = ["GetNumberOfDevices", "GetSerialNumber", "OpenBySerialNumber", "GetDeviceType", "Close",
                  "GetSerialNumber", "OpenBySerialNumber", "GetDeviceType", "Close"]
        capture = ["OpenBySerialNumber", "TriggerStart", "GetTriggerAddr", "Stop", "Close"]
        check(names == search + capture,
              f"the recorder calls apart from polling are {names}, expected Search then one capture: "
              f"{search + capture}")
        check(steps[0][3] == {"count": "2"}, f"GetNumberOfDevices gave {steps[0][3]}")
        serials = [steps[1][3].get("serial"), steps[5][3].get("serial")]
        check(serials == ["1001", "2001"], f"Search read the serials {serials}")
        types = [steps[3][3].get("type"), steps[7][3].get("type")]
        check(types == ["0", "1"], f"Search read the types {types}")
        passed("call log: Search counted 2 recorders, read serials 1001 and 2001 and their types, "
               "closed each")

        opened = steps[9]
        check(opened[1] == {"serial": "1001"}, f"the capture opened {opened[1]}, expected the S recorder 1001")
        handle = opened[3]["handle"]
        start = steps[10]
        want = {"handle": handle, "clockSource": "0", "clockFactor": str(CLOCK_FACTOR),
                "postTriggerCount": str(POST), "triggerKind": "0", "threshold": THRESHOLD_TEXT,
                "triggerCount": str(TRIGGER_COUNT)}
        check(start[1] == want, f"TriggerStart arguments {start[1]}, expected {want}")
        check(steps[11][3] == {"address": str(TRIGGER_ADDRESS)}, f"GetTriggerAddr gave {steps[11][3]}")
        for call in steps[9:]:
            check(call[1].get("handle", handle) == handle, f"call on another handle: {call[4]}")
        passed(f"call log: capture on S/1001 (handle {handle}): TriggerStart(clock 0, factor {CLOCK_FACTOR}, "
               f"post {POST}, Level-H, {THRESHOLD_TEXT} V, count {TRIGGER_COUNT}), trigger address "
               f"{TRIGGER_ADDRESS}, Stop, Close")

        # Between the start and the trigger address only status polls; the
        # reads then cover the capture once, in order.
        i_start = calls.index(start)
        i_addr = calls.index(steps[11])
        i_stop = calls.index(steps[12])
        waiting = calls[i_start + 1:i_addr]
        check(waiting and all(c[0] == "GetStatus" and c[1] == {"handle": handle} for c in waiting),
              "only status polls may come between TriggerStart and GetTriggerAddr")
        check(waiting[-1][3].get("triggerFlag") == "1" and
              all(c[3].get("triggerFlag") == "0" for c in waiting[:-1]),
              "GetTriggerAddr must follow the first status with the trigger flag set")
        reads = [c for c in calls[i_addr + 1:i_stop] if c[0] == "ReadMemory"]
        check(all(c[0] in ("ReadMemory", "GetMemoryWriteCount") for c in calls[i_addr + 1:i_stop]),
              "only reads and write counts may come between the trigger address and Stop")
        next_address = TRIGGER_ADDRESS - PRE
        for c in reads:
            a, n = int(c[1]["startAddress"]), int(c[1]["count"])
            check(a == next_address and n > 0, f"read {c[4]!r} does not continue at address {next_address}")
            next_address = a + n
        check(next_address == TRIGGER_ADDRESS + POST,
              f"the reads end at address {next_address}, expected {TRIGGER_ADDRESS + POST}")
        check(calls[-1] == steps[-1], "no recorder call may follow the capture's Close (Save, Open and CSV "
                                      "do not touch the recorder)")
        passed(f"call log: {len(waiting)} status polls until the trigger, then {len(reads)} reads covering "
               f"addresses {TRIGGER_ADDRESS - PRE}…{TRIGGER_ADDRESS + POST - 1} once each in order; "
               f"no call after Close")

    # --- a failed run
    def keep_artefacts(self, reason):
        folder = self.args.artefacts
        os.makedirs(folder, exist_ok=True)
        kept = []
        # The whole screen shows message boxes and dialogs beside the window.
        try:
            root = self.x.root_screenshot() if self.x.display else None
            if root is not None:
                self.shots.append(("failure-whole-screen", root))
        except Failure as e:
            say(f"no screenshot of the screen at the failure: {e}")
        try:
            if self.window is not None and self.viewer is not None and self.viewer.poll() is None:
                self.shots.append(("failure-window", self.x.screenshot(self.window)))
        except Failure as e:
            say(f"no screenshot of the window at the failure: {e}")
        for name, picture in self.shots:
            path = os.path.join(folder, f"{name}.png")
            picture.write_png(path)
            kept.append(path)
        saved = [os.path.join(self.work, name) for name in ("capture.qmw", "capture.csv")]
        for source in (self.log_path, self.viewer_output, self.x.log_path, *saved):
            if os.path.exists(source):
                target = os.path.join(folder, os.path.basename(source))
                shutil.copyfile(source, target)
                kept.append(target)
        with open(os.path.join(folder, "failure.txt"), "w", encoding="utf-8") as f:
            f.write(reason + "\n")
        say("artefacts of the failed run:")
        for path in kept:
            print(f"    {path}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--viewer", required=True)
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("--artefacts", required=True)
    parser.add_argument("--xvfb", default="Xvfb")
    parser.add_argument("--xdotool", default="xdotool")
    parser.add_argument("--xwd", default="xwd")
    parser.add_argument("--xprop", default="xprop")
    args = parser.parse_args()
    args.viewer = os.path.abspath(args.viewer)
    args.bin_dir = os.path.abspath(args.bin_dir)
    args.artefacts = os.path.abspath(args.artefacts)

    def interrupted(signum, _frame):
        raise Failure(f"interrupted by signal {signum}")
    signal.signal(signal.SIGTERM, interrupted)
    signal.signal(signal.SIGINT, interrupted)

    # Artefacts describe the last run only.
    shutil.rmtree(args.artefacts, ignore_errors=True)
    run = Run(args)
    try:
        run.scenario()
    except Failure as failure:
        say(f"FAIL {failure}")
        run.keep_artefacts(str(failure))
        run.stop()
        shutil.rmtree(run.work, ignore_errors=True)
        return 1
    except BaseException:
        run.keep_artefacts("the test itself failed, see its output")
        run.stop()
        shutil.rmtree(run.work, ignore_errors=True)
        raise
    run.stop()
    shutil.rmtree(run.work, ignore_errors=True)
    say("PASS end-to-end: search, trigger settings, capture, live display, drag, zoom, save, open, CSV, exit")
    return 0


if __name__ == "__main__":
    sys.exit(main())
