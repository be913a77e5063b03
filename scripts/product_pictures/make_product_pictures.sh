#!/usr/bin/env bash
# Draws the product pictures into resources/products/ (Qt 6 from scripts/setup).
# The PNG files are kept in git; run this only to change them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O1 -fPIC "$here/draw_product_pictures.cpp" -o "$work/draw" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/draw" "$root/resources/products"
echo "pictures written to resources/products"
