#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the native and macOS editor builds lack; a second run
# installs nothing.
# With --windows also what the windows build needs: the mingw-w64 cross compiler, zlib for it,
# wine64 to run its tests, and the deb-src form of the machine's apt sources, from which
# scripts/windows-deps.sh fetches libpng's and json-parser's sources.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libjsonparser-dev
  libpng-dev zlib1g-dev libfreetype-dev libfontconfig-dev fonts-liberation2
  # The definitions from which a test makes a locale with a decimal comma.
  locales
  # the macOS editor build: Objective-C++, GNUstep's Foundation and AppKit (gnustep-config asks
  # make for the flags), a display for tests
  gobjc++ libgnustep-gui-dev gnustep-back0.29-cairo make xvfb
)
windows=false
if [ "${1:-}" = "--windows" ]; then
  windows=true
  packages+=(g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 libz-mingw-w64-dev wine64 dpkg-dev)
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# The deb-src twin of every enabled binary source, in files of our own beside the machine's.
enable_deb_src() {
  local sources
  sources=$(for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v RS= '
      /(^|\n)Enabled:[ \t]*[Nn]o/ { next }
      {
        n = split($0, lines, "\n"); out = ""; binary = 0
        for (i = 1; i <= n; i++) {
          line = lines[i]
          if (line ~ /^#/) continue
          if (line ~ /^Types:/) {
            if (line ~ /[ \t]deb([ \t]|$)/) binary = 1
            line = "Types: deb-src"
          }
          out = out line "\n"
        }
        if (binary) printf "%s\n", out
      }' "$f"
  done)
  local lists
  lists=$(for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [ -f "$f" ]; then sed -n 's/^[ \t]*deb[ \t]\+/deb-src /p' "$f"; fi
  done)
  if [ -z "$sources$lists" ]; then
    echo "install-deps: no apt source to take deb-src entries from" >&2
    exit 1
  fi
  if [ -n "$sources" ]; then
    printf '%s\n' "$sources" | $sudo tee /etc/apt/sources.list.d/vantorel-deb-src.sources >/dev/null
  fi
  if [ -n "$lists" ]; then
    printf '%s\n' "$lists" | $sudo tee /etc/apt/sources.list.d/vantorel-deb-src.list >/dev/null
  fi
}

update=false
if $windows && ! apt-cache showsrc libpng1.6 >/dev/null 2>&1; then
  echo "enabling deb-src"
  enable_deb_src
  update=true
fi
[ ${#missing[@]} -gt 0 ] && update=true
$update || exit 0

$sudo apt-get update -q >/dev/null
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi
