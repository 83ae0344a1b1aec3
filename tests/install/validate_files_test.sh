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
    # Pedantic hints (an upper-case letter in the id) are allowed; errors,
    # warnings and infos are not.
    if ! out="$(appstreamcli validate --no-net --no-color "$meta" 2>&1)" || grep -Eq '^[EWI]: ' <<<"$out"; then
      fail "$(basename "$meta"): $out"
    fi
  done
fi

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
