#!/usr/bin/env bash
# Fetches and unpacks Debian source packages with `apt-get source`, without touching the machine's own
# apt set-up: a private apt folder holds deb-src entries derived from the machine's enabled sources
# (the same archives, the same keyrings; only entries of this Debian release's own suites), their
# indexes, and the downloaded files. Nothing names a host: the entries are the machine's.
#
#   debian-source.sh ROOT PACKAGE...   unpack each source package under ROOT, printing one line per
#                                      package: "PACKAGE VERSION DIRECTORY"
#
# ROOT keeps the private apt folder (ROOT/apt) and the unpacked trees (ROOT/src/PACKAGE-VERSION); an
# unpacked tree is reused; ROOT/lock lets one run at a time work there. The indexes are refreshed when
# the machine's own apt lists are newer than ours (someone ran apt-get update), so the versions follow
# the machine's Debian.
# Other scripts may `source` this file and call debian_source_unpack.
set -euo pipefail

debian_source__root=""
debian_source__apt=()

# Writes ROOT/apt/sources.list.d/*.sources from /etc/apt: one-line `deb` entries and deb822 stanzas
# whose Types has `deb`, kept only when their suite is this release's codename or one of its suites
# (CODENAME-updates, CODENAME-security): other vendors' archives rarely publish sources.
debian_source__write_entries() {
  local out="$1" codename
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  if [ -z "$codename" ]; then
    echo "debian-source: /etc/os-release names no VERSION_CODENAME" >&2
    return 1
  fi
  mkdir -p "$out"
  rm -f "$out"/*.sources
  python3 - "$codename" "$out/derived.sources" /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
    /etc/apt/sources.list.d/*.sources <<'PY'
import os, re, sys
codename, target, files = sys.argv[1], sys.argv[2], sys.argv[3:]

def ours(suite):
    return suite == codename or suite.startswith(codename + "-")

stanzas = []
for path in files:
    if not os.path.isfile(path):
        continue
    text = open(path, encoding="utf-8").read()
    if path.endswith(".sources"):
        for block in re.split(r"\n\s*\n", text):
            fields, key = {}, None
            for line in block.splitlines():
                if not line.strip() or line.lstrip().startswith("#"):
                    continue
                if line[0] in " \t" and key:
                    fields[key] += "\n" + line
                    continue
                key, _, value = line.partition(":")
                key = key.strip()
                fields[key] = value.strip()
            if "deb" not in fields.get("Types", "").split():
                continue
            if fields.get("Enabled", "yes").lower() == "no":
                continue
            suites = [s for s in fields.get("Suites", "").split() if ours(s)]
            if not suites:
                continue
            fields["Types"] = "deb-src"
            fields["Suites"] = " ".join(suites)
            stanzas.append(fields)
    else:
        for line in text.splitlines():
            line = line.split("#", 1)[0].strip()
            match = re.match(r"^deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)$", line)
            if not match or not ours(match.group(3)):
                continue
            fields = {"Types": "deb-src", "URIs": match.group(2), "Suites": match.group(3),
                      "Components": match.group(4).strip()}
            for option in (match.group(1) or "").strip("[] \t").split():
                name, _, value = option.partition("=")
                if name == "signed-by":
                    fields["Signed-By"] = value
            stanzas.append(fields)

if not stanzas:
    sys.exit("debian-source: no enabled apt entry of this Debian release to derive a deb-src entry from")
with open(target, "w", encoding="utf-8") as out:
    for fields in stanzas:
        for key, value in fields.items():
            out.write(f"{key}: {value}\n")
        out.write("\n")
PY
}

debian_source__setup() {
  debian_source__root="$1"
  local apt="$debian_source__root/apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$debian_source__root/src"
  : >"$apt/sources.list"
  debian_source__apt=(
    -o "Dir::Etc::SourceList=$apt/sources.list"
    -o "Dir::Etc::SourceParts=$apt/sources.list.d"
    -o "Dir::State::Lists=$apt/lists"
    -o "Dir::Cache=$apt/cache"
    -o "APT::Get::List-Cleanup=true"
  )
  # Root's downloads drop to the _apt user, who cannot write in this private folder.
  if [ "$(id -u)" -eq 0 ]; then debian_source__apt+=(-o "APT::Sandbox::User=root"); fi

  local stamp="$apt/updated" refresh=0
  if [ ! -f "$stamp" ]; then
    refresh=1
  elif [ -n "$(find /var/lib/apt/lists -maxdepth 1 -newer "$stamp" -name '*Release' 2>/dev/null | head -1)" ]; then
    refresh=1
  fi
  if [ "$refresh" -eq 1 ]; then
    debian_source__write_entries "$apt/sources.list.d"
    echo "debian-source: reading the source indexes" >&2
    if ! apt-get "${debian_source__apt[@]}" -q update >"$apt/update.log" 2>&1; then
      cat "$apt/update.log" >&2
      echo "debian-source: apt-get update of the deb-src entries failed" >&2
      return 1
    fi
    touch "$stamp"
  fi
}

# The versions of source package PACKAGE in the deb-src entries, newest first (with their epochs).
debian_source__versions() {
  apt-cache "${debian_source__apt[@]}" madison "$1" 2>/dev/null | awk -F'|' '$3 ~ /Sources/ { gsub(/ /, "", $2); print $2 }' | uniq
}

# Unpacks the newest version of each PACKAGE that the archive serves (a mirror may list a version in
# its index and not have its files: the next one is tried), printing "PACKAGE VERSION DIRECTORY".
# Two runs at once (the native and the browser build configured together) would share the indexes, the
# downloads and the unpacked trees: one runs at a time, the other waits and finds the trees unpacked.
debian_source_unpack() {
  local lock
  mkdir -p "$1"
  exec {lock}>>"$1/lock"
  if ! flock -n -x "$lock"; then
    echo "debian-source: waiting for another run to finish with $1" >&2
    flock -x "$lock"
  fi
  debian_source__setup "$1"
  shift
  local package version versions tree work found
  for package in "$@"; do
    versions=$(debian_source__versions "$package")
    if [ -z "$versions" ]; then
      echo "debian-source: no source package $package in the deb-src entries" >&2
      return 1
    fi
    found=""
    for version in $versions; do
      tree="$debian_source__root/src/$package-${version#*:}"
      if [ -f "$tree/.unpacked" ]; then
        found="$version"
        break
      fi
      work=$(mktemp -d "$debian_source__root/src/.fetch-XXXXXX")
      echo "debian-source: fetching $package $version" >&2
      if (cd "$work" && apt-get "${debian_source__apt[@]}" -q source "$package=$version" >fetch.log 2>&1); then
        rm -rf "$tree"
        mv "$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)" "$tree"
        rm -rf "$work"
        touch "$tree/.unpacked"
        found="$version"
        break
      fi
      echo "debian-source: $package $version cannot be fetched: $(grep -m1 '^E:' "$work/fetch.log" || true)" >&2
      rm -rf "$work"
    done
    if [ -z "$found" ]; then
      echo "debian-source: no version of $package could be fetched" >&2
      return 1
    fi
    echo "$package ${found#*:} $tree"
  done
  exec {lock}>&-
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  [ $# -ge 2 ] || { echo "usage: $0 ROOT PACKAGE..." >&2; exit 2; }
  debian_source_unpack "$@"
fi
