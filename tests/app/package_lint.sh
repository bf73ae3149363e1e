#!/usr/bin/env bash
# The Debian package as Debian's own checkers read it: no lintian error or warning at the default
# profile, and the game binary built with every hardening feature hardening-check looks for.
# Control-flow protection is not asked for: Debian 12's C start-up files carry no IBT/SHSTK
# marks, so no program linked there has them (the system's own neither).
# Usage: package_lint.sh BUILD_DIR CPACK; exits 77 (skipped) without lintian.
set -euo pipefail
build=$1 cpack=$2
command -v lintian >/dev/null || { echo "lintian is not installed: skipped"; exit 77; }
scratch=$build/package_lint
rm -rf "$scratch"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
"$cpack" -G DEB -B "$scratch" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
debs=("$scratch"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one package in $scratch: ${debs[*]}"; exit 1; }
deb=${debs[0]}
failed=0
tags=$(lintian --tag-display-limit 0 "$deb" 2>/dev/null || true)
echo "lintian: ${tags:-no tags}"
if grep -Eq '^[EW]: ' <<<"$tags"; then
  echo "lintian reports errors or warnings"
  failed=1
fi
if command -v hardening-check >/dev/null; then
  dpkg-deb -x "$deb" "$scratch/root"
  if ! hardening-check --nocfprotection "$scratch/root/usr/games/railyard"; then
    echo "hardening-check finds a feature missing"
    failed=1
  fi
else
  echo "hardening-check (devscripts) is not installed: not checked"
fi
exit $failed
