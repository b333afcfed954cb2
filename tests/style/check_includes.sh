#!/usr/bin/env bash
# Fails when an include line crosses the layering: dependencies point down,
# app -> shell, dialogs, output, exchange, nc, library, addon -> engine -> platform,
# and among those dialogs -> shell, output (the dialogs use the shell's
# windows and edit output's settings).
#   platform/  includes nothing of the layers above it;
#   shell/, output/  include nothing of dialogs/;
#   engine/    includes no header of the layers above it, except that the link
#              table (engine/exec/link_table.cpp) includes the link-entry
#              headers (*_links.h) of the subsystems whose links it wires;
#              those headers must stay Qt-free and include nothing above the
#              engine themselves;
#   block_*.h  hold their struct only: no engine/store/saved_state.h;
#   nowhere    a relative include ("../"), which would slip past these rules.
# Usage: check_includes.sh [source root]   (default: the checkout holding this script)
#        check_includes.sh --self-test      (plants one crossing of each kind in a
#                                            scratch tree and expects each to be found)
set -u

if [[ ${1:-} == --self-test ]]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  mkdir -p "$scratch"/{platform/os,engine/exec,engine/geom,engine/store,nc,shell/frame,output,dialogs}
  plant() { printf '%s\n' "${@:2}" > "$scratch/$1"; }
  plant engine/store/saved_state.h '#pragma once'
  plant engine/exec/link_dispatch.h '#pragma once'
  plant shell/app_settings.h '#pragma once'
  plant nc/nc_links.h '#pragma once' '#include <QWidget>'
  plant engine/exec/link_table.cpp '#include "nc/nc_links.h"' '#include "engine/exec/link_dispatch.h"'
  plant output/plot_rules.h '#pragma once'
  plant dialogs/file_chooser.h '#pragma once'
  plant dialogs/plot_dialog.cpp '#include "shell/app_settings.h"' '#include "output/plot_rules.h"'
  # Each line below is one crossing the check must report.
  plant platform/os/temp_files.cpp '#include "engine/exec/link_dispatch.h"'
  plant engine/geom/curves.cpp '#include "shell/app_settings.h"' '#include "../store/saved_state.h"'
  plant engine/geom/block_geoscr.h '#pragma once' '#include "engine/store/saved_state.h"'
  plant shell/frame/main_frame.cpp '#include "dialogs/file_chooser.h"'
  plant output/plot_command.cpp '#include "dialogs/file_chooser.h"'
  expected=7  # the six lines above and the Qt include of nc/nc_links.h
  report=$(bash "${BASH_SOURCE[0]}" "$scratch")
  status=$?
  found=$(grep -c ': ' <<< "$report")
  echo "$report"
  if ((status != 1 || found != expected)); then
    echo "self-test: expected $expected crossings and a failure, got $found and status $status"
    exit 1
  fi
  echo "self-test: every planted crossing was found"
  exit 0
fi

root=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"}
cd "$root" || exit 2

above_engine='shell|dialogs|output|exchange|nc|library|addon|app'
link_table='engine/exec/link_table.cpp'
failures=0

fail() {
  echo "$1: $2"
  failures=$((failures + 1))
}

# The quoted include lines of the files under the given folders, as
# "file:line:path".
includes() {
  local dirs=()
  for d in "$@"; do [[ -d $d ]] && dirs+=("$d"); done
  ((${#dirs[@]})) || return 0
  grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "${dirs[@]}" |
    sed -E 's/^([^:]+:[0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1:\2/'
}

sources=(platform engine shell dialogs output exchange nc library addon app tests bench)

while IFS= read -r row; do
  where=${row%:*}
  path=${row##*:}
  file=${where%:*}
  case $path in
    ../* | */../* | ./*) fail "$where" "relative include \"$path\"" ;;
  esac
  case $file in
    platform/*)
      if [[ $path =~ ^(engine|$above_engine)/ ]]; then
        fail "$where" "platform/ includes \"$path\" from a layer above it"
      fi
      ;;
    engine/*)
      if [[ $path =~ ^($above_engine)/ ]]; then
        if [[ $file == "$link_table" && $path =~ _links\.h$ ]]; then
          : # the link table wires the subsystems' link entries
        else
          fail "$where" "engine/ includes \"$path\" from a layer above it"
        fi
      fi
      ;;
    shell/* | output/*)
      if [[ $path =~ ^dialogs/ ]]; then
        fail "$where" "${file%%/*}/ includes \"$path\" from the dialogs above it"
      fi
      ;;
  esac
  if [[ ${file##*/} == block_*.h && $path == engine/store/saved_state.h ]]; then
    fail "$where" "block header includes \"$path\" (block headers hold their struct only)"
  fi
done < <(includes "${sources[@]}")

# The link-entry headers the link table may include stay below the engine's
# callers: no Qt and nothing from above the engine.
while IFS= read -r row; do
  path=${row##*:}
  [[ $path =~ ^($above_engine)/.*_links\.h$ ]] || continue
  if [[ ! -f $path ]]; then
    fail "${row%:*}" "\"$path\" does not exist"
    continue
  fi
  while IFS= read -r line; do
    fail "$path:${line%%:*}" "link-entry header the engine includes must stay Qt-free and engine-level: ${line#*:}"
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*(<Q|"('"$above_engine"')/)' "$path")
done < <(includes engine | grep "^$link_table:")

if ((failures > 0)); then
  echo "$failures include line(s) cross the layering"
  exit 1
fi
echo "include layering: no crossing"
