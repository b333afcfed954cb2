#!/usr/bin/env bash
# Builds every target (the program, its tests, the fuzz replays) with clang,
# warnings as errors, in build/clang, so that a fault only the other compiler
# sees (scripts/test.sh builds with g++) stops CI too. Nothing is run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"  # clang among the packages
build="$root/build/clang"
# Without precompiled headers, so that every file's own includes are
# checked. Without debug information: nothing here is run, and the some sixty test
# programs, each with the core linked in, would otherwise fill a small disk.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOVOZI_WERROR=ON \
  -DZOVOZI_BENCH=OFF -DZOVOZI_PCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g0 -DCMAKE_C_FLAGS_DEBUG=-g0
cmake --build "$build"
