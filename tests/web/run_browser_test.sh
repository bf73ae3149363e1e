#!/usr/bin/env bash
# The browser tests (ctest web_browser, web_phone): playwright-core from the npm registry into
# BUILD_WEB/tools on first use, Debian's Chromium, then tests/web/SCRIPT (browser_test.mjs unless
# named).
set -euo pipefail
web=${1:?usage: run_browser_test.sh BUILD_WEB_DIR [SCRIPT.mjs] [--figures]}
shift
script=browser_test.mjs
if [[ ${1:-} == *.mjs ]]; then script=$1; shift; fi
web=$(cd "$web" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
chromium=${RR_CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || { echo "web test: no Chromium at $chromium (make web installs it)" >&2; exit 1; }
if [ ! -f "$web/tools/node_modules/playwright-core/package.json" ]; then
  command -v npm >/dev/null || { echo "web test: npm is needed once, for playwright-core (apt-get install npm)" >&2; exit 1; }
  mkdir -p "$web/tools"
  [ -f "$web/tools/package.json" ] || echo '{"private": true}' >"$web/tools/package.json"
  (cd "$web/tools" && npm install --no-audit --no-fund --silent playwright-core >/dev/null)
fi
exec node "$here/$script" "$web" "$@"
