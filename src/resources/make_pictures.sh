#!/bin/bash
# Draws the program's own pictures with ImageMagick: the About box logos (one per language), the
# small sign in front of its company line, the satellite lamps and the state picture of the main
# window's technological group. Run it from this folder; the results are committed.
set -euo pipefail
cd "$(dirname "$0")"

# A globe with an orbit and a satellite on a night-blue ground, the program's name beside it and
# a line below in the language of the logo.
logo() {
    local out=$1 height=$2 line=$3
    convert -size 273x"$height" gradient:'#0a2348'-'#1d5f9e' \
        -fill none -stroke '#ffd84a' -strokewidth 2 -draw "ellipse 60,68 54,17 180,360" \
        -fill '#2f7fd0' -stroke '#a9d2fa' -strokewidth 1 -draw "circle 60,68 60,33" \
        -fill none -draw "ellipse 60,68 13,35 0,360" -draw "ellipse 60,68 26,35 0,360" \
        -draw "line 25,68 95,68" -draw "ellipse 60,68 33,11 180,360" \
        -stroke '#ffd84a' -strokewidth 2 -draw "ellipse 60,68 54,17 0,180" \
        -stroke none -fill '#e8eef5' -draw "rectangle 98,52 104,58" \
        -fill '#4fc3f7' -draw "rectangle 89,53 96,57" -draw "rectangle 106,53 113,57" \
        -fill white -font DejaVu-Sans-Bold -pointsize 25 -annotate +126+62 'Zorvik' \
        -fill '#ffd84a' -font DejaVu-Sans-Bold -pointsize 19 -annotate +128+86 'Control' \
        -fill '#d6e6f7' -font DejaVu-Sans -pointsize 12 -gravity south \
        -annotate +0+12 "$line" \
        -quality 92 "$out"
}
logo logo_eng.jpg 161 'GNSS receiver control'
logo logo_rus.jpg 156 'Управление приёмником ГНСС'

# The copyright sign in front of the company line.
convert -size 13x13 xc:'#f0f0f0' -fill none -stroke '#202020' -strokewidth 1 \
    -draw "circle 6,6 6,0.5" -stroke '#202020' -draw "arc 3.5,3.5 9.5,9.5 40,320" \
    -quality 95 copyright.jpg

# Satellite lamps: no data, data, unhealthy.
lamp() {
    local out=$1 dark=$2 light=$3
    convert -size 16x16 xc:none -fill "$dark" -stroke '#303030' -strokewidth 1 \
        -draw "circle 7.5,7.5 7.5,1" -stroke none -fill "$light" -draw "circle 6,5.5 6,3.5" \
        "$out"
}
lamp LEDGRAY.png '#8c8c8c' '#d8d8d8'
lamp LEDGREEN.png '#17a324' '#a8f0ae'
lamp LEDRED.png '#d01818' '#ffb0b0'

# The state picture beside a box of the technological group: an answer reports the mode on.
convert -size 25x17 xc:none -fill '#17a324' -stroke '#303030' -strokewidth 1 \
    -draw "roundrectangle 1,2 23,14 4,4" -stroke none -fill white -font DejaVu-Sans-Bold \
    -pointsize 9 -gravity center -annotate +0+0 'ON' STATEON.png
