#!/bin/sh
# Draws the help file's pictures (docs/help/*.png) from the program's own SVG pictures.
# Needs ImageMagick's convert. Run from anywhere after changing a picture.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../docs/help"
mkdir -p "$out"
for svg in "$here"/toolbar/*.svg; do
  name=$(basename "$svg" .svg)
  convert -background none "$svg" -resize 16x16 "$out/tb-$name.png"
done
for svg in "$here"/panels/*.svg; do
  name=$(basename "$svg" .svg)
  convert -background none "$svg" -resize 16x16 "$out/panel-$name.png"
done
convert -background none "$here/tessellon95.svg" -resize 48x48 "$out/tessellon95.png"
