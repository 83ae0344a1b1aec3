#!/usr/bin/env bash
# Builds the Debian package and tries it the way a player would: installs it
# with apt-get into a clean Debian 12 chroot (made with debootstrap on first
# use) or, with --host, on this machine; starts every menu entry's command
# from a fresh home folder under Xvfb, takes a screenshot of each, and checks
# that the player's folder was filled. Needs root. Not run by the tests: it
# takes minutes and downloads packages.
#
# Usage: scripts/check-deb.sh [--chroot DIR | --host] [--no-build] [OUT]
#   --chroot DIR  the chroot to use or make (default /work/chroot; keep it
#                 outside the repository)
#   --host        install on this machine instead
#   --no-build    use the .deb already in build/
#   OUT           where the screenshots go (default build/deb-check)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

chroot_dir=/work/chroot
mode=chroot
build=yes
out="$root/build/deb-check"
while [ $# -gt 0 ]; do
  case "$1" in
    --chroot) chroot_dir="$2"; shift 2 ;;
    --host) mode=host; shift ;;
    --no-build) build=no; shift ;;
    -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) out="$1"; shift ;;
  esac
done
[ "$(id -u)" -eq 0 ] || { echo "check-deb: run me as root (apt-get, chroot)" >&2; exit 1; }
case "$chroot_dir" in
  "$root" | "$root"/*) echo "check-deb: keep the chroot outside the repository" >&2; exit 1 ;;
esac

if [ "$build" = yes ]; then
  bash scripts/setup.sh
  bash scripts/need-packages.sh dpkg-dev
  cmake --build build -j"$(nproc)"
  rm -f build/zelmorant_*.deb
  (cd build && cpack -G DEB)
fi
debs=(build/zelmorant_*.deb)
deb="${debs[0]}"
[ -f "$deb" ] || { echo "check-deb: no package in build/" >&2; exit 1; }
echo "== $deb"
dpkg-deb -f "$deb" Package Version Architecture Section Depends

# Debian's own package checker: no error and no warning.
bash scripts/need-packages.sh lintian
echo "== lintian"
lintian_out="$(lintian --no-tag-display-limit "$deb" 2>&1)"
echo "$lintian_out"
if grep -Eq '^[EW]: ' <<<"$lintian_out"; then
  echo "check-deb: lintian found errors or warnings" >&2
  exit 1
fi

# What the check runs where the package is installed, as a fresh player.
# Arguments: OUT folder (as seen there).
player_check() {
  cat <<'CHECK'
set -uo pipefail
out="$1"
export PATH="$PATH:/usr/games"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
for data in Verra.dat Pictures.dat Swaps.dat; do
  zelmorant-data verify "/usr/share/zelmorant/$data" || fail "shipped $data"
done
user="${XDG_DATA_HOME:-$HOME/.local/share}/zelmorant"
rm -rf "$user"
for entry in /usr/share/applications/io.github.zelmorant.*.desktop; do
  id="$(basename "$entry" .desktop)"
  command="$(sed -n 's/^Exec=//p' "$entry")"
  edition="Verra.dat"
  case "$command" in *.dat) edition="${command##* }" ;; esac
  cd "$HOME"
  echo "== $id: $command (from $HOME)"
  # The game runs until the screenshot is taken; an early end is a failure.
  xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    '"$command"' >"$0/$1.log" 2>&1 &
    game=$!
    sleep 5
    if ! kill -0 "$game" 2>/dev/null; then wait "$game"; echo "ended early with status $?" >>"$0/$1.log"; exit 1; fi
    import -window root "$0/$1.png"
    kill "$game"; wait "$game" 2>/dev/null; exit 0' "$out" "$id" || fail "$id: $(cat "$out/$id.log")"
  for f in "$edition" zelmorant-help.html help/family-1.png; do
    [ -f "$user/$f" ] || fail "$id: the player's folder lacks $f"
  done
  zelmorant-data verify "$user/$edition" || fail "$id: the player's $edition"
  [ -f "$out/$id.png" ] && echo "   screenshot $out/$id.png"
done
echo "== the player's folder $user:"
ls -l "$user"
[ "$failures" -eq 0 ] && echo "== every menu entry started and filled the player's folder"
exit "$failures"
CHECK
}

mkdir -p "$out"
if [ "$mode" = host ]; then
  bash scripts/need-packages.sh xvfb xauth imagemagick
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb"
  home="$(mktemp -d)"
  chmod 755 "$home"
  HOME="$home" env -u XDG_DATA_HOME bash -c "$(player_check)" check "$out"
  status=$?
  rm -rf "$home"
  exit "$status"
fi

if [ ! -x "$chroot_dir/usr/bin/apt-get" ]; then
  bash scripts/need-packages.sh debootstrap
  debootstrap --variant=minbase bookworm "$chroot_dir" http://deb.debian.org/debian
fi
mounted=()
cleanup() {
  # Processes of the check may hold a mount for a moment after they end.
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[$i]}" 2>/dev/null || umount -l "${mounted[$i]}" || true
  done
}
trap cleanup EXIT
for fs in proc sys dev dev/pts; do
  if ! mountpoint -q "$chroot_dir/$fs"; then
    mount --bind "/$fs" "$chroot_dir/$fs"
    mounted+=("$chroot_dir/$fs")
  fi
done
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
cp "$deb" "$chroot_dir/tmp/"
in_chroot() { chroot "$chroot_dir" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games LANG=C.UTF-8 "$@"; }
apt_log="$out/apt.log"
quietly() { "$@" >>"$apt_log" 2>&1 || { tail -n 30 "$apt_log" >&2; exit 1; }; }
: >"$apt_log"
quietly in_chroot apt-get update
# Exactly what a player's apt-get does: the package and what it declares.
echo "== apt-get install ./$(basename "$deb") in $chroot_dir (log: $apt_log)"
quietly in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install --reinstall -y "/tmp/$(basename "$deb")"
# The tools of the check itself, not the game's.
quietly in_chroot env DEBIAN_FRONTEND=noninteractive apt-get install -y xvfb xauth imagemagick
in_chroot sh -c 'id -u player >/dev/null 2>&1 || useradd -m player'
rm -rf "$chroot_dir/home/player/.local/share/zelmorant" "$chroot_dir/tmp/deb-check"
install -d -o "$(in_chroot id -u player)" "$chroot_dir/tmp/deb-check"
player_check >"$chroot_dir/tmp/check-player.sh"
status=0
in_chroot su player -s /bin/bash -c "cd ~ && HOME=/home/player bash /tmp/check-player.sh /tmp/deb-check" || status=$?
cp "$chroot_dir"/tmp/deb-check/* "$out"/ 2>/dev/null || true

# Removing the package takes the game away and leaves the player's folder.
quietly in_chroot env DEBIAN_FRONTEND=noninteractive apt-get remove -y zelmorant
for gone in /usr/games/zelmorant /usr/games/zelmorant-data /usr/share/zelmorant; do
  [ ! -e "$chroot_dir$gone" ] || { echo "FAIL: $gone is left after apt-get remove" >&2; status=1; }
done
[ -f "$chroot_dir/home/player/.local/share/zelmorant/Verra.dat" ] ||
  { echo "FAIL: apt-get remove took the player's data" >&2; status=1; }
echo "== results in $out"
exit "$status"
