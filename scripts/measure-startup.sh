#!/usr/bin/env bash
# Speed figures of the game, measured under a virtual X server:
#   - time from launch to the first mapped window, on a first start (an empty
#     player folder) and on a later one, against a bare Qt window with a menu
#     bar built here, runs alternating; the ratios are of the medians
#   - processor time and peak memory (VmHWM 2 s after the launch) of the same runs
#   - New game and its paint at every level, symbol and picture boards, and
#     turn slides against (longest travel / DELTAMOVE) x SMOOTH (zelmorant-measure;
#     ZEL_STARTUP_ONLY=1 leaves these out)
# The window is watched from outside (tools/measure/first_map.c), so any build
# is timed the same way.
# Usage: scripts/measure-startup.sh [RUNS]   (at least 15; ZEL_BUILD_DIR picks the build tree)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${ZEL_BUILD_DIR:-$root/build}" && pwd)"
runs="${1:-15}"
[ "$runs" -ge 15 ] || { echo "measure-startup: use at least 15 runs" >&2; exit 2; }
[ -x "$build/zelmorant" ] || { echo "measure-startup: no game in $build; build the zelmorant target" >&2; exit 2; }

bash "$root/scripts/need-packages.sh" xvfb xauth g++ libx11-dev qt6-base-dev pkg-config

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
gcc -O2 -o "$work/first-map" "$root/tools/measure/first_map.c" -lX11
# shellcheck disable=SC2046
g++ -O2 -fPIC -std=c++20 -o "$work/bare-window" "$root/tools/measure/bare_window.cpp" \
  $(pkg-config --cflags --libs Qt6Widgets)
mkdir "$work/game" "$work/run" "$work/runtime"
chmod 700 "$work/runtime"
cp -r "$build/game/." "$work/game/"

cat > "$work/measure.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
# No data file in the working folder: the game plays from the player's folder.
cd "$work/run"
export XDG_RUNTIME_DIR="$work/runtime"
game="$build/zelmorant"
probe() { "$work/first-map" 2000 "\$@"; }

# One warm-up each; the later starts use the folder the warm-up filled.
probe "$work/bare-window" >/dev/null
XDG_DATA_HOME="$work/later" probe "\$game" >/dev/null
for i in \$(seq 1 $runs); do
  probe "$work/bare-window" >> "$work/bare.txt"
  fresh="\$(mktemp -d)"
  XDG_DATA_HOME="\$fresh" probe "\$game" >> "$work/first.txt"
  rm -rf "\$fresh"
  XDG_DATA_HOME="$work/later" probe "\$game" >> "$work/later.txt"
done

# Median of column N (2 time, 4 cpu, 6 memory) of a file of first-map lines.
median() { awk -v n="\$2" '{print \$n}' "\$1" | sort -g | awk '{v[NR]=\$1} END {print v[int((NR+1)/2)]}'; }
range() { awk -v n="\$2" '{print \$n}' "\$1" | sort -g | awk 'NR==1{lo=\$1} {hi=\$1} END {print lo "-" hi}'; }
ratio() { awk -v a="\$1" -v b="\$2" 'BEGIN {printf "%.2f", a / b}'; }
report() {  # title, column, unit
  local bare; bare=\$(median "$work/bare.txt" "\$2")
  echo "\$1 (median of $runs runs, min-max):"
  echo "  bare Qt window  \$bare \$3 (\$(range "$work/bare.txt" "\$2"))"
  for kind in first later; do
    local value; value=\$(median "$work/\$kind.txt" "\$2")
    echo "  \$kind start     \$value \$3 (\$(range "$work/\$kind.txt" "\$2")), ratio \$(ratio "\$value" "\$bare")"
  done
}
report "time to the first mapped window" 2 ms
report "processor time of a 2 s run" 4 ms
report "peak memory 2 s after the launch" 6 kB

if [ "\${ZEL_STARTUP_ONLY:-0}" != 1 ]; then
  # New game figures, then one series of slides per DELTAMOVE:SMOOTH pair.
  "$build/zelmorant-measure" "$work/game" 4:10 2:5 8:20 1:1 2>/dev/null | grep -v '^  travel'
fi
INNER
chmod +x "$work/measure.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/measure.sh"
