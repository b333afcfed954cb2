#!/usr/bin/env bash
# Runs the entity-store benchmarks (create, walk, read, save, retrieve of
# line entities, in the benchmark and each in a fresh process with its peak
# memory) in a Release build in alternating repetitions with the same work
# done by SQLite (Python's sqlite3: a table of 8 reals per row), beside
# python3-ezdxf (lines in a DXF drawing), the save beside the machine's own
# write-and-flush of the same bytes, DXF and IGES export and import
# beside ezdxf and OpenCASCADE (the IGES import also with its duplicate
# check, the bulk-data writer beside the DXF writer, the ASCII STL parse
# beside numpy-stl), then the display and selection benchmarks; prints the
# medians, the ratios, the load average and the memory-copy bandwidth (to
# scale absolute figures between machines), and last the goals read from
# the run (the window's open of the largest drawing: the worst of ten).
#   scripts/bench.sh [SIZES]     SIZES defaults to "10000 100000 1000000"
# Beside the DXF writer, the save and the retrieve, the machine's own floor
# in the same run: plain writes, and a memcpy and a page-cache read, of the
# same bytes; the program's opens in repetitions of their own, each shown
# open beside a retrieve alone.
# Environment: BENCH_REPETITIONS (default 5; medians are reported),
# BENCH_OPEN_REPETITIONS (the opens' repetitions, default 25),
# BENCH_EZDXF_MAX (largest size ezdxf is run at, default 1000000),
# ZOVOZI_JOBS (build jobs, default 3).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sizes=${1:-"10000 100000 1000000"}
reps=${BENCH_REPETITIONS:-5}
"$root/scripts/deps.sh" >&2
missing=()
for p in python3 python3-ezdxf; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}" >&2
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}" >&2
fi
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOVOZI_BENCH=ON >/dev/null
# OpenCASCADE's timing program is there when its data exchange is installed.
occt=""
if [ "$(cmake --build "$build" --target help | grep -c '^occt_iges_timing:')" -gt 0 ]; then occt=occt_iges_timing; fi
cmake --build "$build" --target bench_entity_store bench_drawing_files bench_drawing_process bench_selection \
  bench_whole_drawing bench_repaint bench_screen_masks bench_chains bench_crosshatch bench_hidden_lines bench_shading \
  bench_surface_intersection bench_contours bench_exchange $occt -j"${ZOVOZI_JOBS:-3}" >&2
cmake --build "$build" --target bench_import_process -j"${ZOVOZI_JOBS:-3}" >&2
# The page writers: PostScript, EPS, PDF, PCL5 and Gerber of one drawing.
cmake --build "$build" --target bench_page_output -j"${ZOVOZI_JOBS:-3}" >&2
# The interpreter the Debian packages install into.
py=python3
[ -x /usr/bin/python3 ] && py=/usr/bin/python3
# The repaint draws into the window through Qt's offscreen platform.
QT_QPA_PLATFORM=offscreen "$py" "$root/scripts/bench_compare.py" --build "$build" \
  --sizes $sizes --repetitions "$reps" --open-repetitions "${BENCH_OPEN_REPETITIONS:-25}" \
  --ezdxf-max "${BENCH_EZDXF_MAX:-1000000}"
