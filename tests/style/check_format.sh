#!/usr/bin/env bash
# Style check: every C++ file is laid out as the root's .clang-format says.
#
#   check_format.sh [ROOT]       check the tree at ROOT (default: this repository)
#   check_format.sh --self-test  show that a planted fault of layout is found
#
# The build folders and hidden folders are not searched. Exit status: 0 clean,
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

# The C++ files under $1, NUL-separated.
list_sources() {
  find "$1" \( -name 'build*' -o -name '.*' \) -prune -o \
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

self_test() {
  local tmp status=0
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' RETURN
  cp "$(dirname "$0")/../../.clang-format" "$tmp/"
  mkdir -p "$tmp/engine/demo"
  printf '// A file laid out as the style says.\nint f(int a) { return a + 1; }\n' >"$tmp/engine/demo/clean.cpp"
  if ! check_tree "$tmp" 2>/dev/null; then
    echo "self-test: a tree laid out as the style says was refused" >&2
    status=1
  fi
  printf '// A planted fault: two statements on one line, the wrong indent.\nint g(int a){\n      int b=a;return b;}\n' \
    >"$tmp/engine/demo/planted.cpp"
  local report
  report=$(check_tree "$tmp" 2>&1)
  if [[ $? -ne 1 || $report != *"engine/demo/planted.cpp"* || $report == *"clean.cpp"* ]]; then
    echo "self-test: the planted fault of layout was not reported (alone): $report" >&2
    status=1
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
