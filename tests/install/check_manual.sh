#!/usr/bin/env bash
# Checks the manual page $1 against the README $2: the page must be
# lint-clean, and its options, its environment variables and its files under
# HOME must be those of the README's Command line section. With --self-test
# it first proves on copies of the two that each difference is caught.
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }

# The README's Command line section, up to the next section of its level.
readme_section() { awk '/^## Command line$/ { on = 1; next } on && /^## / { exit } on' "$1"; }
# The first word of each code span in the first column of the option table.
readme_options() {
  readme_section "$1" | sed -nE 's/^\| (`[^|]*) \|.*/\1/p' | grep -oE '`[^`]*`' | tr -d '`' | awk '{ print $1 }' |
    sort -u
}
# Code spans of capitals: the variables, and the values the page shows in bold.
readme_environment() { readme_section "$1" | grep -oE '`[A-Z][A-Z0-9_]+`' | tr -d '`' | sort -u; }
readme_home_files() { readme_section "$1" | grep -oE '`~/[^`]*`' | tr -d '`' | sort -u; }

# The page's section $2, without its heading.
page_section() { awk -v name="$2" '/^\.SH / { on = ($0 == ".SH " name); next } on' "$1"; }
# The tag lines of a section: each line after a .TP.
page_tags() { page_section "$1" "$2" | awk 'tp { print; tp = 0 } /^\.TP/ { tp = 1 }'; }
page_options() { page_tags "$1" OPTIONS | grep -oE '\\-[A-Za-z_?]+|(^|[ "])/\?' | sed -E 's/^\\//; s/^[ "]//' | sort -u; }
page_environment() {
  page_section "$1" ENVIRONMENT | grep -E '^\.BR? ' | sed -E 's/^\.BR? //' | tr ' ' '\n' |
    grep -xE '[A-Z][A-Z0-9_]+' | sort -u
}
page_home_files() { page_tags "$1" FILES | grep -oE '~/[^ ",]+' | sort -u; }

compare() {  # what, page list, README list
  local extra missing
  extra=$(comm -23 <(echo "$2") <(echo "$3"))
  missing=$(comm -13 <(echo "$2") <(echo "$3"))
  [ -z "$extra$missing" ] && return 0
  echo "the manual page's $1 differ from the README's: only in the page: ${extra//$'\n'/ };" \
    "only in the README: ${missing//$'\n'/ }" >&2
  return 1
}

check() {  # page, README
  local page=$1 readme=$2 out
  [ -n "$(readme_options "$readme")" ] || { echo "no options found in the README" >&2; return 1; }
  compare options "$(page_options "$page")" "$(readme_options "$readme")" || return 1
  compare "environment variables" "$(page_environment "$page")" "$(readme_environment "$readme")" || return 1
  compare "files under HOME" "$(page_home_files "$page")" "$(readme_home_files "$readme")" || return 1
  if command -v man >/dev/null && command -v lexgrog >/dev/null; then
    out=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || true
    [ -z "$out" ] || { echo "man --warnings on the page: $out" >&2; return 1; }
    lexgrog "$page" | grep -q ': "zovozi - ' || { echo "lexgrog finds no NAME line" >&2; return 1; }
  elif [ "${CI:-}" = true ]; then
    echo "man or lexgrog is missing (scripts/deps.sh installs man-db)" >&2
    return 1
  fi
}

if [ "${1:-}" = --self-test ]; then
  shift
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  # One fault of each kind, each on a copy: every one must be caught.
  plant() {  # page, README, the copy to change (page.1 or README.md), sed script, what the fault is
    cp "$1" "$scratch/page.1"
    cp "$2" "$scratch/README.md"
    sed -i -E "$4" "$scratch/$3"
    if check "$scratch/page.1" "$scratch/README.md" 2>/dev/null; then fail "the check missed: $5"; fi
  }
  plant "$1" "$2" README.md '/^\| `-icon`/d' "an option row gone from the README"
  plant "$1" "$2" page.1 's/^\.B \\-icon$/.B \\-iconic/' "an option renamed in the page"
  plant "$1" "$2" README.md 's/`INTERNATIONAL_DATE`/INTERNATIONAL_DATE/' "a variable the README no longer names"
  plant "$1" "$2" page.1 's/^\.B CADDEBUG$/.B CADDEBUGLEVEL/' "a variable renamed in the page"
  plant "$1" "$2" README.md '/^- `~\/cad_fonts`/d' "a file under HOME gone from the README"
  if command -v man >/dev/null; then
    plant "$1" "$2" page.1 's/^Main window size\./Main window size \\(zz./' "a page that lints with a warning"
  fi
fi
check "$1" "$2" || fail "manual page $1"
