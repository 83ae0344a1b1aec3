#!/usr/bin/env bash
# The desktop entries, the metainfo file and the man pages as the desktop's
# own checkers read them. Each checker that is not installed is skipped with a
# message; when none is, the test reports itself skipped (exit status 77).
# Usage: validate_files_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir="$1"
build_dir="$2"

failures=0
ran=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
have() {
  if command -v "$1" >/dev/null; then return 0; fi
  echo "SKIP: $1 is not installed (Debian package $2)"
  return 1
}

if have desktop-file-validate desktop-file-utils; then
  ran=$((ran + 1))
  for entry in "$source_dir"/resources/desktop/*.desktop; do
    # It warns on stdout and still exits 0 for some faults; any word counts.
    if ! out="$(desktop-file-validate "$entry" 2>&1)" || [ -n "$out" ]; then
      fail "$(basename "$entry"): ${out:-desktop-file-validate failed}"
    fi
  done
fi

if have appstreamcli appstream; then
  ran=$((ran + 1))
  for meta in "$source_dir"/resources/metainfo/*.metainfo.xml; do
    # Not even a pedantic hint.
    if ! out="$(appstreamcli validate --pedantic --no-net --no-color "$meta" 2>&1)" || grep -Eq '^[EWIP]: ' <<<"$out"; then
      fail "$(basename "$meta"): $out"
    fi
  done
fi

# The metainfo's screenshots are the README's pictures, at their sizes.
meta="$source_dir/resources/metainfo/io.github.zelmorant.zelmorant.metainfo.xml"
while read -r width height name; do
  picture="$source_dir/docs/$name"
  size="$(od -An -tu1 -j16 -N8 "$picture" 2>/dev/null |
    awk '{ printf "%d %d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')"
  [ "$size" = "$width $height" ] || fail "metainfo screenshot $name: docs/$name is '${size:-missing}', not $width x $height"
done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/]*\.png\)</image>.*|\1 \2 \3|p' "$meta")
grep -q '<screenshot type="default">' "$meta" || fail "the metainfo has no default screenshot"

if have groff groff-base; then
  ran=$((ran + 1))
  for page in "$build_dir"/man/*.[0-9]; do
    out="$(groff -man -ww -z "$page" 2>&1)"
    [ -z "$out" ] || fail "$(basename "$page"): $out"
  done
fi

[ "$ran" -gt 0 ] || exit 77
[ "$failures" -eq 0 ] && echo "desktop entries, metainfo and man pages: valid"
exit "$failures"
