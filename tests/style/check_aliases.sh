#!/usr/bin/env bash
# Style check: code outside the block headers names every shared word by its
# storage name, never by one of the other names that a block header keeps in
# its section "// Other names of words above; new code uses the storage name."
#
#   check_aliases.sh [ROOT]     check the tree at ROOT (default: this repository)
#   check_aliases.sh --self-test   show that a planted alias use is found
#
# It reads the alias sections of every block_*.h, then looks through the C++
# sources (comments and texts included: where they name a word they use its
# storage name too) for BLOCK.alias, and for XxxBlock::alias outside
# tests/engine/state/ (whose tests check the alias table itself) and the
# shared_blocks.cpp files (which define the other names that refer to another
# folder's block). Block headers, saved_state.h (which
# defines the image blocks' other names) and docs/ are not searched.
# Exit status: 0 clean, 1 alias uses or unlabelled aliases found, 2 misuse.
set -euo pipefail

SECTION_TITLE='// Other names of words above; new code uses the storage name.'

# Prints "BLOCK alias storage" for every alias under $1; an alias without its
# "// = storage" comment is printed with storage "?".
list_aliases() {
  local root=$1 header line block in_section name storage
  while IFS= read -r -d '' header; do
    block=""
    in_section=0
    while IFS= read -r line || [[ -n $line ]]; do
      if [[ $line =~ ^struct\ ([A-Za-z0-9_]+)Block\ \{ ]]; then
        block=${BASH_REMATCH[1]^^}
        in_section=0
      elif [[ $line == *"$SECTION_TITLE"* ]]; then
        in_section=1
      elif ((in_section)) && [[ $line == "};"* ]]; then
        in_section=0
      elif ((in_section)) && [[ $line =~ ^[[:space:]]*static[[:space:]] ]]; then
        # The declared name: the identifier before the optional ")", "[n]" and ";".
        [[ $line =~ ([A-Za-z_][A-Za-z0-9_]*)\)?(\[[0-9]+\])*[[:space:]]*\; ]] || continue
        name=${BASH_REMATCH[1]}
        storage='?'
        [[ $line =~ //\ =\ (.+)$ ]] && storage=${BASH_REMATCH[1]}
        printf '%s %s %s\n' "$block" "$name" "$storage"
      fi
    done <"$header"
  done < <(find "$root" \( -name 'build*' -o -name '.*' \) -prune -o -name 'block_*.h' -type f -print0)
}

# Sources to search: C++ files outside the block headers, saved_state.h,
# docs/ and the build folders, one path per line (NUL-separated).
list_sources() {
  local root=$1
  find "$root" \( -name 'build*' -o -name '.*' -o -path "$root/docs" \) -prune -o \
    -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) \
    ! -name 'block_*.h' ! -path '*/engine/store/saved_state.h' -print0
}

check_tree() {
  local root=$1 aliases unlabelled dotted qualified found=0
  aliases=$(list_aliases "$root")
  if [[ -z $aliases ]]; then
    echo "check_aliases: no alias sections found under $root (looked for \"$SECTION_TITLE\")" >&2
    return 1
  fi
  unlabelled=$(awk '$3 == "?" { print "  " $1 "." $2 }' <<<"$aliases")
  if [[ -n $unlabelled ]]; then
    echo "check_aliases: these other names do not say which storage word they equal (\"// = BLOCK.word\"):" >&2
    echo "$unlabelled" >&2
    found=1
  fi
  # One pattern per block: BLOCK.(a|b|...) and XxxBlock::(a|b|...).
  dotted=$(awk '{ names[$1] = names[$1] (names[$1] == "" ? "" : "|") $2 }
                END { for (b in names) printf "%s\\b%s[[:space:]]*\\.[[:space:]]*(%s)\\b", (n++ ? "|" : ""), b, names[b] }' <<<"$aliases")
  qualified=$(awk '{ names[$1] = names[$1] (names[$1] == "" ? "" : "|") $2 }
                   END { for (b in names) printf "%s\\b%s%sBlock::(%s)\\b", (n++ ? "|" : ""),
                         substr(b, 1, 1), tolower(substr(b, 2)), names[b] }' <<<"$aliases")
  local hits
  hits=$(list_sources "$root" | xargs -0 -r grep -nHE -- "$dotted" || true)
  hits+=$'\n'$(list_sources "$root" | xargs -0 -r grep -nHE -- "$qualified" |
    grep -vE "^$root/(tests/engine/state/|.*/shared_blocks\.cpp:)" || true)
  hits=$(sed '/^$/d' <<<"$hits" | sort -u)
  if [[ -n $hits ]]; then
    echo "check_aliases: other names of shared words used outside the block headers; use the storage name" >&2
    echo "(each alias's storage word is on its line in the block header, after \"// =\"):" >&2
    echo "${hits//$root\//}" >&2
    found=1
  fi
  return $found
}

self_test() {
  local tmp status=0
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' RETURN
  mkdir -p "$tmp/engine/demo"
  cat >"$tmp/engine/demo/block_demo.h" <<EOF
struct DemoBlock {
  int changed;  // 1 once the drawing changed

  $SECTION_TITLE
  static int& modified;  // = DEMO.changed
};
EOF
  printf 'void f() { DEMO.changed = 1; }\n' >"$tmp/engine/demo/clean.cpp"
  if ! check_tree "$tmp" 2>/dev/null; then
    echo "self-test: a tree that uses only storage names was refused" >&2
    status=1
  fi
  printf 'int g() { return DEMO.modified; }\n' >"$tmp/engine/demo/planted.cpp"
  if check_tree "$tmp" 2>/dev/null; then
    echo "self-test: the planted use of DEMO.modified was not found" >&2
    status=1
  fi
  rm "$tmp/engine/demo/planted.cpp"
  printf 'int h() { return DemoBlock::modified; }\n' >"$tmp/engine/demo/planted.cpp"
  if check_tree "$tmp" 2>/dev/null; then
    echo "self-test: the planted use of DemoBlock::modified was not found" >&2
    status=1
  fi
  rm "$tmp/engine/demo/planted.cpp"
  sed -i 's|  // = DEMO.changed||' "$tmp/engine/demo/block_demo.h"
  if check_tree "$tmp" 2>/dev/null; then
    echo "self-test: an alias without its storage word was not reported" >&2
    status=1
  fi
  return $status
}

case "${1:-}" in
  --self-test) self_test ;;
  -*) echo "usage: $0 [--self-test | ROOT]" >&2; exit 2 ;;
  *)
    root=${1:-$(dirname "$0")/../..}
    # An absolute root: the searches prune hidden folders, which "." and ".."
    # would be themselves.
    root=$(cd "$root" && pwd) || exit 2
    check_tree "$root"
    ;;
esac
