#!/usr/bin/env bash
# The start command with a stand-in for the game: the player's data file is
# copied on the first start, kept aside under a dated name when damaged (the
# game then starts from the shipped file and hears where the old one is), and
# upgraded otherwise.
# Usage: run_game_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build_dir="$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fake="$work/build"
mkdir -p "$fake"
cp -r "$build_dir/game" "$fake/game"
ln -s "$build_dir/zelmorant-data" "$fake/zelmorant-data"
cat > "$fake/zelmorant" <<'GAME'
#!/usr/bin/env bash
printf '%s\n' "${ZELMORANT_KEPT_DAMAGED:-}" > "$RUN_GAME_TEST_REPORT"
GAME
chmod +x "$fake/zelmorant"

export XDG_DATA_HOME="$work/home"
export RUN_GAME_TEST_REPORT="$work/report"
user="$XDG_DATA_HOME/zelmorant"
tool="$build_dir/zelmorant-data"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
start() { ZEL_BUILD_DIR="$fake" bash "$source_dir/scripts/run-game.sh" 2> "$work/stderr"; }

# First start: the shipped file is copied; nothing to tell.
start
cmp -s "$user/Verra.dat" "$fake/game/Verra.dat" || fail "first start did not copy Verra.dat"
[ "$(cat "$work/report")" = "" ] || fail "first start left a notice"

# A genuine file with the player's settings is kept and upgraded.
"$tool" set "$user/Verra.dat" WINPOS 2
start
[ "$("$tool" get "$user/Verra.dat" WINPOS)" = 2 ] || fail "the player's setting was lost"
[ "$(cat "$work/report")" = "" ] || fail "a sound file left a notice"

# A damaged file (here a foreign one; the data tool's tests cover the other
# damages "verify" finds) is kept aside and the game starts afresh.
printf 'not a data file' > "$work/foreign"
cp "$work/foreign" "$user/Verra.dat"
start
kept=("$user"/Verra.dat.damaged-*)
if [ -f "${kept[0]}" ]; then
  cmp -s "${kept[0]}" "$work/foreign" || fail "the kept file changed"
  cmp -s "$user/Verra.dat" "$fake/game/Verra.dat" || fail "did not start from the shipped file"
  [ "$(cat "$work/report")" = "${kept[0]}" ] || fail "the game was not told where the old file is"
  grep -q "kept it as ${kept[0]}" "$work/stderr" || fail "no message on stderr"
else
  fail "the damaged file was not kept"
fi

# A second damage within the same second never overwrites the first kept file.
rm -f "$user"/Verra.dat.damaged-*
cp "$work/foreign" "$user/Verra.dat"
touch "$user/Verra.dat.damaged-$(date +%Y%m%d-%H%M%S)"
start
[ "$(ls "$user"/Verra.dat.damaged-* | wc -l)" -eq 2 ] || fail "a kept file was overwritten"
[ "$failures" -eq 0 ] && echo "run-game: all cases passed"
exit "$failures"
