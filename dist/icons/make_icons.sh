#!/usr/bin/env bash
# Renders the icon's PNG sizes and the window icon's raw pixels from railyard.svg
# (needs imagemagick and librsvg2-bin; the results are committed, the build does not run this).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "${size}x${size}"
  convert -background none -density 300 railyard.svg -resize "${size}x${size}" \
    -strip "PNG32:${size}x${size}/railyard.png"
done
convert -background none -density 300 railyard.svg -resize 64x64 -depth 8 rgba:window_icon_64.rgba
