#!/usr/bin/env bash
# Speed figures of the game, measured under a virtual X server:
#   - time from process start to the first shown main window (median of runs)
#   - peak memory of such a start
#   - New game on 6x8 boards (scramble, rebuild of the controls, window fit)
#   - turn slides against (longest travel / DELTAMOVE) x SMOOTH
# Usage: scripts/measure-startup.sh [RUNS]   (ZEL_BUILD_DIR picks the build tree)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${ZEL_BUILD_DIR:-$root/build}" && pwd)"
runs="${1:-10}"

bash "$root/scripts/need-packages.sh" xvfb xauth time

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$build/game/." "$work/"

cat > "$work/measure.sh" <<INNER
#!/usr/bin/env bash
set -euo pipefail
cd "$work"
game="$build/zelmorant"
tool="$build/zelmorant-data"

times=()
for i in \$(seq 1 $runs); do
  start=\$(date +%s%3N)
  ZELMORANT_TRACE_STARTUP=1 ZELMORANT_QUIT_AFTER_SHOW=1 "\$game" 2> trace.txt
  shown=\$(sed -n 's/.*shown at \([0-9]*\) ms.*/\1/p' trace.txt)
  times+=(\$((shown - start)))
done
sorted=(\$(printf '%s\n' "\${times[@]}" | sort -n))
echo "start-up to first shown window ($runs runs): median \${sorted[\$(( ${runs} / 2 ))]} ms, min \${sorted[0]} ms, max \${sorted[-1]} ms"

ZELMORANT_QUIT_AFTER_SHOW=1 /usr/bin/time -v "\$game" 2> time.txt
echo "peak memory of a start: \$(sed -n 's/.*Maximum resident set size (kbytes): //p' time.txt) kB"

for pair in "4 10" "2 5" "8 20" "1 1"; do
  set -- \$pair
  "\$tool" set Verra.dat DELTAMOVE "\$1" >/dev/null
  "\$tool" set Verra.dat SMOOTH "\$2" >/dev/null
  ZELMORANT_MEASURE=1 ZELMORANT_MEASURE_GAMES=\$([ "\$1" = 4 ] && echo 50 || echo 1) "\$game" 2>/dev/null \
    | if [ "\$1" = 4 ]; then cat; else grep -A100 '^turn slides' | grep -E '^turn|ratio median'; fi
done
INNER
chmod +x "$work/measure.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/measure.sh"
