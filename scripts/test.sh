#!/usr/bin/env bash
# Builds the program with AddressSanitizer and UndefinedBehaviorSanitizer
# and its tests (their own code with AddressSanitizer and the bounds check
# alone), and the Release zovozi that scripts/run.sh builds, and runs the
# tests. The end-to-end programs run twice, against the sanitizer build's
# zovozi and against the Release one, so that a fault only the optimiser
# shows is seen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
release="$root/build/release"
# lld links the some ninety test programs in a quarter of the time.
link=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld)
cmake -S "$root" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOVOZI_WERROR=ON -DZOVOZI_UNITY=ON "${link[@]}"
cmake --build "$release" --target zovozi
build="$root/build/asan"
# The benchmarks are built by scripts/bench.sh, in the Release build they are
# measured in; the test run does not need them.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZOVOZI_SANITIZE=ON -DZOVOZI_BENCH=OFF -DZOVOZI_WERROR=ON -DZOVOZI_UNITY=ON "${link[@]}" \
  -DZOVOZI_RELEASE_PROGRAM="$release/zovozi"
cmake --build "$build"
cd "$build"
export QT_QPA_PLATFORM=offscreen
# The window cases spend most of their time waiting for the program's screen
# (about a third of a processor each): on a small machine two tests a
# processor keep it busy; on a large one a few more tests than processors,
# so that the waits keep their margin.
cpus=$(nproc)
jobs=$((cpus < 4 ? 2 * cpus : cpus + 2))
ctest --output-on-failure -j"$jobs"
