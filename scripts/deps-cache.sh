#!/usr/bin/env bash
# What the dependency scripts (install-deps.sh, native-deps.sh, web-deps.sh, debian-source.sh) share so
# that two of them running at once (two checkouts configured together, two presets) are safe: locks
# that survive a lock file's removal, apt run one at a time, and the keyed cache of built libraries.
# Sourced, never run.
#
# The cache: ${BLADEWOOD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bladewood}/KIND/KEY, one folder per key,
# written once. A key is built in a scratch folder beside it (KIND/.build-KEY.*) and renamed into place
# with its mark (.complete) only once the build succeeded, so that a killed or failed build is never
# taken for a complete one; the next run for that key throws the scratch folder away and starts again.
# KIND/.locks/KEY.lock serialises the builds of one key: the first run builds, the others wait and reuse
# its result. A run that uses a key keeps a shared lock on it until it exits.
# Once a key is complete, older keys of the same kind go: the newest BLADEWOOD_CACHE_KEEP (2) by last
# use stay, and so does any key that a run holds a lock on or that a checkout's link still points at.

DEPS_CACHE=${BLADEWOOD_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bladewood}

# deps_lock FILE -x|-s [WHAT]: takes a lock on FILE (creating it) and sets DEPS_LOCK_FD to its descriptor,
# which holds the lock until it is closed or the shell exits. With WHAT, says so when it has to wait.
# The prune below deletes a key's lock file while holding it: a lock then taken on the deleted file
# guards nothing, so the file is opened again until the lock is on the file the name still names.
deps_lock() {
  local file="$1" mode="$2" what="${3:-}" fd
  while :; do
    exec {fd}>>"$file"
    if ! flock -n "$mode" "$fd"; then
      if [ -n "$what" ]; then echo "deps-cache: waiting for another run's $what" >&2; fi
      flock "$mode" "$fd"
    fi
    if [ "$(stat -L -c %d:%i "/dev/fd/$fd" 2>/dev/null)" = "$(stat -c %d:%i "$file" 2>/dev/null)" ]; then
      DEPS_LOCK_FD=$fd
      return 0
    fi
    exec {fd}>&-
  done
}

# deps_missing_packages PACKAGE...: prints those of the Debian packages that are not installed.
deps_missing_packages() {
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$package"
    fi
  done
}

# deps_apt_install WHO PACKAGE...: installs those of the packages that are missing, as root (through
# sudo if need be). Two of our runs at once would collide on apt's and dpkg's locks, which apt does not
# wait for: ours run one at a time under a lock of the machine's (BLADEWOOD_APT_LOCK), and what is missing
# is asked again under it, so that the run that waited installs nothing that the first one installed.
# A lock held by another apt user (an unattended upgrade) is waited for too.
deps_apt_install() {
  local who="$1" sudo=""
  shift
  local missing
  missing=$(deps_missing_packages "$@")
  [ -n "$missing" ] || return 0
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "$who: these packages are missing and neither root nor sudo is available:" $missing >&2
      return 1
    fi
  fi
  # shellcheck disable=SC2016  # the script is the root shell's
  $sudo bash -c '
    set -euo pipefail
    who="$1" lock="$2"
    shift 2
    exec 9>>"$lock"
    if ! flock -n 9; then
      echo "$who: waiting for apt, which another run is using" >&2
      flock 9
    fi
    missing=()
    for package in "$@"; do
      if ! dpkg-query -W -f="\${Status}" "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
      fi
    done
    [ ${#missing[@]} -gt 0 ] || { echo "$who: another run installed them meanwhile"; exit 0; }
    echo "$who: installing ${missing[*]}"
    apt-get -o DPkg::Lock::Timeout=600 update -q
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q \
      --no-install-recommends "${missing[@]}"
  ' bash "$who" "${BLADEWOOD_APT_LOCK:-/run/lock/bladewood-apt.lock}" $missing
}

# deps_cache_step KIND KEY BUILD [LINK]: makes sure KIND/KEY is complete, running `BUILD SCRATCH` (in a
# subshell, with -e) to build it into SCRATCH when it is not, then sets DEPS_CACHE_DIR to it, keeps a
# shared lock on it for the rest of the run, points LINK (a checkout's link) at it, and prunes the kind.
# A failed build leaves its scratch folder, logs and all, until the next run for the key.
deps_cache_step() {
  local kind="$1" key="$2" build="$3" link="${4:-}"
  local base="$DEPS_CACHE/$kind"
  local final="$base/$key" scratch status=0
  mkdir -p "$base/.locks"
  deps_lock "$base/.locks/$key.lock" -x "build of $kind $key"
  local fd=$DEPS_LOCK_FD
  if [ ! -f "$final/.complete" ]; then
    # With the lock held, whatever is there is a dead run's.
    rm -rf "$final" "$base/.build-$key".*
    scratch=$(mktemp -d "$base/.build-$key.XXXXXX")
    chmod "$(printf '%o' $((0777 & ~8#$(umask))))" "$scratch"  # as mkdir would make it
    # In the background and waited for: a test of the subshell's status would switch -e off inside it.
    (set -e; "$build" "$scratch") &
    wait $! || status=$?
    if [ "$status" -ne 0 ]; then
      echo "deps-cache: building $kind $key failed (what it left: $scratch)" >&2
      exec {fd}>&-
      return 1
    fi
    deps_cache__relocate "$scratch" "$scratch" "$final"
    touch "$scratch/.complete"
    mv -T "$scratch" "$final"
  fi
  touch "$final/.used"
  if [ -n "$link" ]; then
    mkdir -p "$(dirname "$link")" "$final/.users"
    ln -sfn "$final" "$link"
    printf '%s\n' "$link" >"$final/.users/$(printf '%s' "$link" | sha256sum | cut -c1-16)"
  fi
  flock -s "$fd"
  DEPS_CACHE_DIR="$final"
  deps_cache_prune "$kind" "$key"
}

# deps_cache_seed KIND SCRATCH FILE: copies into SCRATCH the newest complete key of KIND whose FILE
# holds the same as SCRATCH/FILE (a key that differs from it only in what its builder skips when it
# finds it already done), under a shared lock so that no prune takes it away meanwhile. Prints the key.
deps_cache_seed() {
  local kind="$1" scratch="$2" file="$3" base="$DEPS_CACHE/$1" key
  for key in $(deps_cache__by_use "$base"); do
    [ -f "$base/$key/.complete" ] && cmp -s "$base/$key/$file" "$scratch/$file" || continue
    deps_lock "$base/.locks/$key.lock" -s
    if [ -f "$base/$key/.complete" ]; then
      cp -a "$base/$key/." "$scratch/"
      rm -rf "$scratch/.complete" "$scratch/.used" "$scratch/.users"
      exec {DEPS_LOCK_FD}>&-
      deps_cache__relocate "$scratch" "$base/$key" "$scratch"
      echo "$key"
      return 0
    fi
    exec {DEPS_LOCK_FD}>&-
  done
}

# deps_cache_prune KIND CURRENT: removes the keys of KIND that are not among the newest
# BLADEWOOD_CACHE_KEEP by last use (CURRENT counts) and that nothing uses, and the scratch folders of dead
# runs. A key is renamed away before it is deleted, so that no one sees it half gone. A folder of an
# older layout (without the marks) stays: nothing tells which checkouts use it.
deps_cache_prune() {
  local kind="$1" current="$2" base="$DEPS_CACHE/$1"
  local keep=$((${BLADEWOOD_CACHE_KEEP:-2} - 1)) key scratch fd
  for key in $(deps_cache__by_use "$base"); do
    [ "$key" != "$current" ] || continue
    if [ "$keep" -gt 0 ]; then
      keep=$((keep - 1))
      continue
    fi
    exec {fd}>>"$base/.locks/$key.lock"
    if flock -n -x "$fd" && ! deps_cache__linked "$base/$key"; then
      if mv -T "$base/$key" "$base/.trash-$key.$$" 2>/dev/null; then
        echo "deps-cache: removing $kind $key, unused" >&2
        rm -rf "$base/.trash-$key.$$"
      fi
      rm -f "$base/.locks/$key.lock"
    fi
    exec {fd}>&-
  done
  # Scratch folders whose key nobody holds (their builds died) and what a killed prune left.
  for scratch in "$base"/.trash-*; do
    [ -d "$scratch" ] || continue
    kill -0 "${scratch##*.}" 2>/dev/null || rm -rf "$scratch"
  done
  for scratch in "$base"/.build-*; do
    [ -d "$scratch" ] || continue
    key=${scratch##*/.build-}
    key=${key%.*}
    exec {fd}>>"$base/.locks/$key.lock"
    if flock -n -x "$fd"; then rm -rf "$scratch"; fi
    exec {fd}>&-
  done
}

# The complete keys of a kind's folder, the last used first.
deps_cache__by_use() {
  local base="$1" dir
  for dir in "$base"/*/; do
    dir=${dir%/}
    [ -f "$dir/.complete" ] || continue
    if [ -f "$dir/.used" ]; then stat -c '%Y %n' "$dir/.used"; else stat -c '%Y %n' "$dir/.complete"; fi
  done | sort -rn -k1,1 | while read -r _ path; do
    path=${path%/*}
    echo "${path##*/}"
  done
}

# Whether a checkout's link, recorded by deps_cache_step, still points at the key.
deps_cache__linked() {
  local dir="$1" record link
  for record in "$dir"/.users/*; do
    [ -f "$record" ] || continue
    link=$(cat "$record")
    if [ "$(readlink "$link" 2>/dev/null)" = "$dir" ]; then return 0; fi
  done
  return 1
}

# Rewrites FROM into TO in the text files under DIR (pkg-config and CMake files name their prefix).
deps_cache__relocate() {
  local dir="$1" from="$2" to="$3"
  local files=()
  [ "$from" != "$to" ] || return 0
  mapfile -d '' files < <(grep -rlIZF --exclude-dir=.users -- "$from" "$dir" 2>/dev/null || true)
  [ ${#files[@]} -eq 0 ] || FROM="$from" TO="$to" perl -pi -e 's/\Q$ENV{FROM}\E/$ENV{TO}/g' "${files[@]}"
}
