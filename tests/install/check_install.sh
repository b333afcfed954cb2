#!/usr/bin/env bash
# Installs the build folder $1 into a scratch prefix, moves the tree (a
# relocated install must still work), and runs the staged program from
# another folder with no ZIVADUZ and a fresh home: it must find its data,
# show its build date, and make and save a drawing. Then the data folder is
# taken away: the program must stop and name the folders it looked in.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/first" >"$scratch/install.log"
mv "$scratch/first" "$scratch/prefix"
prefix=$scratch/prefix

for f in bin/zovozi share/zovozi/help/topics.txt share/zovozi/menus/banner share/zovozi/menus.310/1304.mnu \
  share/zovozi/fmts/1_d.zov share/zovozi/fmts/12_d.zov share/zovozi/fmts/obsolete_sticker_a.zov \
  share/applications/zovozi.desktop share/icons/hicolor/scalable/apps/zovozi.svg share/doc/zovozi/README.md \
  share/doc/zovozi/mends.md; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/zovozi" ] || fail "bin/zovozi is not executable"
# Nothing of the tests or the benchmarks goes into a package.
stray=$(cd "$prefix" && find . \( -name 'test_*' -o -name 'bench_*' -o -name 'fuzz_*' -o -name '*.gch' -o -name .keep \) -print)
[ -z "$stray" ] || fail "installed files of the tests or builds: $stray"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/zovozi.desktop" || fail "desktop entry does not validate"
elif [ "${CI:-}" = true ]; then
  fail "desktop-file-validate is missing (scripts/deps.sh installs desktop-file-utils)"
fi

# A fresh user: home, configuration and scratch folders of its own, and the
# program started from a folder that is neither the tree nor the prefix.
run_staged() {
  local where=$1
  mkdir -p "$where/home" "$where/tmp" "$where/config" "$where/work"
  (cd "$where/work" && env -u ZIVADUZ -u PATTERNS_DIRECTORY HOME="$where/home" TMPDIR="$where/tmp" \
    XDG_CONFIG_HOME="$where/config" XDG_DATA_HOME="$where/home/.local/share" QT_QPA_PLATFORM=offscreen \
    timeout 120 "$prefix/bin/zovozi" -nodisplay)
}

# The work file's layout accepted, a new drawing in inches, the main menu's
# help (it comes from the data folder), a line keyed in, saved, quit.
user=$scratch/user
set +e
printf '%s' '<<<<<<<<<<' $'1bracket<\nn\n' $'?\n' $'02\n0<0<10<0<]\n[[\n' $'4y\ny\nn\n' | run_staged "$user" >"$scratch/out" 2>&1
code=$?
set -e
[ "$code" -eq 0 ] || { cat "$scratch/out" >&2; fail "the staged program ended with $code"; }
grep -Eq '^  Created [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}$' "$scratch/out" ||
  { head -20 "$scratch/out" >&2; fail "no build date in the banner"; }
grep -q 'The main menu offers the command groups' "$scratch/out" ||
  { cat "$scratch/out" >&2; fail "the main menu's help did not come from the installed data folder"; }
drawing=$(find "$user" -name 'bracket.dwg' | head -1)
[ -n "$drawing" ] && [ -s "$drawing" ] || { cat "$scratch/out" >&2; fail "bracket.dwg was not saved"; }

# Without its data folder the program stops at once and says where it looked.
mv "$prefix/share/zovozi" "$prefix/share/zovozi.away"
set +e
printf '<<<<<<<<<<' | run_staged "$scratch/lost" >"$scratch/lost.out" 2>&1
code=$?
set -e
[ "$code" -ne 0 ] || fail "the program without its data folder ended with 0"
grep -q 'CANNOT FIND THE DATA FOLDER' "$scratch/lost.out" || { cat "$scratch/lost.out" >&2; fail "no message"; }
grep -qF "$prefix/share/zovozi" "$scratch/lost.out" || { cat "$scratch/lost.out" >&2; fail "the folder looked in is not named"; }
echo "install: ok"
