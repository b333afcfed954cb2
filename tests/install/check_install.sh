#!/usr/bin/env bash
# Installs the build folder $1 (of the source tree $2) into a scratch prefix,
# moves the tree (a relocated install must still work), and checks what a
# packager ships: the files, the desktop entry, the manual page and the
# AppStream metadata against the README, and the drawing's MIME type (in
# GLib's database and in Qt's, through the program $3). Then the staged
# program is run from another folder with no ZIVADUZ and a fresh home: it
# must find its data, show its build date, and make and save a drawing. Then
# the data folder is taken away: the program must stop and name the folders
# it looked in.
set -euo pipefail
build=$1
source=$2
mime_type_of=$3
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# A checker that is missing fails the test in CI only.
have() {
  command -v "$1" >/dev/null && return 0
  [ "${CI:-}" = true ] && fail "$1 is missing (scripts/deps.sh installs $2)"
  return 1
}

cmake --install "$build" --prefix "$scratch/first" >"$scratch/install.log"
mv "$scratch/first" "$scratch/prefix"
prefix=$scratch/prefix

id=org.zovozi.Zovozi
for f in bin/zovozi share/zovozi/help/topics.txt share/zovozi/menus/banner share/zovozi/menus.310/1304.mnu \
  share/zovozi/fmts/1_d.zov share/zovozi/fmts/12_d.zov share/zovozi/fmts/obsolete_sticker_a.zov \
  share/man/man1/zovozi.1 share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/mime/packages/zovozi.xml share/icons/hicolor/scalable/apps/zovozi.svg \
  share/doc/zovozi/README.md share/doc/zovozi/docs/features.md; do
  [ -e "$prefix/$f" ] || fail "not installed: $f"
done
[ -x "$prefix/bin/zovozi" ] || fail "bin/zovozi is not executable"
# Nothing of the tests or the benchmarks goes into a package.
stray=$(cd "$prefix" && find . \( -name 'test_*' -o -name 'bench_*' -o -name 'fuzz_*' -o -name '*.gch' -o -name .keep \) -print)
[ -z "$stray" ] || fail "installed files of the tests or builds: $stray"

# The user's documents only: the README, the features and the pictures the
# README shows, where its links find them; none of the developers' notes.
doc=$prefix/share/doc/zovozi
shown=$(grep -oE '\]\(docs/images/[^)]+\)' "$source/README.md" | sed -E 's/^\]\((.*)\)$/\1/' | sort -u)
[ -n "$shown" ] || fail "the README shows no pictures"
installed=$(cd "$doc" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$(printf '%s\n' README.md docs/features.md $shown | sort)" ] ||
  fail "share/doc/zovozi holds other than the README, docs/features.md and the README's pictures: $installed"

desktop=$prefix/share/applications/$id.desktop
if have desktop-file-validate desktop-file-utils; then
  desktop-file-validate "$desktop" || fail "desktop entry does not validate"
fi

bash "$here/check_manual.sh" --self-test "$prefix/share/man/man1/zovozi.1" "$source/README.md"

# The metadata: valid, launching the installed desktop entry, opening its
# MIME type, described with the README's first paragraph; the screenshot the
# build adds when given a web address is a picture the README shows, with
# the README's caption.
metainfo=$prefix/share/metainfo/$id.metainfo.xml
with_screenshot=$scratch/with_screenshot.xml
cmake -Dmetainfo_in="$source/app/$id.metainfo.xml.in" -Dmetainfo_out="$with_screenshot" \
  -DZOVOZI_SCREENSHOT_BASE_URL=https://example.org/zovozi/ -P "$source/cmake/write_metainfo.cmake"
if have appstreamcli appstream; then
  for file in "$metainfo" "$with_screenshot"; do
    appstreamcli validate --no-net "$file" >"$scratch/validate.out" 2>&1 || { cat "$scratch/validate.out" >&2; fail "$file does not validate"; }
  done
fi
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata launches no $id.desktop"
mime_type=$(sed -nE 's|.*<mime-type type="([^"]+)">.*|\1|p' "$prefix/share/mime/packages/zovozi.xml")
grep -qx "MimeType=$mime_type;" "$desktop" || fail "the desktop entry does not open $mime_type"
grep -q "<mediatype>$mime_type</mediatype>" "$metainfo" || fail "the metadata does not name $mime_type"
words() { tr -s ' \n' '  ' | sed -E 's/^ //; s/ $//'; }
readme_first=$(awk 'NR > 2 && /^$/ { exit } NR > 2' "$source/README.md" | words)
description=$(sed -nE 's|^ *<p>(.*)</p>$|\1|p' "$metainfo" | head -1 | words)
[ "$description" = "$readme_first" ] || fail "the metadata's description is not the README's first paragraph: $description"
grep -q '<!-- no screenshot' "$metainfo" || fail "a screenshot without a web address to show it from"
image=$(sed -nE 's|.*<image>https://example.org/zovozi/(.*)</image>.*|\1|p' "$with_screenshot")
caption=$(sed -nE 's|.*<caption>(.*)</caption>.*|\1|p' "$with_screenshot")
grep -qF "![$caption]($image)" "$source/README.md" || fail "the screenshot $image ($caption) is not a picture the README shows so"
[ -e "$doc/$image" ] || fail "the screenshot $image is not installed"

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
drawing=$user/work/bracket.dwg
[ -s "$drawing" ] || { cat "$scratch/out" >&2; fail "bracket.dwg was not saved in the current folder"; }

# The drawing is of the program's own type, told by its header mark; a
# file of the same extension without the mark is not taken, in GLib's
# database (GNOME) and in Qt's (KDE), beside the system's own types.
mime=$scratch/mime
mkdir -p "$mime/mime/packages" "$scratch/no-user-data"
cp /usr/share/mime/packages/*.xml "$mime/mime/packages/" 2>/dev/null || true
cp "$prefix/share/mime/packages/zovozi.xml" "$mime/mime/packages/"
printf 'not a drawing of ours%240s' '' >"$scratch/other.dwg"
cp "$drawing" "$scratch/no_extension"
if have update-mime-database shared-mime-info; then
  XDG_DATA_DIRS=$mime update-mime-database "$mime/mime" || fail "the MIME package does not build a database"
  type_of() { XDG_DATA_HOME=$scratch/no-user-data XDG_DATA_DIRS=$mime "$@"; }
  gio_type() { type_of gio info -a standard::content-type "$1" | sed -nE 's/^ *standard::content-type: //p'; }
  qt_type() { type_of "$mime_type_of" "$1"; }
  checkers=(qt_type)
  if have gio libglib2.0-bin; then checkers+=(gio_type); fi
  for checker in "${checkers[@]}"; do
    for f in "$drawing" "$scratch/no_extension"; do
      got=$($checker "$f")
      [ "$got" = "$mime_type" ] || fail "$checker: $f is $got, not $mime_type"
    done
    got=$($checker "$scratch/other.dwg")
    [ "$got" != "$mime_type" ] || fail "$checker: a .dwg without the header mark is taken for $mime_type"
  done
fi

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
