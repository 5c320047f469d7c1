#!/usr/bin/env bash
# CPU cost of a simulated real-time capture: runs sim-capture-cost under
# /usr/bin/time -v in three modes and prints the figures.
#   plain      2,097,152 samples at 2 MHz, no trigger (the reference figure)
#   triggered  the same number around a Slope-Rising trigger 0.6 s after the start
#   waiting    5 s armed for a trigger that does not come, every sample scanned
# Builds nothing: give it a Release build folder configured with -DKRV31Q_BUILD_BENCH=ON
# (cmake --build DIR --target sim-capture-cost). Usage: sim_capture_cost.sh [build folder]
set -euo pipefail

build=${1:-/tmp/sim-build}
driver="$build/bin/sim-capture-cost"
library="$build/bin/libKRV31Q.so"
[ -x "$driver" ] || { echo "no driver at $driver" >&2; exit 1; }
[ -f "$library" ] || { echo "no library at $library" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time missing: apt-get install time" >&2; exit 1; }

times=$(mktemp)
trap 'rm -f "$times"' EXIT
for mode in plain triggered waiting; do
  echo "== $mode"
  /usr/bin/time -v -o "$times" "$driver" "$library" "$mode"
  grep -E 'User time|System time|Percent of CPU|Elapsed|Maximum resident' "$times"
done
