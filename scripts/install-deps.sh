#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the builds lack; a second run installs nothing.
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

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q >/dev/null
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
