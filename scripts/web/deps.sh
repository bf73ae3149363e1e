#!/usr/bin/env bash
# Builds SDL2, Bullet and SQLite for WebAssembly from the Debian source packages of the same
# versions the desktop build links, so that nothing but the Debian archive is reached.
# The sources are fetched through a private apt configuration derived from this machine's own
# (its binary entries turned into source entries); the system's apt state is left alone.
# Results are cached in RR_WEB_DEPS (default ~/.cache/railyard-web-deps): a second run is a no-op.
set -euo pipefail
deps=${RR_WEB_DEPS:-$HOME/.cache/railyard-web-deps}
jobs=${JOBS:-$(nproc)}
prefix=$deps/prefix
mkdir -p "$deps/src" "$prefix"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

private_apt() {
  local apt=$deps/apt
  rm -rf "$apt/sources.list.d"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
  # One-line and deb822 entries alike: only "deb" becomes "deb-src".
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt/sources.list.d/system-src.list"
  fi
  for f in /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt/sources.list.d/$(basename "$f" .list)-src.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
            -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
            -o "Dir::State::Status=/var/lib/dpkg/status" -o "APT::Sandbox::User=root")
  if ! ls "$apt/lists/"*Sources* >/dev/null 2>&1; then
    apt-get "${apt_opts[@]}" update -qq
  fi
}

# fetch SOURCE_PACKAGE VERSION_PREFIX -> prints the unpacked directory
fetch() {
  local pkg=$1 want=$2 dir
  dir=$(find "$deps/src" -maxdepth 1 -type d -name "*-$want*" | head -n1)
  if [ -z "$dir" ]; then
    [ -n "${apt_opts+x}" ] || private_apt
    (cd "$deps/src" && apt-get "${apt_opts[@]}" source -qq "$pkg" >&2)
    dir=$(find "$deps/src" -maxdepth 1 -type d -name "*-$want*" | head -n1)
  fi
  [ -n "$dir" ] || { echo "web deps: no source of $pkg $want" >&2; exit 1; }
  echo "$dir"
}

build_sdl2() {
  [ -f "$prefix/lib/libSDL2.a" ] && return
  local src; src=$(fetch libsdl2 2.26)
  emcmake cmake -S "$src" -B "$deps/build/sdl2" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
  cmake --build "$deps/build/sdl2" -j "$jobs" >/dev/null
  cmake --install "$deps/build/sdl2" >/dev/null
}

build_bullet() {
  [ -f "$prefix/lib/libBulletDynamics.a" ] && return
  local src; src=$(fetch bullet 3.24)
  emcmake cmake -S "$src" -B "$deps/build/bullet" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF \
    -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DINSTALL_LIBS=ON -DBULLET2_MULTITHREADING=OFF >/dev/null
  cmake --build "$deps/build/bullet" -j "$jobs" \
    --target LinearMath BulletCollision BulletDynamics BulletSoftBody >/dev/null
  for lib in LinearMath BulletCollision BulletDynamics BulletSoftBody; do
    find "$deps/build/bullet" -name "lib$lib.a" -exec cp {} "$prefix/lib/" \;
  done
  mkdir -p "$prefix/include/bullet"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
}

build_sqlite() {
  [ -f "$prefix/lib/libsqlite3.a" ] && return
  local src; src=$(fetch sqlite3 3.40)
  mkdir -p "$deps/build/sqlite"
  if [ ! -f "$deps/build/sqlite/sqlite3.c" ]; then
    # The source package holds the split sources; the single-file form is generated natively.
    (cd "$deps/build/sqlite" && "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
  fi
  # One page holds the store, so the write-ahead log keeps its index in the heap (exclusive
  # locking) instead of a shared-memory file that the browser's file system cannot map.
  emcc -O2 -c "$deps/build/sqlite/sqlite3.c" -o "$deps/build/sqlite/sqlite3.o" \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_LOCKING_MODE=1
  emar rcs "$prefix/lib/libsqlite3.a" "$deps/build/sqlite/sqlite3.o"
  mkdir -p "$prefix/include"
  cp "$deps/build/sqlite/sqlite3.h" "$prefix/include/"
}

# Header-only libraries come from the host's Debian packages, reached through a folder of their
# own so that the host's other headers stay out of the WebAssembly build.
host_headers() {
  mkdir -p "$prefix/include/host"
  for d in nlohmann stb toml++ CLI; do
    [ -d "/usr/include/$d" ] || { echo "web deps: /usr/include/$d missing (run scripts/setup.sh)" >&2; exit 1; }
    ln -sfn "/usr/include/$d" "$prefix/include/host/$d"
  done
}

mkdir -p "$prefix/lib" "$prefix/include"
start=$(date +%s)
host_headers
build_sdl2
build_bullet
build_sqlite
echo "web deps ready in $prefix ($(( $(date +%s) - start )) s)"
