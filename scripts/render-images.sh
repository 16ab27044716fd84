#!/bin/sh
# Renders the hand-drawn pictures in assets/images-src/ to the PNGs the app ships in
# assets/images/. Sizes are in device pixels, chosen so that each picture stays crisp
# at the size it is shown on a 480-dpi phone. Run it after changing an SVG and commit
# both files.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
src="$root/assets/images-src"
out="$root/assets/images"

if ! command -v rsvg-convert >/dev/null 2>&1; then
    echo "rsvg-convert is missing: run scripts/install-deps.sh (package librsvg2-bin)" >&2
    exit 1
fi

mkdir -p "$out"

# name width height
while read -r name width height; do
    case "$name" in '' | '#'*) continue ;; esac
    if [ ! -f "$src/$name.svg" ]; then
        echo "missing $src/$name.svg" >&2
        exit 1
    fi
    rsvg-convert --width "$width" --height "$height" --format png \
        --output "$out/$name.png" "$src/$name.svg"
    echo "$name.png ${width}x$height"
done <<'LIST'
# logos
ts_logo 600 163
splash_logo1 600 600
splash_logo2 600 200
# action bar buttons and their pressed forms
BtnSetting 128 128
BtnSetting_click 128 128
BtnBack 128 128
BtnBack_click 128 128
BtnClosePanel 128 128
BtnClosePanel_click 128 128
# overlay signs (96 units: 192 pixels on a 480-dpi phone); the spinner is shown larger
alert_red 192 192
alert_blue 192 192
IconLoadingBig 320 320
# menu icons
IconFolderGraph 160 160
IconGraph 160 160
IconFolder 160 160
IconFolderLink 160 160
IconFolderMessage 160 160
IconFolderWorkFlow 160 160
IconClockIn 160 160
IconFolderEnquiry 160 160
IconFolderBack 160 160
# message envelopes
IconMessageOpen 160 160
IconMessageClose 160 160
# clock-in verdicts
tick 160 160
untick 160 160
# the date selector's step buttons and their pressed forms
IconStepUp 160 160
IconStepUp_click 160 160
IconStepDown 160 160
IconStepDown_click 160 160
# list rows and the catalogue
row_separator 640 1
product_placeholder 400 400
LIST
