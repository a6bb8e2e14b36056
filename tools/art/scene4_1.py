#!/usr/bin/env python3
"""Draw the dough sheet scene's pictures and synthesise its sounds.

Pictures go to content/pictures/, sounds to content/sounds/ (or the two
folders given), drawn with shell.py's helpers and palette so the
scene matches the others. Sizes are at 100 picture units per world unit
before the scene's own scaling (docs/scene4_1.md has the layout). The dough
pictures are cream so that the scene's FruitTint colours them by the fruit.

    python3 tools/art/scene4_1.py [pictures_dir sounds_dir]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import svg as mp  # noqa: E402
from lib import sounds as ms  # noqa: E402
from lib.svg import INK, ol, f, svg, lin, rad, shine  # noqa: E402

PICTURES, picture = mp.registry()

DOUGH = "#fdf1dc"      # near white: the fruit's tint gives the colour
DOUGH_SHADE = "#efdcbc"


# ------------------------------------------------------------ the machine
# 340 x 330, drawn around the machine object's origin 1 unit below the picture's
# centre (the scene puts the body sprite 1 unit up): the hopper on top, a face on
# the front and the chute at the bottom, where the dough comes out.

@picture("dough_machine")
def dough_machine():
    defs = lin("mb", "#bff0d6", "#7fd3ad") + lin("mh", "#ffe3a3", "#ffc35c") + lin("mc", "#d9dde6", "#a9b1c2")
    b = ""
    # hopper: a wide funnel open at the top
    b += f'<path d="M40,18 L300,18 L262,96 L78,96 Z" fill="url(#mh)" {ol(6)}/>\n'
    b += f'<path d="M58,30 L282,30" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="8" stroke-linecap="round"/>\n'
    # body
    b += f'<rect x="34" y="92" width="272" height="184" rx="46" fill="url(#mb)" {ol(6)}/>\n'
    # chute
    b += f'<path d="M124,272 L216,272 L204,318 L136,318 Z" fill="url(#mc)" {ol(6)}/>\n'
    # face: big eyes and a smile
    for cx in (128, 212):
        b += f'<ellipse cx="{cx}" cy="160" rx="22" ry="26" fill="#ffffff" {ol(5)}/>\n'
        b += f'<circle cx="{cx + 4}" cy="166" r="11" fill="{INK}"/>\n'
        b += f'<circle cx="{cx + 8}" cy="160" r="4" fill="#ffffff"/>\n'
    b += f'<path d="M146,214 Q170,238 194,214" fill="none" {ol(6)}/>\n'
    for cx in (96, 244):
        b += f'<ellipse cx="{cx}" cy="206" rx="18" ry="11" fill="{mp.PINK}" fill-opacity="0.7"/>\n'
    # rivets and a shine
    for x, y in ((62, 120), (278, 120), (62, 248), (278, 248)):
        b += f'<circle cx="{x}" cy="{y}" r="6" fill="#ffffff" fill-opacity="0.8" {ol(3)}/>\n'
    b += shine(78, 150, 10, 30, rot=0, op=0.5)
    return svg(340, 330, b, defs)


@picture("machine_handle")
def machine_handle():
    """A crank drawn around its axle at the picture's centre; the arm points right."""
    defs = lin("ha", "#ffb3c4", "#f7748f")
    b = f'<path d="M120,120 L206,120" fill="none" stroke="{INK}" stroke-width="30" stroke-linecap="round"/>\n'
    b += f'<path d="M120,120 L206,120" fill="none" stroke="#d9dde6" stroke-width="18" stroke-linecap="round"/>\n'
    b += f'<circle cx="120" cy="120" r="26" fill="#d9dde6" {ol(6)}/>\n'
    b += f'<circle cx="120" cy="120" r="9" fill="{INK}"/>\n'
    b += f'<rect x="186" y="78" width="44" height="84" rx="22" fill="url(#ha)" {ol(6)}/>\n'
    b += shine(198, 100, 5, 14, rot=0, op=0.7)
    return svg(240, 240, b, defs)


# ------------------------------------------------------------ the dough

@picture("dough_ball")
def dough_ball():
    defs = rad("db", "#ffffff", DOUGH, cx=0.38, cy=0.3, r=0.8)
    b = (f'<path d="M16,104 Q8,40 70,20 Q110,8 150,26 Q200,48 186,104 Q180,122 100,122 '
         f'Q22,122 16,104 Z" fill="url(#db)" {ol(6)}/>\n')
    b += f'<path d="M40,98 Q100,112 162,98" fill="none" stroke="{DOUGH_SHADE}" stroke-width="6" stroke-linecap="round"/>\n'
    for x, y in ((70, 60), (120, 48), (146, 78), (94, 88)):
        b += f'<circle cx="{x}" cy="{y}" r="3.5" fill="{DOUGH_SHADE}"/>\n'
    b += shine(64, 44, 16, 8, rot=-20, op=0.8)
    return svg(200, 130, b, defs)


@picture("dough_sheet")
def dough_sheet():
    """A rolled-out sheet, a soft rounded slab seen from above, 440 x 220."""
    defs = lin("ds", "#ffffff", DOUGH)
    b = (f'<path d="M30,24 Q120,10 220,16 Q330,10 412,26 Q432,110 414,194 Q320,210 220,204 '
         f'Q110,212 28,196 Q10,110 30,24 Z" fill="url(#ds)" {ol(6)}/>\n')
    b += (f'<path d="M44,40 Q220,26 398,42 Q414,110 398,178 Q220,192 44,180 Q30,110 44,40 Z" '
          f'fill="none" stroke="{DOUGH_SHADE}" stroke-width="5" stroke-opacity="0.8"/>\n')
    for k in range(26):
        x = 60 + (k * 53) % 330
        y = 50 + (k * 37) % 120
        b += f'<circle cx="{x}" cy="{y}" r="3" fill="{DOUGH_SHADE}"/>\n'
    b += shine(90, 52, 40, 9, rot=-4, op=0.6)
    return svg(440, 220, b, defs)


# ------------------------------------------------------------ the pin and the board

@picture("rolling_pin")
def rolling_pin():
    """A wooden pin lying across, 520 x 100: a fat roller and two handles."""
    defs = lin("rp", "#f3c999", "#d29a66") + lin("rh", "#e2aa78", "#b97a4c")
    b = ""
    for x0 in (8, 432):
        b += f'<rect x="{x0}" y="34" width="80" height="32" rx="16" fill="url(#rh)" {ol(5)}/>\n'
    b += f'<rect x="80" y="10" width="360" height="80" rx="34" fill="url(#rp)" {ol(6)}/>\n'
    for x in (150, 260, 370):
        b += f'<path d="M{x},22 Q{x + 8},50 {x},78" fill="none" stroke="#c98b5e" stroke-width="3" stroke-opacity="0.6"/>\n'
    b += f'<rect x="108" y="22" width="300" height="12" rx="6" fill="#ffffff" fill-opacity="0.45"/>\n'
    return svg(520, 100, b, defs)


@picture("rolling_board")
def rolling_board():
    """A big wooden board, 500 x 250, with a handle hole on the right."""
    defs = lin("bd", "#f0c89a", "#dca674")
    b = f'<rect x="8" y="8" width="484" height="234" rx="40" fill="url(#bd)" {ol(6)}/>\n'
    for y in (60, 110, 170, 205):
        b += (f'<path d="M40,{y} Q180,{y - 8} 300,{y} Q380,{y + 6} 430,{y - 2}" fill="none" '
              f'stroke="#c98b5e" stroke-width="3" stroke-opacity="0.45" stroke-linecap="round"/>\n')
    b += f'<rect x="452" y="104" width="22" height="42" rx="11" fill="#b97a4c" {ol(4)}/>\n'
    b += f'<rect x="22" y="20" width="200" height="10" rx="5" fill="#ffffff" fill-opacity="0.35"/>\n'
    return svg(500, 250, b, defs)


# ------------------------------------------------------------ sounds

def make_dough_rolling():
    """A soft wooden rumble that loops while the pin rolls: low noise swelling
    twice per pass, cross-faded at the loop point like shell.py's dragging."""
    seconds = 0.8
    n = int(seconds * ms.RATE)
    extra = int(0.1 * ms.RATE)
    raw = ms.noise(seconds + 0.1)
    low = ms.lowpass(raw, 420.0)
    body = ms.loop_crossfade(low, n, extra)
    out = []
    for i in range(n):
        x = i / n
        env = 0.35 + 0.65 * math.sin(2 * math.pi * x) ** 2
        hum = 0.15 * math.sin(2 * math.pi * 95 * i / ms.RATE)
        out.append(body[i] * env + hum * env)
    return out


SOUNDS = {
    "dough_rolling.wav": (make_dough_rolling, 0.6),
}


def main():
    pictures, sounds = mp.content_folders("pictures", "sounds")
    mp.write_pictures(pictures, PICTURES)
    ms.write_sounds(sounds, SOUNDS)


if __name__ == "__main__":
    main()
