#!/usr/bin/env bash
# make web: the game for browsers in build-web/ (see docs/web.md).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${BUILD_WEB:-$root/build-web}
export RR_WEB_DEPS=${RR_WEB_DEPS:-$HOME/.cache/railyard-web-deps}
# emscripten (and with it Node.js) for the compiler, dpkg-dev for apt-get source, tcl for SQLite's
# single-file source, chromium and npm (for playwright-core) for the browser tests. A Node.js from
# elsewhere brings its own npm, which Debian's npm package would conflict with.
web_packages="emscripten dpkg-dev tcl chromium"
command -v npm >/dev/null || web_packages+=" npm"
RR_EXTRA_PACKAGES="$web_packages ${RR_EXTRA_PACKAGES:-}" bash "$root/scripts/setup.sh"
# emscripten's optimiser needs Debian's acorn.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
bash "$root/scripts/web/deps.sh"
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DRR_WEB_DEPS="$RR_WEB_DEPS/prefix" \
  -DRR_WEB_TEST_PAGE=ON >/dev/null
cmake --build "$out" -j "${JOBS:-$(nproc)}" --target railyard railyard-node railyard-test
for f in railyard.js railyard.wasm railyard.data railyard-node.js test-page/railyard.js; do
  [ -f "$out/$f" ] || { echo "web: $out/$f was not built" >&2; exit 1; }
done
echo "web: build-web/index.html is ready; \`make serve-web\` serves it"
