#!/usr/bin/env python3
"""Draw the mixing scene's pictures and synthesise its sounds.

Pictures go to content/pictures/, sounds to content/sounds/ (or the two
folders given). The fruits and their juice colours are scene3_1.py's
FRUITS, so the batter turns the colour of the juice the child made.

The mixing pictures are batter surfaces seen a little from above, drawn on
the 400 x 80 frame of Scene3's batter_layer so they sit where the batter is:
three per fruit ("mixing_<fruit>_1" to "_3", the juice swirled in more and
more), then "batter_finished", the smooth batter every fruit ends with, drawn
nearly white so that the scene's tint (the fruit's juice mixed into it) shows
true. The scene fades them by their alpha, so each is drawn in its own colours.

    python3 tools/art/scene4.py [pictures_dir sounds_dir]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import svg as mp  # noqa: E402
import scene3_1 as juice  # noqa: E402
from lib import sounds as ms  # noqa: E402
from lib.svg import INK, ol, f, svg, lin, shine  # noqa: E402

BATTER = "#f7e2b5"  # the batter Scene3 made (its vanilla layer's tint)

PICTURES, picture = mp.registry()


# ------------------------------------------------------------ mixing pictures

def swirl_path(turns, r0, r1, squash=34 / 194, cx=200, cy=40, steps=90):
    """A spiral on the batter's ellipse, from radius r0 out to r1."""
    pts = []
    for k in range(steps + 1):
        t = k / steps
        a = t * turns * 2 * math.pi
        r = r0 + (r1 - r0) * t
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a) * squash))
    d = f"M{f(pts[0][0])},{f(pts[0][1])}"
    for x, y in pts[1:]:
        d += f" L{f(x)},{f(y)}"
    return d


def surface(fill):
    return f'<ellipse cx="200" cy="40" rx="194" ry="34" fill="{fill}" {ol(4)}/>\n'


def ribbon(d, colour, width, opacity=1.0):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-opacity="{opacity}" stroke-linecap="round" stroke-linejoin="round"/>\n')


def mixing_stage(colour, stage):
    """Stage 1: pale batter with bold ribbons of juice; 2: half blended;
    3: the juice's colour all through, one soft swirl left."""
    if stage == 1:
        b = surface(BATTER)
        b += ribbon(swirl_path(2.2, 12, 170), mp.darker(colour, 0.05), 16)
        b += ribbon(swirl_path(1.4, 40, 150), mp.lighter(colour, 0.25), 7)
        for x, y, rx in ((90, 50, 22), (300, 30, 18), (240, 56, 14)):
            b += f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{rx * 0.35:.1f}" fill="{colour}"/>\n'
    elif stage == 2:
        b = surface(mp.mix(BATTER, colour, 0.4))
        b += ribbon(swirl_path(2.6, 10, 176), colour, 10)
        b += ribbon(swirl_path(2.0, 30, 160), BATTER, 6, 0.8)
    else:
        b = surface(mp.mix(BATTER, colour, 0.7))
        b += ribbon(swirl_path(1.8, 16, 150), mp.lighter(colour, 0.35), 6, 0.9)
    b += shine(120, 28, 40, 7, rot=-4, op=0.55)
    return svg(400, 80, b)


# A juice whose colour, stirred into the cream batter, would only go grey: the
# shade it gives the batter instead (blueberries turn batter violet).
BATTER_SHADE = {"blueberry": "#7452d8"}

for _name, _colour in juice.FRUITS:
    _shade = BATTER_SHADE.get(_name, _colour)
    for _stage in (1, 2, 3):
        PICTURES[f"mixing_{_name}_{_stage}"] = (lambda c=_shade, s=_stage: mixing_stage(c, s))


@picture("batter_finished")
def batter_finished():
    """Smooth, glossy batter with a little peak where the beaters lifted out."""
    defs = lin("bf", "#fffdf8", "#f3ebe0")
    b = f'<ellipse cx="200" cy="40" rx="194" ry="34" fill="url(#bf)" {ol(4)}/>\n'
    b += ribbon(swirl_path(1.6, 8, 120), "#ffffff", 7, 0.6)
    b += (f'<path d="M186,36 Q200,6 214,36 Z" fill="#f8f1e8" {ol(3)}/>\n')
    b += shine(120, 28, 46, 8, rot=-4, op=0.7)
    for x, y in ((300, 30), (80, 44)):
        b += f'<path d="M{x},{y - 8} L{x + 3},{y - 2} L{x + 9},{y} L{x + 3},{y + 2} L{x},{y + 8} L{x - 3},{y + 2} L{x - 9},{y} L{x - 3},{y - 2} Z" fill="#ffffff"/>\n'
    return svg(400, 80, b, defs)


# ------------------------------------------------------------ the stand mixer
# The head moves up and down along the column. In mixer_head the head's lower
# middle is at (415, 160) and the collar round the column at (45, 90).

@picture("mixer_stand")
def mixer_stand():
    """The column the head slides on, standing on a wide foot."""
    defs = lin("ms", "#ffd0dc", "#ff9db5", x2=1, y2=0)
    b = f'<rect x="40" y="14" width="60" height="460" rx="28" fill="url(#ms)" {ol(6)}/>\n'
    b += (f'<path d="M56,40 L56,440" fill="none" stroke="#ffffff" stroke-width="8" '
          'stroke-opacity="0.6" stroke-linecap="round"/>\n')
    b += f'<rect x="6" y="450" width="128" height="62" rx="26" fill="#ff9db5" {ol(6)}/>\n'
    b += f'<circle cx="70" cy="14" r="22" fill="#ffe6ee" {ol(5)}/>\n'
    return svg(140, 520, b, defs)


@picture("mixer_head")
def mixer_head():
    defs = lin("mh", "#ffe0e8", "#ff9db5")
    b = ""
    # the arm, from the collar to the head
    b += f'<rect x="40" y="70" width="300" height="40" rx="18" fill="#ffb8c9" {ol(6)}/>\n'
    b += f'<rect x="8" y="44" width="74" height="92" rx="30" fill="#ffd0dc" {ol(6)}/>\n'
    # the head: a round dome with a face
    b += (f'<path d="M300,160 Q290,24 415,20 Q540,24 530,160 Z" fill="url(#mh)" {ol(7)}/>\n')
    b += (f'<path d="M330,70 Q350,38 400,32" fill="none" stroke="#ffffff" stroke-width="10" '
          'stroke-opacity="0.7" stroke-linecap="round"/>\n')
    for x in (378, 452):
        b += f'<circle cx="{x}" cy="92" r="14" fill="{INK}"/>\n'
        b += f'<circle cx="{x - 5}" cy="86" r="5" fill="#ffffff"/>\n'
        b += f'<ellipse cx="{x + (-20 if x < 415 else 20)}" cy="118" rx="14" ry="7" fill="{mp.ROSE}" fill-opacity="0.5"/>\n'
    b += f'<path d="M396,118 Q415,134 434,118" fill="none" {ol(6)}/>\n'
    b += f'<rect x="350" y="148" width="130" height="18" rx="9" fill="#8aa0c8" {ol(5)}/>\n'
    return svg(540, 172, b, defs)


@picture("mixer_beater")
def mixer_beater():
    """One beater: a shaft and a balloon whisk below it."""
    b = f'<rect x="24" y="4" width="12" height="44" rx="5" fill="#9aa9bd" {ol(4)}/>\n'
    b += (f'<path d="M30,44 Q2,70 14,100 Q30,116 46,100 Q58,70 30,44 Z" fill="#e6edf5" '
          f'fill-opacity="0.6" {ol(5)}/>\n')
    b += f'<path d="M30,46 Q22,76 30,112 M30,46 Q38,76 30,112" fill="none" {ol(4)}/>\n'
    return svg(60, 118, b)


@picture("mixer_button")
def mixer_button():
    """The button that starts the mixer: a mint disc with a whisk on it."""
    defs, b = mp.round_button(70, 70, 62, "#c8f5e0", "#7fd0b4", "mxb", width=6)
    b += f'<rect x="64" y="26" width="12" height="34" rx="5" fill="#9aa9bd" {ol(4)}/>\n'
    b += (f'<path d="M70,56 Q44,78 54,104 Q70,118 86,104 Q96,78 70,56 Z" fill="#ffffff" '
          f'{ol(5)}/>\n')
    b += f'<path d="M70,58 Q62,82 70,114 M70,58 Q78,82 70,114" fill="none" {ol(4)}/>\n'
    return svg(140, 140, b, defs)


# ------------------------------------------------------------ sounds

def make_mixer_whirr():
    """The mixer's motor, looping: a bright whirr with a soft beat of the beaters."""
    seconds = 1.0
    n = int(seconds * ms.RATE)
    out = [0.0] * n
    for freq, gain in ((180.0, 0.45), (360.0, 0.3), (540.0, 0.12)):
        for i in range(n):
            out[i] += gain * math.sin(2 * math.pi * freq * i / ms.RATE)
    whoosh = juice.loop_noise(seconds, 2400.0)
    # eight beats a loop, whole cycles so the loop point is seamless
    for i in range(n):
        beat = 0.5 + 0.5 * math.sin(2 * math.pi * 8 * i / n) ** 2
        out[i] = out[i] * (0.7 + 0.3 * beat) + 0.5 * whoosh[i] * beat
    return out


SOUNDS = {
    "mixer_whirr.wav": (make_mixer_whirr, 0.5),
}


def main():
    pictures, sounds = mp.content_folders("pictures", "sounds")
    mp.write_pictures(pictures, PICTURES)
    ms.write_sounds(sounds, SOUNDS)


if __name__ == "__main__":
    main()
