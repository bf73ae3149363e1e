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

# Unpacks the source packages not yet in $deps/src, fetched in one go. Arguments: pairs of
# SOURCE_PACKAGE VERSION_PREFIX.
fetch_sources() {
  local want=()
  while [ $# -gt 0 ]; do
    find "$deps/src" -maxdepth 1 -type d -name "*-$2*" | grep -q . || want+=("$1")
    shift 2
  done
  [ ${#want[@]} -eq 0 ] && return
  private_apt
  rm -rf "$deps/src/.fetch" && mkdir -p "$deps/src/.fetch"
  (cd "$deps/src/.fetch" && apt-get "${apt_opts[@]}" source --download-only -qq "${want[@]}" >&2 &&
   for dsc in *.dsc; do dpkg-source -x "$dsc" >/dev/null 2>&1 || { echo "web deps: cannot unpack $dsc" >&2; exit 1; }; done && rm -f ./*.dsc ./*.tar.* && mv ./* ..)
  rm -rf "$deps/src/.fetch"
}

# src_of VERSION_PREFIX -> the unpacked directory
src_of() {
  local dir
  dir=$(find "$deps/src" -maxdepth 1 -type d -name "*-$1*" | head -n1)
  [ -n "$dir" ] || { echo "web deps: no source of version $1 in $deps/src" >&2; exit 1; }
  echo "$dir"
}

# Every file is compiled as emscripten's own SDL2 port does: with SDL's stock configuration for
# the platform (include/SDL_config_emscripten.h), no configure step. Only the emscripten back ends
# of the subsystems the game uses (video, events, audio, joystick and the timer) and the cores
# that SDL's start-up refers to are built.
build_sdl2() {
  [ -f "$prefix/lib/libSDL2.a" ] && return
  local src out; src=$(src_of 2.26); out=$deps/build/sdl2
  rm -rf "$out" && mkdir -p "$out"
  (cd "$src/src" && ls *.c {atomic,audio,cpuinfo,dynapi,events,file,haptic,joystick,locale,misc}/*.c \
      {power,render,sensor,stdlib,thread,timer,video}/*.c hidapi/SDL_hidapi.c \
      {audio,joystick,video,power,locale,filesystem}/emscripten/*.c \
      {audio,haptic,sensor,misc,main}/dummy/*.c audio/disk/*.c render/opengles2/*.c render/software/*.c \
      thread/generic/*.c timer/unix/*.c loadso/dlopen/*.c video/yuv2rgb/*.c) >"$out/sources"
  # shellcheck disable=SC2016
  xargs -P "$jobs" -I{} sh -c 'emcc -O2 -DNDEBUG -w -I"$1/include" -c "$1/src/$2" -o "$3/$(echo "$2" | tr / _).o"' \
    sh "$src" {} "$out" <"$out/sources"
  emar rcs "$out/libSDL2.a" "$out"/*.o
  mkdir -p "$prefix/include/SDL2"
  cp "$src"/include/*.h "$prefix/include/SDL2/"
  mv "$out/libSDL2.a" "$prefix/lib/"
}

# LinearMath, BulletCollision and BulletDynamics, each from Bullet's own one-file form.
build_bullet() {
  [ -f "$prefix/lib/libBulletDynamics.a" ] && return
  local src out; src=$(src_of 3.24); out=$deps/build/bullet
  mkdir -p "$out"
  printf '%s\n' LinearMath BulletCollision BulletDynamics |
    xargs -P "$jobs" -I{} em++ -O2 -DNDEBUG -w -I"$src/src" -c "$src/src/bt{}All.cpp" -o "$out/{}.o"
  mkdir -p "$prefix/include/bullet"
  (cd "$src/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  for lib in LinearMath BulletCollision BulletDynamics; do
    emar rcs "$prefix/lib/lib$lib.a" "$out/$lib.o"
  done
}

build_sqlite() {
  [ -f "$prefix/lib/libsqlite3.a" ] && return
  local src; src=$(src_of 3.40)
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
fetch_sources libsdl2 2.26 bullet 3.24 sqlite3 3.40
fetched=$(date +%s)
# The three builds side by side: each is mostly one long compile or a queue of short ones.
pids=()
for lib in sdl2 bullet sqlite; do
  build_$lib >"$deps/build-$lib.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in 0 1 2; do
  wait "${pids[$i]}" || { failed=1; cat "$deps/build-$(echo sdl2 bullet sqlite | cut -d' ' -f$((i + 1))).log" >&2; }
done
[ $failed -eq 0 ] || { echo "web deps: a library failed to build" >&2; exit 1; }
echo "web deps ready in $prefix (fetched in $(( fetched - start )) s, built in $(( $(date +%s) - fetched )) s)"
