#!/usr/bin/env bash
# Builds a Debian package of the installed tree of a release build and checks it with lintian.
#   scripts/package-deb.sh [BUILD_DIR [OUT_DIR]]   (defaults: build/release, BUILD_DIR/package)
# Prints the path of the .deb. The Depends come from the libraries the program links (dpkg-shlibdeps),
# plus the font it opens at run time. Fails when lintian finds an error.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build/release}" && pwd)"
OUT="${2:-$BUILD/package}"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
stage="$work/root"

cmake --build "$BUILD" --target bladewood bladewood-icons >/dev/null
DESTDIR="$stage" cmake --install "$BUILD" --prefix /usr --strip >/dev/null

version="$(sed -n 's/^project(Bladewood VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")"
arch="$(dpkg --print-architecture)"
doc="$stage/usr/share/doc/bladewood"

# Debian's forms: a game in /usr/games (it finds its data at ../share/bladewood all the same), a
# compressed manual and changelog, the licences in one copyright file.
mkdir -p "$stage/usr/games"
mv "$stage/usr/bin/bladewood" "$stage/usr/games/bladewood"
rmdir "$stage/usr/bin"
gzip -9n "$stage/usr/share/man/man6/bladewood.6"
{
  echo "bladewood ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version."
  echo
  echo " -- The Bladewood developers <bladewood@example.org>  $(date -u -R -d @"${SOURCE_DATE_EPOCH:-$(git -C "$ROOT" log -1 --format=%ct 2>/dev/null || date +%s)}")"
} > "$doc/changelog"
gzip -9n "$doc/changelog"
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: Bladewood"
  echo
  echo "Files: *"
  echo "Copyright: 2026-2027 The Bladewood developers"
  echo "License: Expat"
  echo
  echo "License: Expat"
  sed -n '/^Permission/,$p' "$ROOT/LICENSE" | sed 's/^$/./; s/^/ /'
  echo
  echo "Comment:"
  sed 's/^$/./; s/^/ /' "$ROOT/packaging/NOTICES"
} > "$doc/copyright"
rm -f "$doc/LICENSE" "$doc/NOTICES"

# Depends from the linked libraries: dpkg-shlibdeps reads a package's control file, so give it one.
mkdir -p "$work/src/debian"
printf 'Source: bladewood\n\nPackage: bladewood\nArchitecture: any\n' > "$work/src/debian/control"
depends="$(cd "$work/src" && dpkg-shlibdeps -O -e"$stage/usr/games/bladewood" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"
[ -n "$depends" ] || { echo "package-deb: dpkg-shlibdeps found no libraries" >&2; exit 1; }

find "$stage" -type d -exec chmod 0755 {} +
find "$stage" -type f -exec chmod 0644 {} +
chmod 0755 "$stage/usr/games/bladewood"
mkdir -p "$stage/DEBIAN"
(cd "$stage" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/md5sums"
cat > "$stage/DEBIAN/control" <<CONTROL
Package: bladewood
Version: $version
Architecture: $arch
Maintainer: The Bladewood developers <bladewood@example.org>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $depends, fonts-dejavu-core
Section: games
Priority: optional
Description: tap-timing runner on a wooded road
 The character runs along an endless wooded road and enemies walk towards
 it. One tap strikes the zone ahead of it: a strike in the inner, perfect
 zone raises the combo and the score, every enemy let through costs a heart.
 Runs pay currency, spent in the shop on weapons, cloaks and upgrades.
CONTROL

deb="$OUT/bladewood_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
if command -v lintian >/dev/null 2>&1; then
  lintian --fail-on error "$deb" >&2
else
  echo "package-deb: lintian is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi
echo "$deb"
