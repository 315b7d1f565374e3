#!/usr/bin/env bash
# The dependency scripts' cache and apt steps (scripts/deps-cache.sh) run at once, on a cache and an apt
# of the test's own: each run is a separate process, as two checkouts configuring together are, and its
# build is a stand-in that writes a half, stops at a gate (a FIFO) the test opens, then finishes. No
# sleep decides anything: the test waits for what a run writes (with a deadline against a hang).
#   deps_cache_test.sh
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
holders=()
cleanup() {
  local pid
  for pid in "${holders[@]}"; do kill -KILL -- "-$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export BLADEWOOD_CACHE="$work/cache"
KIND="$BLADEWOOD_CACHE/fake"

# A run of the cache step for KEY: prints what the folder it got holds. Its build records NAME in the
# builds' log, writes "half by NAME", waits at GATE if one is given, fails if FAILS=1, else finishes;
# with USING, the run waits at that gate once it has its key, as a script still using it does.
cat >"$work/step.sh" <<'EOF'
set -euo pipefail
source "$1/scripts/deps-cache.sh"
stub() {
  echo "$NAME" >>"$BUILDS"
  echo "half by $NAME" >"$1/half"
  if [ -n "${GATE:-}" ]; then
    : >"$GATE.reached"
    read -r _ <"$GATE"
  fi
  [ "${FAILS:-0}" != 1 ] || return 1
  echo "built by $NAME" >"$1/result"
}
deps_cache_step fake "$2" stub "${LINK:-}"
cat "$DEPS_CACHE_DIR/result"
if [ -n "${USING:-}" ]; then
  : >"$USING.reached"
  read -r _ <"$USING"
fi
EOF
export BUILDS="$work/builds.log"
: >"$BUILDS"
step() { bash "$work/step.sh" "$ROOT" "$@"; }
# A run in a session of its own (so that the test can kill it and its build together); sets PID.
step_apart() { setsid bash "$work/step.sh" "$ROOT" "$@" & PID=$!; }

# Waits until FILE exists, or holds TEXT.
wait_for() {
  local file="$1" text="${2:-}" tries=0
  until [ -e "$file" ] && { [ -z "$text" ] || grep -qF -- "$text" "$file"; }; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || fail "nothing came in $file${text:+ saying '$text'}"
    sleep 0.05
  done
}
gate() { mkfifo "$work/$1"; echo "$work/$1"; }
open_gate() { echo go >"$1"; }
builds_of() { grep -c . "$BUILDS" || true; }

# --- Two runs of one key at once: the first builds, the second waits and takes the first one's result.
g=$(gate first)
NAME=A GATE=$g step one >"$work/a.out" 2>"$work/a.err" &
a=$!
wait_for "$g.reached"
NAME=B step one >"$work/b.out" 2>"$work/b.err" &
b=$!
wait_for "$work/b.err" "waiting for another run's build of fake one"
[ ! -e "$KIND/one" ] || fail "the key's folder is there while its build is half done"
open_gate "$g"
wait "$a" || fail "the first run failed: $(cat "$work/a.err")"
wait "$b" || fail "the waiting run failed: $(cat "$work/b.err")"
[ "$(cat "$BUILDS")" = "A" ] || fail "builds of one key run: $(tr '\n' ' ' <"$BUILDS")(only A's should)"
[ "$(cat "$work/a.out")" = "built by A" ] || fail "the first run got: $(cat "$work/a.out")"
[ "$(cat "$work/b.out")" = "built by A" ] || fail "the waiting run got: $(cat "$work/b.out")"
NAME=C step one >/dev/null 2>&1
[ "$(builds_of)" -eq 1 ] || fail "a later run of a complete key built it again"

# --- What a dead build leaves is never taken for the key: the next run builds the key afresh.
# Each row: how the build dies.
for death in killed failed; do
  key="dead-$death"
  : >"$BUILDS"
  if [ "$death" = killed ]; then
    g=$(gate "$key")
    NAME=dying GATE=$g step_apart "$key" >/dev/null 2>&1
    wait_for "$g.reached"
    kill -KILL -- "-$PID"
    wait "$PID" 2>/dev/null || true
  else
    if NAME=dying FAILS=1 step "$key" >/dev/null 2>&1; then fail "a failed build was reported as done"; fi
  fi
  [ ! -e "$KIND/$key" ] || fail "$death: the key's folder exists after its build died"
  ls -d "$KIND/.build-$key".* >/dev/null 2>&1 || fail "$death: the dead build's scratch folder is gone (its logs with it)"
  out=$(NAME=next step "$key" 2>/dev/null) || fail "$death: the run after a dead build failed"
  [ "$out" = "built by next" ] || fail "$death: the run after a dead build got: $out"
  [ "$(tr '\n' ' ' <"$BUILDS")" = "dying next " ] || fail "$death: builds: $(tr '\n' ' ' <"$BUILDS")"
  ! grep -rq "by dying" "$KIND/$key" || fail "$death: the dead build's half is in the key's folder"
  ! ls -d "$KIND/.build-$key".* >/dev/null 2>&1 || fail "$death: the dead build's scratch folder stays"
done

# --- Pruning once a new key is complete: the newest by use stay, and whatever someone still uses.
rm -rf "$BLADEWOOD_CACHE"
mkdir -p "$work/elsewhere"
BLADEWOOD_CACHE_KEEP=100 NAME=x step oldest >/dev/null 2>&1
BLADEWOOD_CACHE_KEEP=100 NAME=x LINK="$work/linked/build/fake" step linked >/dev/null 2>&1
BLADEWOOD_CACHE_KEEP=100 NAME=x LINK="$work/moved/build/fake" step moved >/dev/null 2>&1
ln -sfn "$work/elsewhere" "$work/moved/build/fake"
g=$(gate using)
BLADEWOOD_CACHE_KEEP=100 NAME=x USING=$g step_apart held >/dev/null 2>&1
holders+=("$PID")
wait_for "$g.reached"
BLADEWOOD_CACHE_KEEP=100 NAME=x step newer >/dev/null 2>&1
mkdir -p "$KIND/older-layout/prefix" "$KIND/.build-dead.abc123" "$KIND/.build-building.abc123"
touch -d @1000 "$KIND/older-layout"
touch -d @2000 "$KIND/oldest/.used"
touch -d @3000 "$KIND/linked/.used"
touch -d @4000 "$KIND/moved/.used"
touch -d @5000 "$KIND/held/.used"
touch -d @6000 "$KIND/newer/.used"
# A run still uses "held" (above); a build of "building" is under way.
g2=$(gate builder)
setsid flock -x "$KIND/.locks/building.lock" bash -c ': >"$1.held"; read -r _ <"$1"' _ "$g2" &
holders+=($!)
wait_for "$g2.held"
BLADEWOOD_CACHE_KEEP=2 NAME=x step newest >/dev/null 2>"$work/prune.err" || fail "the pruning run failed: $(cat "$work/prune.err")"
# Each row: a folder of the kind, and whether it stays.
while read -r folder stays why; do
  if [ "$stays" = yes ]; then
    [ -d "$KIND/$folder" ] || fail "$folder was removed ($why)"
    case "$folder" in .build-*) ;; *) [ -f "$KIND/$folder/.complete" ] || [ "$folder" = older-layout ] ||
      fail "$folder stays but not whole" ;; esac
  else
    [ ! -e "$KIND/$folder" ] || fail "$folder stays ($why)"
  fi
done <<'ROWS'
newest             yes the key just built
newer              yes the newest other key by use
held               yes a run still uses it
linked             yes a checkout's link points at it
moved              no  the checkout that used it has moved on
oldest             no  old and unused
older-layout       yes an older layout's folder: nothing tells who uses it
.build-dead.abc123 no  a dead build's scratch folder
.build-building.abc123 yes a build under way
ROWS
! ls -d "$KIND"/.trash-* >/dev/null 2>&1 || fail "a removed key's folder is left half deleted"
open_gate "$g"
open_gate "$g2"

# --- Two apt steps at once (apt and dpkg-query stand-ins): one installs, the other waits for it and
# then finds nothing missing.
mkdir -p "$work/bin"
export INSTALLED="$work/installed" APT_LOG="$work/apt.log"
: >"$INSTALLED"
: >"$APT_LOG"
cat >"$work/bin/dpkg-query" <<'EOF'
#!/usr/bin/env bash
grep -qx -- "${!#}" "$INSTALLED" && echo "install ok installed"
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "$*" >>"$APT_LOG"
if [[ " $* " == *" install "* ]]; then
  if [ -n "${APT_GATE:-}" ]; then : >"$APT_GATE.reached"; read -r _ <"$APT_GATE"; fi
  for arg in "$@"; do case "$arg" in -*|install|DPkg::*) ;; *) echo "$arg" >>"$INSTALLED" ;; esac; done
fi
EOF
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" BLADEWOOD_APT_LOCK="$work/apt.lock"
apt_step() { bash -c 'source "$1/scripts/deps-cache.sh"; shift; deps_apt_install "$@"' _ "$ROOT" "$@"; }
g=$(gate apt)
APT_GATE=$g apt_step first libfoo-dev libbar-dev >"$work/apt1.out" 2>&1 &
a=$!
wait_for "$g.reached"
apt_step second libbar-dev libfoo-dev >"$work/apt2.out" 2>&1 &
b=$!
wait_for "$work/apt2.out" "second: waiting for apt, which another run is using"
open_gate "$g"
wait "$a" || fail "the first apt step failed: $(cat "$work/apt1.out")"
wait "$b" || fail "the waiting apt step failed: $(cat "$work/apt2.out")"
[ "$(grep -c ' install ' "$APT_LOG")" -eq 1 ] || fail "apt installed more than once: $(cat "$APT_LOG")"
grep -q "second: another run installed them meanwhile" "$work/apt2.out" || fail "the waiting step: $(cat "$work/apt2.out")"
[ "$(sort "$INSTALLED" | tr '\n' ' ')" = "libbar-dev libfoo-dev " ] || fail "installed: $(cat "$INSTALLED")"

echo "deps cache: every case passed"
