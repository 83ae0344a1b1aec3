#!/usr/bin/env bash
# Speed figures of the game, measured under a virtual X server:
#   - time from process start to the first shown main window (median of runs)
#   - peak memory of such a start
#   - New game on 6x8 boards (scramble, rebuild of the controls, window fit)
#   - turn slides against (longest travel / DELTAMOVE) x SMOOTH
# The first two time the real game (ZELMORANT_TRACE_STARTUP,
# ZELMORANT_QUIT_AFTER_SHOW); the others come from zelmorant-measure.
# Usage: scripts/measure-startup.sh [RUNS]   (ZEL_BUILD_DIR picks the build tree)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${ZEL_BUILD_DIR:-$root/build}" && pwd)"
runs="${1:-10}"

bash "$root/scripts/need-packages.sh" xvfb xauth time

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/game"
cp -r "$build/game/." "$work/game/"

cat > "$work/measure.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
cd "$work/game"
game="$build/zelmorant"

times=()
for i in \$(seq 1 $runs); do
  start=\$(date +%s%3N)
  ZELMORANT_TRACE_STARTUP=1 ZELMORANT_QUIT_AFTER_SHOW=1 "\$game" 2> "$work/trace.txt"
  shown=\$(sed -n 's/.*shown at \([0-9]*\) ms.*/\1/p' "$work/trace.txt")
  times+=(\$((shown - start)))
done
sorted=(\$(printf '%s\n' "\${times[@]}" | sort -n))
echo "start-up to first shown window ($runs runs): median \${sorted[\$(( ${runs} / 2 ))]} ms, min \${sorted[0]} ms, max \${sorted[-1]} ms"

ZELMORANT_QUIT_AFTER_SHOW=1 /usr/bin/time -v "\$game" 2> "$work/time.txt"
echo "peak memory of a start: \$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt") kB"

# New game figures, then one series of slides per DELTAMOVE:SMOOTH pair.
"$build/zelmorant-measure" "$work/game" 4:10 2:5 8:20 1:1 2>/dev/null \
  | grep -v '^  travel'
INNER
chmod +x "$work/measure.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/measure.sh"
