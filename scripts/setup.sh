#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail
pkgs=(build-essential cmake pkg-config libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev
      libbenchmark-dev libbullet-dev libsdl2-dev libgl-dev libegl-dev mesa-common-dev
      libgl1-mesa-dri libstb-dev fonts-dejavu-core appstream desktop-file-utils
      libcli11-dev libtomlplusplus-dev xvfb x11-utils openbox lintian devscripts clang-format)
if [ "${RR_EXTRA_PACKAGES:-}" != "" ]; then read -r -a extra <<<"$RR_EXTRA_PACKAGES"; pkgs+=("${extra[@]}"); fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
