#!/usr/bin/env bash
# Captures in the real window against the simulated recorder in real time
# (capture-timing, offscreen), with the load average before and after:
#
#   latency  2 MHz, 2,097,152 samples (1.048576 s of recording), five runs:
#            Start pressed to the capture shown (controls enabled again);
#            goal 1.2 s. One more run prints when each step of it ended.
#   cpu      the viewer's CPU time over about 60 s of capturing; goal under
#            5 % of one core. A capture holds at most 2,097,152 samples, so:
#              10 Hz,    600 samples               one 60 s capture (slowest clock)
#              500 Hz,   30,000 samples            one 60 s capture
#              34.97 kHz (user clock, factor 572), 2,097,152 samples:
#                                                  one 59.98 s capture, the fastest
#                                                  clock that a full memory stretches to 60 s
#              500 kHz,  2,097,152 samples (4.19 s), back to back for 60 s
#            plus 10 s with the window idle, for the baseline. These run with
#            the timed driver, so that the recorder library's CPU time, which
#            is spent inside the process, is shown apart from the viewer's.
#
# Builds nothing: give it a Release build folder configured with
# -DKRV31Q_BUILD_BENCH=ON (cmake --build DIR --target capture-timing).
# Usage: capture_latency.sh [build folder] [latency|cpu|all]   (about 5 minutes for all)
set -euo pipefail

build=${1:-/tmp/bench-rel}
what=${2:-all}
timing="$build/bin/capture-timing"
[ -x "$timing" ] || { echo "no capture-timing at $timing" >&2; exit 1; }
[ -f "$build/bin/libKRV31Q.so" ] || { echo "no simulated recorder in $build/bin" >&2; exit 1; }

# The simulated recorder in real time with its default recorders and signal.
export KRV31Q_SIM_SPEED=1
unset KRV31Q_SIM_SIGNAL KRV31Q_SIM_DEVICES KRV31Q_SIM_FAULTS KRV31Q_SIM_LOG KRV31Q_SIM_EDGE KRV31Q_SIM_EXTCLOCK
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

load() { echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) cores)"; }

# The percentage of one core from a capture-timing span line.
core_percent() { sed -n 's/.*process CPU [0-9.]* s = \([0-9.]*\) % of one core.*/\1/p' | tail -n 1; }

verdict() {  # value goal unit
  awk -v v="$1" -v g="$2" -v u="$3" 'BEGIN { printf "  -> %s %s against a goal of %s %s: %s\n", v, u, g, u, (v + 0 <= g + 0) ? "met" : "MISSED" }'
}

echo "== $(load)"

if [ "$what" = latency ] || [ "$what" = all ]; then
  echo "== Start to shown: 2 MHz, 2,097,152 samples"
  out=$("$timing" latency 5)
  echo "$out"
  slowest=$(echo "$out" | sed -n 's/^slowest Start to shown: \([0-9.]*\) s$/\1/p')
  verdict "$slowest" 1.2 s
  echo "== the same once more, with the steps of the run"
  "$timing" latency 1 --phases
fi

if [ "$what" = cpu ] || [ "$what" = all ]; then
  echo "== idle window, 10 s"
  "$timing" --timed-driver idle 10
  run_cpu() {  # label factor count seconds
    echo "== CPU: $1"
    local out
    out=$("$timing" --timed-driver cpu "$2" "$3" "$4")
    echo "$out"
    verdict "$(echo "$out" | core_percent)" 5 "% of one core"
  }
  run_cpu "10 Hz, 600 samples (60 s)" 2000000 600 60
  run_cpu "500 Hz, 30,000 samples (60 s)" 40000 30000 60
  run_cpu "34.97 kHz user clock, 2,097,152 samples (59.98 s)" 572 2097152 60
  run_cpu "500 kHz, 2,097,152 samples (4.19 s) back to back for 60 s" 40 2097152 60
fi

echo "== $(load)"
