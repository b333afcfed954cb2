#!/usr/bin/env bash
# The window sweep of the menu bar (tests/e2e/window_menu_sweep_*.cpp): every
# item of every menu finished on a small drawing, left with Escape, the
# screen compared with its repaint. Builds the Release program and the sweep
# in build/release and runs the sixteen menus' cases, JOBS at a time (4 by
# default; each takes minutes). Screenshots of failed steps are kept under
# artifacts/ in the build folder. Extra arguments go to ctest (-R File, ...).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD:-$root/build/release}"
jobs="${JOBS:-4}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZOVOZI_MENU_SWEEP=ON
nice cmake --build "$build" --target zovozi test_e2e_menu_sweep -j"${BUILD_JOBS:-6}"
cd "$build"
ctest -R '^test_e2e_menu_sweep\.Menus/' -j"$jobs" --output-on-failure "$@"
