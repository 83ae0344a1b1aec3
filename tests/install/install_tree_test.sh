#!/usr/bin/env bash
# Installs the built game into a temporary prefix and checks that the tree
# holds what the program and the desktop menu need: both programs, the shipped
# game folder, the menu entries with their icons, the metainfo and the man
# pages; that every entry starts an installed program with an installed data
# file and names an installed icon; and that the installed game, started as
# the menu starts it, fills the player's folder.
# Usage: install_tree_test.sh BUILD_DIR
set -uo pipefail
build_dir="$1"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install failed" >&2
  exit 1
fi

share="$prefix/share"
game="$share/zelmorant"
apps="$share/applications"
meta="$share/metainfo/io.github.zelmorant.zelmorant.metainfo.xml"
required=(
  games/zelmorant games/zelmorant-data
  share/zelmorant/Verra.dat share/zelmorant/Pictures.dat share/zelmorant/Swaps.dat
  share/zelmorant/zelmorant-help.html share/zelmorant/zelmorant.png share/zelmorant/book.png
  share/zelmorant/balloons.bmp share/zelmorant/harbour.bmp share/zelmorant/mountain_lake.bmp
  share/zelmorant/patchwork.bmp share/zelmorant/still_life.bmp share/zelmorant/tulips.bmp
  share/metainfo/io.github.zelmorant.zelmorant.metainfo.xml
  share/man/man6/zelmorant.6.gz share/man/man1/zelmorant-data.1.gz
  share/doc/zelmorant/copyright share/doc/zelmorant/changelog.gz
)
for f in "${required[@]}"; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
for f in games/zelmorant games/zelmorant-data; do
  [ -x "$prefix/$f" ] || fail "$f is not executable"
done

# The game folder installs as it is built: the help document's pictures and
# everything else the game reads beside its data file.
(cd "$build_dir/game" && find . -type f ! -name '*.lock' | sort) >"$work/built"
(cd "$game" && find . -type f | sort) >"$work/installed"
missing="$(comm -23 "$work/built" "$work/installed")"
[ -z "$missing" ] || fail "files of the game folder not installed: $missing"

# Nothing but the player's programs goes into games, and nothing into bin.
[ ! -e "$prefix/bin" ] || fail "programs installed into bin: $(ls "$prefix/bin")"
extra="$(ls "$prefix/games" | grep -vx -e zelmorant -e zelmorant-data)"
[ -z "$extra" ] || fail "programs installed that players do not need: $extra"

# Every shipped data file is one the game can play with.
for data in Verra.dat Pictures.dat Swaps.dat; do
  out="$("$prefix/games/zelmorant-data" verify "$game/$data" 2>&1)" || fail "installed $data: $out"
done
# Without --data the installed tool reads the player's own data file, or the
# installed game's before the first start; never the build tree's.
mkdir -p "$work/xdg"
XDG_DATA_HOME="$work/xdg" "$prefix/games/zelmorant-data" --help | grep -qF "use $game/Verra.dat when" ||
  fail "the installed zelmorant-data does not default to $game/Verra.dat"
mkdir -p "$work/xdg/zelmorant" && cp "$game/Verra.dat" "$work/xdg/zelmorant/Verra.dat"
XDG_DATA_HOME="$work/xdg" "$prefix/games/zelmorant-data" --help | grep -qF "use $work/xdg/zelmorant/Verra.dat when" ||
  fail "the installed zelmorant-data does not default to the player's own data file"
rm -rf "$work/xdg"
for program in zelmorant zelmorant-data; do
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$prefix/games/$program" --version 2>&1)" ||
    fail "$program --version failed: $out"
  [[ "$out" =~ ^$program\ [0-9]+\.[0-9]+ ]] || fail "$program --version said: $out"
done

# PNG width and height, read from the header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'; }

# Each edition has its entry; each entry starts an installed program with an
# installed data file, has an icon at every size, and is a launchable of the
# metainfo.
declare -A editions=(
  [io.github.zelmorant.Zelmorant]=""
  [io.github.zelmorant.Zelmorant.Pictures]=Pictures.dat
  [io.github.zelmorant.Zelmorant.Swaps]=Swaps.dat
)
# The window class each edition's window carries (set by the program).
declare -A classes=(
  [io.github.zelmorant.Zelmorant]=Zelmorant
  [io.github.zelmorant.Zelmorant.Pictures]=ZelmorantPictures
  [io.github.zelmorant.Zelmorant.Swaps]=ZelmorantSwaps
)
sizes=(16x16 24x24 32x32 48x48 64x64 128x128 256x256)
for id in "${!editions[@]}"; do
  entry="$apps/$id.desktop"
  if [ ! -f "$entry" ]; then
    fail "$id.desktop was not installed"
    continue
  fi
  value() { sed -n "s/^$1=//p" "$entry" | head -n 1; }
  # Field codes (%f: a file the desktop opens with the game) are no arguments here.
  read -r -a exec <<<"$(value Exec | sed 's/ %[fFuU]//g')"
  [ "$(value StartupWMClass)" = "${classes[$id]}" ] ||
    fail "$id: StartupWMClass is '$(value StartupWMClass)', not ${classes[$id]}"
  [ -x "$prefix/games/${exec[0]}" ] || fail "$id: Exec runs ${exec[0]}, which is not in games"
  data="${editions[$id]}"
  if [ -n "$data" ]; then
    [ "${exec[*]:1}" = "$data" ] || fail "$id: Exec passes '${exec[*]:1}', not $data"
  else
    [ "${#exec[@]}" -eq 1 ] || fail "$id: Exec passes '${exec[*]:1}' to the symbol game"
  fi
  for arg in "${exec[@]:1}"; do
    [ -f "$game/$arg" ] || fail "$id: Exec names $arg, which is not installed"
  done
  icon="$(value Icon)"
  [ "$icon" = "$id" ] || fail "$id: Icon is '$icon', not the entry's own id"
  for size in "${sizes[@]}"; do
    png="$share/icons/hicolor/$size/apps/$icon.png"
    if [ ! -f "$png" ]; then
      fail "$id: no $size icon"
    elif [ "$(png_size "$png")" != "$size" ]; then
      fail "$id: the $size icon is $(png_size "$png")"
    fi
  done
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
    fail "$id.desktop is not a launchable of the metainfo"
done
# Puzzle files are a type of their own, and the symbol game opens them.
mime="$share/mime/packages/io.github.zelmorant.Zelmorant.xml"
if [ ! -f "$mime" ]; then
  fail "the puzzle file type was not installed"
elif command -v update-mime-database >/dev/null; then
  cp -r "$share/mime" "$work/mime"
  if ! out="$(update-mime-database "$work/mime" 2>&1)"; then
    fail "update-mime-database: $out"
  elif ! grep -qx 'application/x-zelmorant-puzzle:\*.zelpuzzle' "$work/mime/globs"; then
    fail "the puzzle file type does not claim *.zelpuzzle"
  fi
else
  echo "SKIP: update-mime-database is not installed (Debian package shared-mime-info)"
fi
grep -q '^MimeType=application/x-zelmorant-puzzle;$' "$apps/io.github.zelmorant.Zelmorant.desktop" ||
  fail "the symbol game's entry does not open puzzle files"
grep -q '^Exec=zelmorant %f$' "$apps/io.github.zelmorant.Zelmorant.desktop" ||
  fail "the symbol game's entry is not given the file it opens"

entries="$(ls "$apps" | wc -l)"
[ "$entries" -eq "${#editions[@]}" ] || fail "$entries desktop entries installed, expected one per edition"

# Each entry's command, run from a home folder without a data file, starts
# the installed game: it finds the installed files, fills a fresh player's
# folder with them and plays that edition's data file there.
mkdir -p "$work/home"
for id in "${!editions[@]}"; do
  entry="$apps/$id.desktop"
  [ -f "$entry" ] || continue
  read -r -a exec <<<"$(sed -n 's/^Exec=//p' "$entry" | head -n 1 | sed 's/ %[fFuU]//g')"
  player="$work/player-$id"
  if ! out="$(cd "$work/home" && env PATH="$prefix/games:/usr/bin:/bin" HOME="$work/home" \
      XDG_DATA_HOME="$player" QT_QPA_PLATFORM=offscreen ZELMORANT_QUIT_AFTER_SHOW=1 \
      "${exec[@]}" 2>&1)"; then
    fail "$id: '${exec[*]}' did not start: $out"
    continue
  fi
  data="${editions[$id]:-Verra.dat}"
  for f in "$data" zelmorant-help.html help/family-1.png tulips.bmp; do
    [ -f "$player/zelmorant/$f" ] || fail "$id: the player's folder lacks $f"
  done
  others="$(cd "$player/zelmorant" && ls -- *.dat | grep -vx "$data")"
  [ -z "$others" ] || fail "$id: played $others besides $data"
done

# The data tool's man page describes every command its --help lists.
page="$work/zelmorant-data.1"
gzip -dc "$share/man/man1/zelmorant-data.1.gz" >"$page" || fail "zelmorant-data.1.gz is no gzip file"
"$prefix/games/zelmorant-data" --help | sed -n 's/^  \([a-z][a-z-]*\).*/\1/p' >"$work/commands"
[ -s "$work/commands" ] || fail "no commands read from zelmorant-data --help"
while read -r command; do
  grep -Eq "^\.BI? \"?$command[ \"]|^\\\\fB$command\\\\fR" "$page" ||
    fail "zelmorant-data.1 does not describe '$command'"
done <"$work/commands"

# Compressed as Debian's packages have them: no name or time in the header.
for gz in "$share"/man/man*/*.gz "$share/doc/zelmorant/changelog.gz"; do
  [ "$(od -An -tu1 -j4 -N4 "$gz" | tr -s ' ')" = " 0 0 0 0" ] || fail "$gz carries a time stamp"
done

[ "$failures" -eq 0 ] && echo "install tree: complete"
exit "$failures"
