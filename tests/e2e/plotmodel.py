"""What the waveform view must show, worked out independently from the
samples of a capture: where controls are, which column a sample falls into,
which rows the trace spans, where the cursor and the trigger line stand.

Dialog units map to pixels at 1.5 px per unit, each edge on its own, halves
rounded away from zero. The plot's rows put +11 V on the first and -11 V on
the last row; the trace columns, zoom steps and cursor placement follow the
window's documented rules, so the screenshots can be compared pixel by pixel.
"""

GREEN = (0, 255, 0)
RED = (255, 0, 0)
YELLOW = (255, 255, 0)
OUTLINE = (128, 128, 128)
STAND_BY = (0, 191, 255)
ACQUISITION = (255, 69, 0)
WAITING = (255, 255, 0)


def du_to_px(units):
    """Dialog units to pixels: units x 6 / 4, halves away from zero."""
    num = abs(units) * 6
    magnitude = (2 * num + 4) // 8
    return -magnitude if units < 0 else magnitude


def du_box(x, y, w, h):
    """(left, top, right, bottom) in pixels, right and bottom one past the control."""
    return du_to_px(x), du_to_px(y), du_to_px(x + w), du_to_px(y + h)


def du_centre(x, y, w, h):
    left, top, right, bottom = du_box(x, y, w, h)
    return (left + right) // 2, (top + bottom) // 2


# Controls the test touches, in dialog units (x, y, w, h).
SEARCH = (12, 30, 18, 18)
DEVICE_LIST = (12, 66, 54, 14)        # a closed drop-down is an edit field high
TRIGGER_TYPE = (12, 156, 54, 14)
THRESHOLD = (12, 186, 54, 14)
TRIGGER_COUNT = (12, 216, 44, 14)     # the spin button takes the field's right 10 units
PRE_TRIGGER = (12, 246, 44, 14)
POST_TRIGGER = (12, 276, 44, 14)
START = (12, 360, 30, 24)
ZOOM_IN = (624, 30, 18, 18)
ZOOM_OUT = (642, 30, 18, 18)
OPEN = (605, 384, 18, 18)
SAVE = (624, 384, 18, 18)
CSV_SAVE = (642, 384, 18, 18)
STATUS_BOX = (12, 390, 54, 18)
PLOT_FRAME = (96, 18, 492, 384)
BACKGROUND = (667, 200, 2, 2)         # right of every group box: only the window's face

MARKER = ["GKKKKKKKKKG", "KKRRRRRRRKK"] + ["KRRRRRRRRRK"] * 7 + ["KKRRRRRRRKK", "GKKKKKKKKKG"]
MARKER_COLOURS = {"R": (255, 0, 0), "K": (0, 0, 0), "G": (128, 128, 128)}


class PlotGeometry:
    def __init__(self):
        self.frame = du_box(*PLOT_FRAME)
        f_left, f_top, f_right, f_bottom = self.frame
        # The plot is the frame's inside; its right and bottom are its last column and row.
        self.left, self.top, self.right, self.bottom = f_left + 1, f_top + 1, f_right - 1, f_bottom - 1
        self.columns = self.right - self.left + 1
        self.marker_top = f_top - 13          # 11 rows of marker, 2 rows gap to the outline
        self.cursor_top = self.marker_top + 11
        height = float(self.bottom - self.top)
        self.slope = height * -0.5 / 11.0
        self.offset = float(self.top) + height * 0.5 + 0.5

    def volts_to_y(self, volts):
        v = volts if volts == volts else 0.0
        v = min(max(v, -11.0), 11.0)
        return int(v * self.slope + self.offset)


class View:
    """The zoom window and cursor of a capture of `count` samples."""

    def __init__(self, geometry, count, cursor):
        self.g = geometry
        self.count = count
        min_span = geometry.columns // 8 if geometry.columns >= 8 else 1
        self.spans = [count]
        while min_span < self.spans[-1] and len(self.spans) < 32:
            self.spans.append(self.spans[-1] // 2)
        self.level = 0
        self.start = 0
        self.cursor = cursor

    @property
    def span(self):
        return self.spans[self.level]

    def index_to_x(self, index):
        g = self.g
        if self.start + self.span < index:
            return g.right + 2
        if index < self.start:
            return g.left - 2
        ratio = float(g.columns) / float(self.span)
        return g.left + int(float(index - self.start) * ratio + 0.5)

    def x_to_index(self, x):
        g = self.g
        if x > g.right:
            return self.start + self.span
        if x < g.left:
            return self.start
        ratio = float(self.span) / float(g.columns)
        return self.start + int(float(x - g.left) * ratio + 0.5)

    def centre_on_cursor(self):
        span = self.span
        half = span // 2
        last = max(self.count - span, 0)
        if self.cursor < half:
            self.start = 0
        elif self.cursor + half > self.count:
            self.start = last
        else:
            self.start = self.cursor - half
            if self.start + span > self.count:
                self.start = last

    def zoom_in(self):
        assert self.level + 1 < len(self.spans), "no deeper zoom level"
        self.level += 1
        self.centre_on_cursor()

    def zoom_out(self):
        assert self.level > 0, "already at the whole capture"
        self.level -= 1
        self.centre_on_cursor()

    def trace_rows(self, samples):
        """{column x: (first row, last row)} of the green trace."""
        g = self.g
        empty_min, empty_max = g.bottom + 1000, g.top - 1000
        n = min(self.span, max(self.count - self.start, 0))
        last = [empty_min] * (g.columns + 1)
        low = [empty_min] * (g.columns + 1)
        high = [empty_max] * (g.columns + 1)
        if n == 0:
            return {}
        ratio = float(g.columns) / float(self.span)
        groups = {}
        for i in range(n):
            column = int(float(i) * ratio + 0.5)
            groups.setdefault(column, []).append(samples[self.start + i])
        for column, values in groups.items():
            clean = [v if v == v else 0.0 for v in values]
            y_max, y_min = g.volts_to_y(max(clean)), g.volts_to_y(min(clean))
            last[column] = g.volts_to_y(values[-1])
            low[column] = min(y_max, y_min)
            high[column] = max(y_max, y_min)
        # A column joins the last row of the one before; an empty one repeats it.
        for column in range(1, g.columns):
            p = last[column - 1]
            if low[column] == empty_min:
                last[column] = low[column] = high[column] = p
            low[column] = min(low[column], p)
            high[column] = max(high[column], p)
        return {g.left + c: (low[c], high[c]) for c in range(g.columns) if low[c] <= high[c]}


def compare_plot(shot, view, samples, trigger_index):
    """Every plot column of the screenshot against the view: the green rows of
    the trace, the red cursor column with its marker, the yellow trigger line
    where the trace leaves it free. Returns a list of differences (empty when
    all is right)."""
    g = view.g
    problems = []
    rows = g.bottom - g.top + 1
    expected_trace = view.trace_rows(samples)
    cursor_x = view.index_to_x(view.cursor)
    trigger_x = view.index_to_x(trigger_index)
    green = (GREEN[0] << 16) | (GREEN[1] << 8) | GREEN[2]
    red = (RED[0] << 16) | (RED[1] << 8) | RED[2]
    yellow = (YELLOW[0] << 16) | (YELLOW[1] << 8) | YELLOW[2]

    for x in range(g.left, g.right + 1):
        column = shot.column(x, g.top, g.bottom)
        if x == cursor_x:
            not_red = [g.top + r for r in range(rows) if column[r] != red]
            if not_red:
                problems.append(f"cursor column x={x} is not red at rows {_ranges(not_red)}")
            continue
        green_rows = [g.top + r for r in range(rows) if column[r] == green]
        want = expected_trace.get(x)
        want_rows = list(range(want[0], want[1] + 1)) if want else []
        if green_rows != want_rows:
            problems.append(f"trace at x={x}: green rows {_ranges(green_rows) or 'none'}, "
                            f"expected {_ranges(want_rows) or 'none'}")
        reds = [g.top + r for r in range(rows) if column[r] == red]
        if reds:
            problems.append(f"red pixels away from the cursor (x={cursor_x}) at x={x}, rows {_ranges(reds)}")
        yellows = [g.top + r for r in range(rows) if column[r] == yellow]
        if x == trigger_x:
            free = [g.top + r for r in range(rows) if column[r] != green]
            not_yellow = [y for y in free if y not in set(yellows)]
            if not_yellow:
                problems.append(f"trigger line x={x} is not yellow at rows {_ranges(not_yellow)}")
        elif yellows:
            problems.append(f"yellow pixels away from the trigger line at x={x}, rows {_ranges(yellows)}")
        if len(problems) > 12:
            problems.append("…")
            return problems

    # The cursor line starts 2 rows above the outline, under its marker.
    if g.left <= cursor_x <= g.right:
        for y in range(g.cursor_top, g.top):
            if shot.rgb(cursor_x, y) != RED:
                problems.append(f"cursor column x={cursor_x} is {shot.rgb(cursor_x, y)} at row {y} above the plot")
        for r, line in enumerate(MARKER):
            for c, code in enumerate(line):
                x, y = cursor_x - 5 + c, g.marker_top + r
                if shot.rgb(x, y) != MARKER_COLOURS[code]:
                    problems.append(f"cursor marker pixel ({x},{y}) is {shot.rgb(x, y)}, "
                                    f"expected {MARKER_COLOURS[code]}")
                    return problems
    else:
        problems.append(f"the cursor (index {view.cursor}) lies outside the plot at x={cursor_x}")
    return problems


def count_colour(shot, g, colour, x1=None, x2=None):
    """How many plot pixels in columns x1 … x2 have the colour."""
    value = (colour[0] << 16) | (colour[1] << 8) | colour[2]
    x1 = g.left if x1 is None else x1
    x2 = g.right if x2 is None else x2
    total = 0
    for x in range(x1, x2 + 1):
        total += shot.column(x, g.top, g.bottom).count(value)
    return total


def _ranges(values):
    """[3,4,5,9] -> '3-5,9'"""
    if not values:
        return ""
    parts = []
    start = prev = values[0]
    for v in values[1:]:
        if v == prev + 1:
            prev = v
            continue
        parts.append(f"{start}-{prev}" if start != prev else f"{start}")
        start = prev = v
    parts.append(f"{start}-{prev}" if start != prev else f"{start}")
    return ",".join(parts)
