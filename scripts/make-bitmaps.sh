#!/usr/bin/env bash
# Draws the editor's fifteen bitmaps again from resources/img/src, at both scales, into
# resources/img/1x (macOS) and resources/img/2x (Windows). The build does not run it: the PNGs are
# committed. Installs Debian's python3-cairo and the fonts it draws with when they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(python3 python3-cairo fonts-liberation2 fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
fi
# Debian's interpreter, where python3-cairo lives.
/usr/bin/python3 resources/img/src/make_bitmaps.py resources/img
echo "wrote resources/img/1x and resources/img/2x"
