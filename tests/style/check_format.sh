#!/usr/bin/env bash
# Style check: every C++ file is laid out as the root's .clang-format says.
#
#   check_format.sh [ROOT]       check the tree at ROOT (default: this repository)
#   check_format.sh --self-test  show that a planted fault of layout is found
#
# In a git work tree the files are the ones git knows of (tracked, or new and
# not ignored), so a build folder is left out whatever its name; elsewhere (a
# source archive) every folder is searched but hidden ones and build folders
# (those holding a CMakeCache.txt). Exit status: 0 clean,
# 1 files that clang-format would change, 2 misuse, 77 (a skip for CTest)
# when clang-format is missing outside CI; under CI=true a missing
# clang-format fails.
set -uo pipefail

formatter=${CLANG_FORMAT:-clang-format}

need_formatter() {
  command -v "$formatter" >/dev/null && return 0
  if [[ ${CI:-} == true ]]; then
    echo "check_format: CI=true but $formatter is not installed (scripts/deps.sh installs it)" >&2
    exit 1
  fi
  echo "check_format: $formatter is not installed; skipped" >&2
  exit 77
}

# Whether the file $2 (relative to $1) lies in a build folder: one of its
# folders holds a CMakeCache.txt.
in_build_folder() {
  local dir
  dir=$(dirname "$2")
  while [[ $dir != . && $dir != / ]]; do
    [[ -e $1/$dir/CMakeCache.txt ]] && return 0
    dir=$(dirname "$dir")
  done
  return 1
}

# The C++ files under $1, NUL-separated.
list_sources() {
  local root=$1 file
  local patterns=('*.h' '*.hpp' '*.cpp' '*.cc')
  if command -v git >/dev/null && [[ $(git -C "$root" rev-parse --show-toplevel 2>/dev/null) == "$(cd "$root" && pwd -P)" ]]; then
    # A file deleted but not yet committed is still in the index.
    git -C "$root" ls-files -z --cached -- "${patterns[@]}" |
      while IFS= read -r -d '' file; do [[ -f $root/$file ]] && printf '%s\0' "$root/$file"; done
    # New files not yet added, but not a build folder's that no .gitignore names.
    git -C "$root" ls-files -z --others --exclude-standard -- "${patterns[@]}" |
      while IFS= read -r -d '' file; do in_build_folder "$root" "$file" || printf '%s\0' "$root/$file"; done
    return 0
  fi
  find "$root" \( -name '.*' -o -type d -exec test -e '{}/CMakeCache.txt' ';' \) -prune -o \
    -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0
}

# Prints each file under $1 whose layout differs, and fails when there is one.
check_tree() {
  local root=$1 report
  [[ -f $root/.clang-format ]] || { echo "check_format: no .clang-format at $root" >&2; return 2; }
  report=$(list_sources "$root" | xargs -0 -r -n 50 "$formatter" --style=file --dry-run --Werror 2>&1 >/dev/null)
  [[ -z $report ]] && return 0
  echo "check_format: these files are not laid out as .clang-format says (run clang-format -i on them):" >&2
  grep -oE '^[^:]+\.(h|hpp|cpp|cc):' <<<"$report" | sort -u | sed "s|^$root/|  |; s|:$||" >&2
  return 1
}

# The planted faults of layout in a tree at $1 (made by the caller): a file
# laid out well passes; a badly laid out one is reported alone; a badly laid
# out file of CMake's in a build folder "b" is not looked at. $2 names the
# kind of tree in the messages.
self_test_tree() {
  local tmp=$1 kind=$2 status=0 report
  cp "$(dirname "$0")/../../.clang-format" "$tmp/"
  mkdir -p "$tmp/engine/demo" "$tmp/b/CMakeFiles/3.25.1/CompilerIdCXX"
  printf '// A file laid out as the style says.\nint f(int a) { return a + 1; }\n' >"$tmp/engine/demo/clean.cpp"
  : >"$tmp/b/CMakeCache.txt"
  printf '/* CMake'"'"'s own probe, not ours. */\nint main(int argc,char**argv){return argc+*argv[0];}\n' \
    >"$tmp/b/CMakeFiles/3.25.1/CompilerIdCXX/CMakeCXXCompilerId.cpp"
  [[ -d $tmp/.git ]] && git -C "$tmp" add .clang-format engine/demo/clean.cpp
  if ! report=$(check_tree "$tmp" 2>&1); then
    echo "self-test ($kind): a tree laid out as the style says was refused: $report" >&2
    status=1
  fi
  printf '// A planted fault: two statements on one line, the wrong indent.\nint g(int a){\n      int b=a;return b;}\n' \
    >"$tmp/engine/demo/planted.cpp"
  report=$(check_tree "$tmp" 2>&1)
  if [[ $? -ne 1 || $report != *"engine/demo/planted.cpp"* || $report == *"clean.cpp"* || $report == *"CompilerId"* ]]; then
    echo "self-test ($kind): the planted fault of layout was not reported (alone): $report" >&2
    status=1
  fi
  return $status
}

self_test() {
  local tmp status=0
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' RETURN
  mkdir "$tmp/archive" "$tmp/clone"
  self_test_tree "$tmp/archive" "a tree without git" || status=1
  if command -v git >/dev/null; then
    git init -q "$tmp/clone" && self_test_tree "$tmp/clone" "a git work tree" || status=1
  fi
  ((status == 0)) && echo "self-test: the planted fault of layout was found"
  return $status
}

case "${1:-}" in
  --self-test)
    need_formatter
    self_test
    ;;
  -*)
    echo "usage: $0 [--self-test | ROOT]" >&2
    exit 2
    ;;
  *)
    need_formatter
    root=$(cd "${1:-$(dirname "$0")/../..}" && pwd) || exit 2
    check_tree "$root"
    ;;
esac
