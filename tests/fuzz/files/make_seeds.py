#!/usr/bin/env python3
"""Writes the seed files of the waveform file fuzz target into seeds/ (run once, commit)."""
import math
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "seeds")


def header(version=2, clock=40, count=8, trigger=0, threshold=0.0, trig_count=1, pre=0, post=None):
    if post is None:
        post = count - pre
    h = struct.pack("<iiIid iii", version, clock, count, trigger, threshold, trig_count, pre, post)
    return h + bytes(256 - len(h))


def samples(values):
    return b"".join(struct.pack("<d", v) for v in values)


RAMP = [i * 0.5 - 2.0 for i in range(8)]
ODD = [-0.0, math.nan, math.inf, -math.inf, 0.015625, -1e-6, 5e-324, 1e300]

SEEDS = {
    "valid_start_up.qmw": header() + samples(RAMP),
    "valid_triggered.qmw": header(clock=200, trigger=1, threshold=1.5, pre=3) + samples(ODD),
    "valid_edge_clock_extra_bytes.qmw": header(clock=-1, trigger=5, pre=9) + samples(RAMP) + b"extra",
    "valid_largest_clock.qmw": header(clock=2097152, count=1, trigger=6, pre=-2147483648, post=1) + samples([11.0]),
    "version1_clock_4.qmw": header(version=1, clock=4) + samples(RAMP),
    "version1_clock_capped.qmw": header(version=1, clock=300000) + samples(RAMP),
    "broken_255_bytes.qmw": header()[:255],
    "broken_clock_9.qmw": header(clock=9) + samples(RAMP),
    "broken_clock_minus_3.qmw": header(clock=-3) + samples(RAMP),
    "broken_count_0.qmw": header(count=0),
    "broken_trigger_7.qmw": header(trigger=7) + samples(RAMP),
    "broken_short_samples.qmw": header() + samples(RAMP)[:-1],
}

if __name__ == "__main__":
    os.makedirs(HERE, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(HERE, name), "wb") as f:
            f.write(data)
