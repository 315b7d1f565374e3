#!/usr/bin/env bash
# The Debian package: scripts/package-deb.sh builds it with lintian finding no error; it installs
# into a scratch root with dpkg; what it installs is what a desktop and a distribution look for
# (launcher, metainfo that appstreamcli accepts, a manual man renders, icons), and the installed
# program plays from its own data, never from the source tree it was built from.
#   package_deb_test.sh BUILD_DIR
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

deb="$("$ROOT/scripts/package-deb.sh" "$BUILD" "$work/out")" || fail "package-deb.sh failed (lintian errors above)"
[ -f "$deb" ] || fail "no package at $deb"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "Depends does not name SDL2: $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q 'fonts-dejavu-core' || fail "Depends does not name the font"

# A scratch root with its own dpkg database: the package's dependencies are the host's.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >/dev/null || fail "dpkg cannot install the package"
dpkg --root="$root" -s bladewood | grep -q '^Status: install ok installed' || fail "dpkg does not list it as installed"

for file in usr/games/bladewood usr/share/applications/net.bladewood.Bladewood.desktop \
            usr/share/metainfo/net.bladewood.Bladewood.metainfo.xml usr/share/man/man6/bladewood.6.gz \
            usr/share/doc/bladewood/copyright usr/share/bladewood/catalogue.json; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done
for size in 16 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/net.bladewood.Bladewood.png"
  [ -f "$icon" ] || fail "no $size px icon"
  # The PNG header's width, bytes 16..19.
  width=$((16#$(od -An -tx1 -j16 -N4 "$icon" | tr -d ' \n')))
  [ "$width" -eq "$size" ] || fail "the $size px icon is $width px wide"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/net.bladewood.Bladewood.metainfo.xml" >/dev/null \
  || fail "appstreamcli refuses the metainfo"
MANWIDTH=80 man -l "$root/usr/share/man/man6/bladewood.6.gz" 2>"$work/man.err" | grep -q 'strike the enemies on the wooded road' \
  || fail "man does not render the manual"
[ ! -s "$work/man.err" ] || fail "man warns: $(cat "$work/man.err")"

# The installed program plays from its own data.
data="$work/data"
"$root/usr/games/bladewood" --headless --autoplay=perfect --max-seconds 2 --data-dir "$data" >"$work/out.txt" 2>"$work/err.txt" \
  || fail "the installed program did not play: $(cat "$work/err.txt")"
[ -f "$data/config.yox" ] || fail "the installed program made no save"
# Without its data it stops naming where it looked, and never reads the source tree's.
rm -rf "$root/usr/share/bladewood"
if "$root/usr/games/bladewood" --headless --frames 2 --data-dir "$data" >/dev/null 2>"$work/err.txt"; then
  fail "the installed program ran without its data (from the source tree?)"
fi
grep -q "$root/usr/share/bladewood" "$work/err.txt" || fail "the error does not name the installed data folder: $(cat "$work/err.txt")"
if grep -q "$ROOT/data" "$work/err.txt"; then fail "the installed program looked in the source tree"; fi
echo "package_deb: ok ($deb)"
