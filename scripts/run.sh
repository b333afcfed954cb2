#!/usr/bin/env bash
# Builds a Release zovozi and runs it with the data folder its build makes
# (the bundled data/ and the formats the build writes).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh" >&2
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" --target zovozi >&2
export ZIVADUZ="${ZIVADUZ:-$root/build/release/data}"
exec "$root/build/release/zovozi" "$@"
