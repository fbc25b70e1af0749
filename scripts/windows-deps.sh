#!/usr/bin/env bash
# Cross-compiles the windows build's libraries into build/windows-deps/prefix: libpng and
# json-parser from their Debian source packages, GoogleTest from the sources libgtest-dev ships,
# all as static libraries against libz-mingw-w64-dev. A library already built is left alone, so a
# second run costs nothing. Needs what `scripts/install-deps.sh --windows` installs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=$root/build/windows-deps
prefix=$deps/prefix
toolchain=$root/cmake/mingw-w64-x86_64.cmake
jobs=${JOBS:-$(nproc)}
mkdir -p "$deps/src" "$deps/work" "$prefix/.built"

built() { [ -f "$prefix/.built/$1" ]; }
mark_built() { echo "$2" >"$prefix/.built/$1"; }

# Runs a command with its output in a log, which is shown when the command fails.
quietly() {
  local log=$deps/work/last.log
  if ! "$@" >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "windows-deps: failed: $*" >&2
    exit 1
  fi
}

# Unpacks Debian source package $1 into $deps/src/$1 and prints its version. The newest version
# the apt sources list is tried first; a mirror that lacks it falls back to the next one.
fetch_source() {
  local pkg=$1 dir=$deps/src/$1 version
  if [ -f "$dir/.version" ]; then
    cat "$dir/.version"
    return
  fi
  rm -rf "$dir" "$deps/src/download"
  mkdir -p "$deps/src/download"
  for version in $(apt-cache showsrc "$pkg" | awk '/^Version:/ {print $2}' | sort -rVu); do
    if (cd "$deps/src/download" && apt-get source -qq --download-only "$pkg=$version" >/dev/null 2>&1); then
      # apt has checked the files against the archive's signed index already.
      quietly dpkg-source --no-check -x "$deps/src/download/${pkg}_${version#*:}.dsc" "$dir"
      echo "$version" >"$dir/.version"
      rm -rf "$deps/src/download"
      echo "$version"
      return
    fi
  done
  echo "windows-deps: no source of $pkg could be fetched (is deb-src enabled?)" >&2
  exit 1
}

cmake_cross() {
  local name=$1 source=$2
  shift 2
  rm -rf "$deps/work/$name"
  quietly cmake -S "$source" -B "$deps/work/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  quietly cmake --build "$deps/work/$name" -j "$jobs"
  quietly cmake --install "$deps/work/$name"
}

if ! built libpng; then
  echo "windows-deps: libpng"
  version=$(fetch_source libpng1.6)
  cmake_cross libpng "$deps/src/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -Dld-version-script=OFF
  mark_built libpng "$version"
fi

if ! built json-parser; then
  echo "windows-deps: json-parser"
  version=$(fetch_source libjsonparser)
  work=$deps/work/json-parser
  rm -rf "$work"
  cp -r "$deps/src/libjsonparser" "$work"
  # Only the static library is built: the package's shared-library rules are for ELF systems.
  (
    cd "$work"
    quietly ./configure --host=x86_64-w64-mingw32 --prefix="$prefix" \
      CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar CFLAGS=-O2
    quietly make libjsonparser.a
    quietly make install-static
    install -d "$prefix/lib/pkgconfig"
    install -m 0644 json-parser.pc "$prefix/lib/pkgconfig/json-parser.pc"
  )
  mark_built json-parser "$version"
fi

if ! built googletest; then
  echo "windows-deps: googletest"
  version=$(dpkg-query -W -f='${Version}' libgtest-dev)
  cmake_cross googletest /usr/src/googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
  mark_built googletest "$version"
fi
