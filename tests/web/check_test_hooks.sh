#!/usr/bin/env bash
# Usage: check_test_hooks.sh SHIPPED_JS TEST_JS HOOKS_SOURCE
# Every hook that HOOKS_SOURCE exports must be in the test page's program and in no way reachable
# from the shipped one (its name appears nowhere in SHIPPED_JS).
set -euo pipefail
shipped=$1 test_page=$2 source=$3
mapfile -t hooks < <(sed -n 's/^EMSCRIPTEN_KEEPALIVE [^(]* \**\([a-z_0-9]*\)(.*/\1/p' "$source")
[ ${#hooks[@]} -gt 0 ] || { echo "FAIL no hooks found in $source"; exit 1; }
failed=0
for h in "${hooks[@]}"; do
  if grep -q "_$h\b" "$test_page"; then echo "ok   $h in the test page"; else echo "FAIL $h missing from the test page"; failed=1; fi
  if grep -q "$h" "$shipped"; then echo "FAIL $h in the shipped page"; failed=1; else echo "ok   $h not in the shipped page"; fi
done
exit $failed
