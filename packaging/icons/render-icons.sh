#!/bin/sh
# Renders the launcher icon in the hicolor sizes from the scalable drawing.
# The PNGs are kept in the repository; run this after changing the SVG
# (needs rsvg-convert, Debian package librsvg2-bin).
set -eu
here=$(dirname "$0")
id=com.example.Brenholm.EnergySavings
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$here/hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$here/$id.svg" -o "$here/hicolor/${size}x${size}/apps/$id.png"
done
