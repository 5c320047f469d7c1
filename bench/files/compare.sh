#!/usr/bin/env bash
# Sets the files benchmarks beside their peers and prints the ratios:
#   CSV export of 2,097,152 samples  vs numpy.savetxt(fmt='%d,%.5f', newline='\r\n')  goal >= 20x faster
#   CSV export                       vs dd writing the same number of bytes          goal <= 3x the time
#   Open / Save of the same capture  vs plain read(2) / write(2) of its 16 MiB        goal <= 1.5x the time
# Builds nothing: give it the benchmark binary of a Release build (-DKRV31Q_BUILD_BENCH=ON).
# Needs Debian's python3-numpy. Usage: compare.sh [bench-files binary] [work folder]
set -euo pipefail

bench=${1:-/tmp/files-rel/bin/bench-files}
work=${2:-$(mktemp -d /tmp/krv31q-compare-XXXXXX)}
reps=${KRV31Q_COMPARE_REPS:-5}
python=/usr/bin/python3
[ -x "$python" ] || python=python3

[ -x "$bench" ] || { echo "no benchmark binary at $bench" >&2; exit 1; }
"$python" -c 'import numpy' 2>/dev/null || { echo "numpy missing: apt-get install python3-numpy" >&2; exit 1; }
mkdir -p "$work"

echo "== benchmark binary ($reps repetitions, median), files in $work"
KRV31Q_BENCH_DIR="$work" "$bench" --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
  --benchmark_out="$work/bench.json" --benchmark_out_format=json

csv="$work/krv31q-bench.csv"
bytes=$(stat -c %s "$csv")
# The export writes one block of 64 lines per write: dd once with that block size
# (the same number of writes) and once with large blocks.
block=$(( bytes / 32768 ))

echo "== dd writing $bytes bytes"
dd_times() {  # block size -> microseconds of each run, one per line
  for _ in $(seq "$reps"); do
    local s e
    s=$(date +%s%N)
    dd if=/dev/zero of="$work/dd.out" bs="$1" count="$bytes" iflag=count_bytes status=none
    e=$(date +%s%N)
    echo $(( (e - s) / 1000 ))
  done
  rm -f "$work/dd.out"
}
dd_small=$(dd_times "$block" | tr '\n' ' ')
dd_large=$(dd_times 1M | tr '\n' ' ')

echo "== numpy.savetxt of the same samples"
"$python" - "$work" "$reps" "$dd_small" "$dd_large" "$block" <<'PY'
import json, os, statistics, struct, sys, time
import numpy as np

work, reps = sys.argv[1], int(sys.argv[2])
dd_small = [float(x) / 1000 for x in sys.argv[3].split()]
dd_large = [float(x) / 1000 for x in sys.argv[4].split()]
block = int(sys.argv[5])

with open(os.path.join(work, "krv31q-bench.qmw"), "rb") as f:
    header = f.read(256)
count, = struct.unpack_from("<I", header, 8)
pre, = struct.unpack_from("<i", header, 28)
samples = np.fromfile(os.path.join(work, "krv31q-bench.qmw"), dtype="<f8", count=count, offset=256)
data = np.column_stack((np.arange(count, dtype=np.int64) - pre, samples))

out = os.path.join(work, "numpy.csv")
numpy_ms = []
for _ in range(max(1, min(reps, 3))):
    start = time.perf_counter()
    with open(out, "wb") as f:
        np.savetxt(f, data, fmt="%d,%.5f", newline="\r\n")
    numpy_ms.append((time.perf_counter() - start) * 1000)
with open(out, "rb") as a, open(os.path.join(work, "krv31q-bench.csv"), "rb") as b:
    same = a.read() == b.read()
os.remove(out)

medians = {}
for b in json.load(open(os.path.join(work, "bench.json")))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        medians[b["run_name"].split("/")[0]] = b["real_time"]  # milliseconds

export = medians["CsvExport"]
rows = [
    ("CSV export (in process)", export, None, None),
    ("  formatting alone", medians["CsvFormatOnly"], None, None),
    ("numpy.savetxt", statistics.median(numpy_ms), statistics.median(numpy_ms) / export, ">= 20x faster"),
    ("dd bs=%d (same writes)" % block, statistics.median(dd_small), export / statistics.median(dd_small), "<= 3x"),
    ("dd bs=1M", statistics.median(dd_large), export / statistics.median(dd_large), "<= 3x"),
    ("Save (WriteWaveformFile)", medians["SaveWaveform"], medians["SaveWaveform"] / medians["PlainWrite"], "<= 1.5x"),
    ("  plain write(2)", medians["PlainWrite"], None, None),
    ("Open (ReadWaveformFile)", medians["OpenWaveform"], medians["OpenWaveform"] / medians["PlainRead"], "<= 1.5x"),
    ("  plain read(2)", medians["PlainRead"], None, None),
]
print()
print("%-30s %10s %10s  %s" % ("", "median ms", "ratio", "goal"))
for name, ms, ratio, goal in rows:
    print("%-30s %10.1f %10s  %s" % (name, ms, "" if ratio is None else "%.2f" % ratio, goal or ""))
print()
print("numpy output identical to the export:", "yes" if same else "NO")
PY
