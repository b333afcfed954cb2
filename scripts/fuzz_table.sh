#!/usr/bin/env bash
# Fuzzes several targets for SECONDS each, PARALLEL at a time (each on one
# core, at low priority), and prints a README table row per target from
# libFuzzer's final statistics:
#   scripts/fuzz_table.sh SECONDS PARALLEL [TARGET...]   (no TARGET: all of them)
# PARALLEL 0 runs nothing and prints the rows of the logs already there.
# Each run's log is build/fuzz/logs/TARGET.log. "new cov" is the edges
# covered at the end less those the seeds and the kept corpus covered at the
# start; "per CPU s" divides the executions by the process's own CPU time,
# the rate per core however busy the machine is.
set -euo pipefail
if [ $# -lt 2 ]; then
  echo "usage: $0 SECONDS PARALLEL [TARGET...]" >&2
  exit 2
fi
seconds=$1
parallel=$2
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
logs="$root/build/fuzz/logs"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  read -r -a targets < <(sed -n '/^set(ZOVOZI_FUZZ_TARGETS/,/)/p' "$root/tests/fuzz/CMakeLists.txt" |
    tr -d '()\n' | sed 's/^set ZOVOZI_FUZZ_TARGETS//;s/^set//;s/ZOVOZI_FUZZ_TARGETS//')
fi
mkdir -p "$logs"
[ "$parallel" -gt 0 ] && "$root/scripts/fuzz.sh" --build

run_one() {
  local t=$1
  ZOVOZI_FUZZ_BUILT=1 /usr/bin/time -f 'cpu_seconds: %U %S' -o "$logs/$t.time" \
    nice -n 10 "$root/scripts/fuzz.sh" "$t" "$seconds" >"$logs/$t.log" 2>&1 || true
}

running=0
[ "$parallel" -gt 0 ] && for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

echo "| target | seconds | executions | exec/s | per CPU s | cov at start | new cov | fault |"
echo "|---|---|---|---|---|---|---|---|"
for t in "${targets[@]}"; do
  log="$logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: //p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  start=$(grep -m1 -o 'INITED cov: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  end=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
  read -r user sys < <(sed -n 's/^cpu_seconds: //p' "$logs/$t.time")
  per_cpu=$(awk -v r="${runs:-0}" -v u="${user:-0}" -v s="${sys:-0}" 'BEGIN { c = u + s; printf "%d", (c > 0 ? r / c : 0) }')
  fault=$(grep -m1 -o -E 'ERROR: [A-Za-z]+Sanitizer: [a-z-]+|runtime error: .*|deadly signal|fuzz check failed.*|ERROR: libFuzzer: [a-z-]+' "$log" || true)
  echo "| $t | $seconds | ${runs:-?} | ${rate:-?} | $per_cpu | ${start:-?} | $(( ${end:-0} - ${start:-0} )) | ${fault:-none} |"
done
