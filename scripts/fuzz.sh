#!/usr/bin/env bash
# Fuzzes one reader of outside files: scripts/fuzz.sh TARGET SECONDS [libFuzzer options]
# (TARGET: drawing_retrieve undo_journal menu_files units expression settings
# preferences menu_boxes tablet_cells key_scripts drawing_lookup colour_map stroke_font
# plot_file drawing_pack drawing_round_trip definition_files dxf_reader tablet_reply
# iges_reader note_file character_file hpgl_import gerber_import views_file point_line
# shade_archive, pattern_file, macro_text, cgm_reader, mek_extract, zov_records, cl_records,
# zov_reader, cgm_import, mif_text, seating_plan, blk_reader, stl_reader, genio_reader, picard_reader, moss_graphics,
# work_file_header).
# Installs what is missing (clang among it), builds the libFuzzer targets with clang in
# build/fuzz, writes the seed corpus with the program's own writers and runs
# the target for SECONDS on one core. New inputs go to build/fuzz/corpus/TARGET;
# a crash input is written to build/fuzz/crashes/: copy it to
# tests/fuzz/crashes/TARGET/ once mended, so the replay test keeps it.
# "scripts/fuzz.sh --build" only builds every target and writes the seeds;
# with ZOVOZI_FUZZ_BUILT=1 a run skips the build (several runs at once share
# one build that way).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"

build_targets() {
  "$root/scripts/deps.sh"
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZOVOZI_FUZZ=ON -DZOVOZI_BENCH=OFF -DZOVOZI_WERROR=ON
  cmake --build "$build" --target "$@" make_seeds -j"${ZOVOZI_JOBS:-3}"
  "$build/tests/fuzz/make_seeds" "$build/fuzz_seeds" "$root/data" >/dev/null
}

if [ "${1:-}" = "--build" ]; then
  build_targets all
  exit 0
fi
if [ $# -lt 2 ]; then
  echo "usage: $0 TARGET SECONDS [libFuzzer options] | $0 --build" >&2
  exit 2
fi
target=$1
seconds=$2
shift 2
[ "${ZOVOZI_FUZZ_BUILT:-0}" = 1 ] || build_targets "fuzz_$target"
corpus="$build/corpus/$target"
mkdir -p "$corpus" "$build/crashes"
export QT_QPA_PLATFORM=offscreen
# Allocation failures and leaks end no run: the store's caches live for the
# program's whole run, and an input may ask for a large (refused) block.
# A 16 MB quarantine instead of 256: freed blocks come back sooner, so an
# input runs on pages already mapped rather than faulting in fresh ones
# (this more than halved the drawing retrieve's system time); a block is
# still caught when used while among the last 16 MB freed.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:allocator_may_return_null=1:quarantine_size_mb=16}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# New inputs go to the first folder; the saved crash inputs join when there are any.
folders=("$corpus")
# Checked-in seeds (files of other programs among them), else the written ones.
if [ -d "$root/tests/fuzz/seeds/$target" ]; then
  folders+=("$root/tests/fuzz/seeds/$target")
else
  folders+=("$build/fuzz_seeds/$target")
fi
[ -d "$root/tests/fuzz/crashes/$target" ] && folders+=("$root/tests/fuzz/crashes/$target")
exec "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=4096 \
  -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 "$@" "${folders[@]}"
