#!/usr/bin/env bash
# Sets the files benchmarks beside their peers and prints the ratios:
#   CSV export of 2,097,152 samples  vs numpy.savetxt(fmt='%d,%.5f', newline='\r\n')  goal >= 20x faster
#   CSV export                       vs dd writing the same number of bytes          goal <= 3x the time
#   Open / Save of the same capture  vs plain read(2) / write(2) of its 16 MiB        goal <= 1.5x the time
# Writers are compared twice: writing a new file, and replacing the file just written.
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
dd_times() {  # block size, new|replace -> microseconds of each run, one per line
  for _ in $(seq "$reps"); do
    [ "$2" = new ] && rm -f "$work/dd.out"
    local s e
    s=$(date +%s%N)
    dd if=/dev/zero of="$work/dd.out" bs="$1" count="$bytes" iflag=count_bytes status=none
    e=$(date +%s%N)
    echo $(( (e - s) / 1000 ))
  done
}
dd_results=""
for kind in new replace; do
  for bs in "$block" 1M; do
    dd_results+="$kind $bs $(dd_times "$bs" "$kind" | tr '\n' ' ');"
  done
done
rm -f "$work/dd.out"

echo "== numpy.savetxt of the same samples"
"$python" - "$work" "$reps" "$dd_results" <<'PY'
import json, os, statistics, struct, sys, time
import numpy as np

work, reps, dd_results = sys.argv[1], int(sys.argv[2]), sys.argv[3]
dd = {}
for entry in filter(None, dd_results.split(";")):
    kind, bs, *times = entry.split()
    dd[(kind, bs)] = statistics.median(float(t) / 1000 for t in times)

qmw = os.path.join(work, "krv31q-bench.qmw")
with open(qmw, "rb") as f:
    header = f.read(256)
count, = struct.unpack_from("<I", header, 8)
pre, = struct.unpack_from("<i", header, 28)
samples = np.fromfile(qmw, dtype="<f8", count=count, offset=256)
data = np.column_stack((np.arange(count, dtype=np.int64) - pre, samples))

out = os.path.join(work, "numpy.csv")
numpy_ms = []
for _ in range(max(1, min(reps, 3))):
    if os.path.exists(out):
        os.remove(out)
    start = time.perf_counter()
    with open(out, "wb") as f:
        np.savetxt(f, data, fmt="%d,%.5f", newline="\r\n")
    numpy_ms.append((time.perf_counter() - start) * 1000)
with open(out, "rb") as a, open(os.path.join(work, "krv31q-bench.csv"), "rb") as b:
    same = a.read() == b.read()
os.remove(out)
numpy = statistics.median(numpy_ms)

m = {}
for b in json.load(open(os.path.join(work, "bench.json")))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        m[b["run_name"].replace("/real_time", "")] = b["real_time"]  # milliseconds

rows = [("CSV formatting alone (no file)", m["CsvFormatOnly"], None, "")]
for kind, arg in (("new", "0"), ("replace", "1")):
    export = m["CsvExport/replace:" + arg]
    rows.append(("CSV export, %s file" % kind, export, None, ""))
    if kind == "new":
        rows.append(("  numpy.savetxt", numpy, numpy / export, "numpy / export >= 20"))
    for (k, bs), t in dd.items():
        if k == kind:
            rows.append(("  dd bs=%s" % bs, t, export / t, "export / dd <= 3"))
for kind, arg in (("new", "0"), ("replace", "1")):
    save, plain = m["SaveWaveform/replace:" + arg], m["PlainWrite/replace:" + arg]
    rows.append(("Save, %s file" % kind, save, None, ""))
    rows.append(("  plain write(2)", plain, save / plain, "save / write <= 1.5"))
rows.append(("Open", m["OpenWaveform"], None, ""))
rows.append(("  plain read(2)", m["PlainRead"], m["OpenWaveform"] / m["PlainRead"], "open / read <= 1.5"))

print()
print("%-32s %10s %8s  %s" % ("", "median ms", "ratio", "goal"))
for name, ms, ratio, goal in rows:
    print("%-32s %10.1f %8s  %s" % (name, ms, "" if ratio is None else "%.2f" % ratio, goal))
print()
print("numpy output identical to the export:", "yes" if same else "NO")
PY
