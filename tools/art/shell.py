#!/usr/bin/env python3
"""The menu, the selection screen, the loading screen and what every scene
shares: pictures (characters, buttons, pop-ups, promotion panels, the hint hand,
celebrations, the fruits) and sounds (clicks, sparkles, cheers, the menu's music).

    python3 tools/art/shell.py [pictures_dir [sounds_dir]]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import fruits  # noqa: E402
from lib.svg import (BUTTER, CHOC, CREAM, GREEN, INK, LAVENDER, MINT, ORANGE, PEACH, PINK, RED,
    ROSE, SKY, YELLOW, content_folders, double_stroke, f, keep_clear, leaf, lin, ol, polar, rad, registry,
    play_triangle, round_button, shine, star_points, svg, write_pictures)  # noqa: E402
from lib.sounds import (PEAK, RATE, TAU, adsr, bell, exp_env, fade, loop_crossfade, lowpass,
    mix_into, multiply, noise, note_freq, rng, silence, sweep, tone, tri, write_sounds)  # noqa: E402

PICTURES, picture = registry()


# ------------------------------------------------------------ menu scene

@picture("menu_background")
def menu_background():
    w, h = 1500, 1000
    defs = (lin("wall", "#ffeed8", "#ffe0c2") + lin("sky", "#9fd8f7", "#e4f6ff")
            + lin("wood", "#e2aa78", "#c98b5e"))
    b = f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#wall)"/>\n'
    for x in range(50, w, 120):
        b += f'<rect x="{x}" y="0" width="50" height="760" fill="#ffffff" fill-opacity="0.35"/>\n'
    # bunting
    b += f'<path d="M-10,40 Q375,130 750,40 Q1125,130 1510,40" fill="none" {ol(4)}/>\n'
    cols = [PINK, BUTTER, MINT, SKY, LAVENDER, ORANGE]
    for k in range(14):
        t = (k + 0.5) / 7.0
        half, tt = (0, t) if t < 1 else (1, t - 1)
        x0 = half * 750 - 10 + tt * 760
        y0 = 40 + 90 * 2 * tt * (1 - tt) * 1.0
        b += (f'<polygon points="{f(x0 - 30)},{f(y0 - 4)} {f(x0 + 30)},{f(y0 + 4)} {f(x0)},{f(y0 + 62)}" '
              f'fill="{cols[k % len(cols)]}" {ol(4)}/>\n')
    # window with curtains (left)
    b += f'<rect x="120" y="180" width="360" height="330" rx="30" fill="#fff8ee" {ol(6)}/>\n'
    b += f'<rect x="145" y="205" width="310" height="280" rx="16" fill="url(#sky)" {ol(4)}/>\n'
    b += f'<circle cx="385" cy="270" r="38" fill="{BUTTER}" {ol(4)}/>\n'
    b += (f'<path d="M190,330 Q190,300 220,302 Q232,278 260,290 Q290,285 292,312 Q316,316 310,338 '
          f'L196,338 Q186,338 190,330 Z" fill="#ffffff" {ol(4)} transform="translate(-26 0)"/>\n')
    b += f'<path d="M145,420 Q230,370 300,410 Q380,370 455,420 L455,485 L145,485 Z" fill="{MINT}" {ol(4)}/>\n'
    b += f'<path d="M300,205 L300,485 M145,345 L455,345" fill="none" stroke="#fff8ee" stroke-width="14"/>\n'
    b += f'<path d="M300,205 L300,485 M145,345 L455,345" fill="none" {ol(4)}/>\n'
    b += f'<rect x="145" y="205" width="310" height="280" rx="16" fill="none" {ol(4)}/>\n'
    b += f'<rect x="95" y="150" width="410" height="30" rx="15" fill="{CHOC}" {ol(5)}/>\n'
    b += (f'<path d="M105,170 L190,170 Q200,260 160,330 Q190,420 178,520 L105,520 Z" '
          f'fill="{PINK}" {ol(5)}/>\n')
    b += (f'<path d="M495,170 L410,170 Q400,260 440,330 Q410,420 422,520 L495,520 Z" '
          f'fill="{PINK}" {ol(5)}/>\n')
    b += f'<rect x="100" y="510" width="400" height="26" rx="13" fill="#fff8ee" {ol(5)}/>\n'
    b += keep_clear("window", 91, 146, 509, 540)
    # shelf with jars (right)
    b += f'<rect x="1040" y="400" width="380" height="26" rx="10" fill="{CHOC}" {ol(5)}/>\n'
    b += f'<path d="M1090,426 L1090,470 L1130,426 M1370,426 L1370,470 L1330,426" fill="{CHOC}" {ol(5)}/>\n'
    jars = [(1080, 90, 120, PINK), (1190, 80, 95, BUTTER), (1290, 100, 130, MINT)]
    for x, jw, jh, c in jars:
        top = 400 - jh
        b += f'<rect x="{x}" y="{top}" width="{jw}" height="{jh}" rx="22" fill="#fffaf2" {ol(5)}/>\n'
        b += f'<rect x="{x + 10}" y="{top + 35}" width="{jw - 20}" height="{jh - 45}" rx="14" fill="{c}"/>\n'
        b += f'<rect x="{x - 6}" y="{top - 22}" width="{jw + 12}" height="28" rx="10" fill="{ROSE}" {ol(5)}/>\n'
        b += shine(x + 22, top + 40, 6, 16, rot=0, op=0.7)
    b += keep_clear("shelf with jars", 1036, 244, 1424, 474)
    # clock (right, high)
    b += f'<circle cx="1230" cy="212" r="52" fill="#fffaf2" {ol(6)}/>\n'
    b += f'<circle cx="1230" cy="212" r="40" fill="none" stroke="{PEACH}" stroke-width="8"/>\n'
    b += f'<path d="M1230,212 L1230,182 M1230,212 L1251,224" fill="none" {ol(7)}/>\n'
    b += f'<circle cx="1230" cy="212" r="6" fill="{INK}"/>\n'
    b += keep_clear("clock", 1174, 156, 1286, 268)
    # table top and gingham cloth
    b += f'<rect x="-10" y="700" width="1520" height="60" rx="20" fill="url(#wood)" {ol(6)}/>\n'
    b += f'<path d="M-10,752 L1510,752 L1510,1010 L-10,1010 Z" fill="#fff3f5" {ol(6)}/>\n'
    for x in range(0, w, 100):
        b += f'<rect x="{x}" y="752" width="50" height="258" fill="{PINK}" fill-opacity="0.45"/>\n'
    for y in (800, 900):
        b += f'<rect x="-10" y="{y}" width="1520" height="50" fill="{PINK}" fill-opacity="0.45"/>\n'
    scallop = "M-10,752 " + " ".join(
        f"Q{x + 37.5},{812} {x + 75},752" for x in range(-10, 1510, 75))
    b += f'<path d="{scallop} Z" fill="#ffffff" {ol(5)}/>\n'
    return svg(w, h, b, defs)


@picture("game_title")
def game_title():
    w, h = 800, 440
    defs = (lin("head", "#a36d48", "#7a4b30") + lin("sponge", "#ffe3a3", "#f5c46e")
            + lin("blanket", "#ffb6c8", "#ff8fab"))
    b = ""
    # sparkles around the bed
    for cx, cy, r in ((120, 60, 24), (690, 70, 20), (740, 200, 14), (70, 200, 14)):
        b += f'<polygon points="{star_points(cx, cy, r, r * 0.45, 4, -90)}" fill="{BUTTER}" {ol(4)}/>\n'
    # legs (candy balls)
    for x in (205, 595):
        b += f'<circle cx="{x}" cy="258" r="20" fill="{SKY}" {ol(5)}/>\n'
    # headboard: chocolate with pink icing drips and a cherry
    b += f'<path d="M170,250 L170,90 Q170,40 225,40 Q280,40 280,90 L280,250 Z" fill="url(#head)" {ol(6)}/>\n'
    b += (f'<path d="M172,92 Q172,48 225,48 Q278,48 278,92 L278,112 Q270,126 262,112 '
          f'Q252,96 244,118 Q236,136 226,112 Q216,96 208,120 Q200,134 192,110 Q184,98 172,112 Z" '
          f'fill="{PINK}" {ol(4)}/>\n')
    b += f'<path d="M224,44 Q232,20 248,14" fill="none" {ol(5)}/>\n'
    b += f'<circle cx="224" cy="42" r="17" fill="{RED}" {ol(5)}/>\n'
    b += shine(218, 36, 5, 7, op=0.8)
    # footboard
    b += f'<path d="M580,250 L580,140 Q580,105 615,105 Q650,105 650,140 L650,250 Z" fill="url(#head)" {ol(6)}/>\n'
    b += (f'<path d="M582,142 Q582,112 615,112 Q648,112 648,142 L648,152 Q640,164 632,150 '
          f'Q624,140 616,156 Q606,168 600,150 Q592,140 582,154 Z" fill="{PINK}" {ol(4)}/>\n')
    # mattress: sponge with a jam stripe
    b += f'<rect x="240" y="170" width="370" height="78" rx="22" fill="url(#sponge)" {ol(6)}/>\n'
    b += f'<path d="M245,212 L605,212" fill="none" stroke="{ROSE}" stroke-width="10" stroke-linecap="round"/>\n'
    # pillow: a cream puff
    b += (f'<path d="M262,170 Q250,130 290,128 Q330,120 350,140 Q372,160 350,175 Q310,186 270,180 Z" '
          f'fill="#fffaf4" {ol(5)}/>\n')
    # blanket: pink icing with polka dots and a wavy hem
    b += (f'<path d="M345,150 Q470,128 600,146 Q625,150 622,175 L622,206 Q608,222 594,206 '
          f'Q580,192 566,208 Q552,224 538,208 Q524,192 510,208 Q496,224 482,208 Q468,192 454,208 '
          f'Q440,224 426,208 Q412,192 398,208 Q384,222 370,208 Q352,190 345,175 Z" '
          f'fill="url(#blanket)" {ol(6)}/>\n')
    for x, y in ((390, 168), (445, 158), (500, 172), (555, 160), (590, 186), (420, 192), (530, 194)):
        b += f'<circle cx="{x}" cy="{y}" r="8" fill="#ffffff" fill-opacity="0.9"/>\n'
    b += f'<path d="M360,152 Q470,134 596,150" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>\n'
    # sprinkles on the blanket
    spr = [(470, 185, 20, BUTTER), (410, 176, -30, MINT), (575, 176, 40, SKY), (520, 152, -10, LAVENDER)]
    for x, y, a, c in spr:
        b += (f'<rect x="{x - 9}" y="{y - 3.5}" width="18" height="7" rx="3.5" fill="{c}" '
              f'stroke="{INK}" stroke-width="2.5" transform="rotate({a} {x} {y})"/>\n')
    # the word, in bubble letters made of strokes
    y0, y1 = 300, 400
    letters = []
    x = 105
    letters.append((f"M{x + 86},{y0 + 18} A52 52 0 1 0 {x + 86},{y1 - 18}", PINK))
    x += 130
    letters.append((f"M{x},{y1} L{x},{y0} L{x + 45},{y0} Q{x + 85},{y0} {x + 85},{y0 + 29} "
                    f"Q{x + 85},{y0 + 57} {x + 45},{y0 + 57} L{x},{y0 + 57} M{x + 45},{y0 + 57} L{x + 86},{y1}", BUTTER))
    x += 130
    letters.append((f"M{x},{y0} L{x},{y0 + 58} Q{x},{y1} {x + 42},{y1} Q{x + 84},{y1} {x + 84},{y0 + 58} L{x + 84},{y0}", MINT))
    x += 128
    letters.append((f"M{x},{y1} L{x},{y0} L{x + 47},{y0 + 60} L{x + 94},{y0} L{x + 94},{y1}", SKY))
    x += 138
    letters.append((f"M{x},{y0 + 50} L{x + 44},{y0 + 50} Q{x + 88},{y0 + 50} {x + 88},{y1 - 25} "
                    f"Q{x + 88},{y1} {x + 44},{y1} L{x},{y1} L{x},{y0} L{x + 38},{y0} "
                    f"Q{x + 78},{y0} {x + 78},{y0 + 25} Q{x + 78},{y0 + 50} {x + 38},{y0 + 50}", LAVENDER))
    for d, c in letters:
        b += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="44" stroke-linecap="round" stroke-linejoin="round"/>\n'
    for d, c in letters:
        b += f'<path d="{d}" fill="none" stroke="{c}" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>\n'
    return svg(w, h, b, defs)


# characters: all 300x380, head centre (150,180), eyes at (112,170) and (188,170),
# feet on y ~372 so they stand on one line
EYES = ((112, 170), (188, 170))


def eyes_open():
    b = ""
    for x, y in EYES:
        b += f'<ellipse cx="{x}" cy="{y}" rx="12" ry="15" fill="{INK}"/>\n'
        b += f'<circle cx="{x - 4}" cy="{y - 6}" r="4.5" fill="#ffffff"/>\n'
    return b


def eyes_closed(face):
    b = ""
    for x, y in EYES:
        b += f'<ellipse cx="{x}" cy="{y}" rx="17" ry="20" fill="{face}"/>\n'
        b += f'<path d="M{x - 13},{y - 1} Q{x},{y + 10} {x + 13},{y - 1}" fill="none" {ol(5)}/>\n'
    return svg(300, 380, b)


def cheeks():
    return (f'<ellipse cx="80" cy="206" rx="18" ry="11" fill="{ROSE}" fill-opacity="0.45"/>\n'
            f'<ellipse cx="220" cy="206" rx="18" ry="11" fill="{ROSE}" fill-opacity="0.45"/>\n')


def body_base(fur, apron, trim):
    """Round body, arms, feet and an apron with a pocket."""
    b = ""
    for x in (108, 192):
        b += f'<ellipse cx="{x}" cy="358" rx="34" ry="18" fill="{fur}" {ol()}/>\n'
    b += f'<ellipse cx="150" cy="298" rx="80" ry="64" fill="{fur}" {ol()}/>\n'
    b += (f'<path d="M102,262 Q150,250 198,262 L204,330 Q150,356 96,330 Z" fill="{apron}" {ol(4)}/>\n'
          f'<rect x="128" y="296" width="44" height="28" rx="10" fill="{trim}" {ol(4)}/>\n')
    b += f'<ellipse cx="66" cy="290" rx="20" ry="30" fill="{fur}" {ol()} transform="rotate(25 66 290)"/>\n'
    b += f'<ellipse cx="234" cy="290" rx="20" ry="30" fill="{fur}" {ol()} transform="rotate(-25 234 290)"/>\n'
    return b


BEAR_FUR = "#c98b5e"


@picture("chef_bear")
def chef_bear():
    b = body_base(BEAR_FUR, "#ffffff", PINK)
    b += f'<path d="M132,256 L150,268 L168,256 L168,276 L150,266 L132,276 Z" fill="{ROSE}" {ol(4)}/>\n'
    for x in (72, 228):
        b += f'<circle cx="{x}" cy="104" r="32" fill="{BEAR_FUR}" {ol()}/>\n'
        b += f'<circle cx="{x}" cy="104" r="16" fill="#f2c3a0"/>\n'
    b += f'<ellipse cx="150" cy="180" rx="100" ry="88" fill="{BEAR_FUR}" {ol()}/>\n'
    b += f'<ellipse cx="150" cy="216" rx="46" ry="34" fill="#f2d1b0" {ol(4)}/>\n'
    b += f'<ellipse cx="150" cy="200" rx="16" ry="11" fill="{INK}"/>\n'
    b += f'<path d="M150,210 L150,220 M132,222 Q150,238 168,222" fill="none" {ol(4)}/>\n'
    b += cheeks() + eyes_open()
    # chef hat
    b += (f'<path d="M100,102 Q70,90 78,60 Q88,30 118,40 Q126,8 160,12 Q192,14 194,42 '
          f'Q226,34 226,66 Q228,94 200,102 Z" fill="#ffffff" {ol()}/>\n')
    b += f'<rect x="98" y="86" width="104" height="30" rx="10" fill="#fffaf2" {ol()}/>\n'
    b += f'<path d="M128,46 Q134,70 130,86 M170,40 Q176,64 170,86" fill="none" stroke="#e8ddd2" stroke-width="4" stroke-linecap="round"/>\n'
    return svg(300, 380, b)


@picture("chef_bear_eyes_closed")
def chef_bear_eyes_closed():
    return eyes_closed(BEAR_FUR)


BUNNY_FUR = "#fdf6f0"


@picture("bunny")
def bunny():
    b = ""
    for cx, rot in ((112, -10), (188, 10)):
        b += f'<ellipse cx="{cx}" cy="72" rx="27" ry="72" fill="{BUNNY_FUR}" {ol()} transform="rotate({rot} {cx} 130)"/>\n'
        b += f'<ellipse cx="{cx}" cy="78" rx="13" ry="52" fill="{PINK}" transform="rotate({rot} {cx} 130)"/>\n'
    b += body_base(BUNNY_FUR, LAVENDER, BUTTER)
    b += f'<path d="M126,258 Q150,276 174,258" fill="none" {ol(4)}/>\n'
    b += f'<ellipse cx="150" cy="180" rx="98" ry="86" fill="{BUNNY_FUR}" {ol()}/>\n'
    b += f'<path d="M138,198 L162,198 L150,211 Z" fill="{ROSE}" {ol(4)}/>\n'
    b += f'<path d="M150,211 L150,218 M130,216 Q140,230 150,218 Q160,230 170,216" fill="none" {ol(4)}/>\n'
    b += f'<path d="M141,222 L141,236 Q150,240 159,236 L159,222" fill="#ffffff" {ol(3)}/>\n'
    b += f'<path d="M150,223 L150,236" fill="none" {ol(2.5)}/>\n'
    b += cheeks() + eyes_open()
    # a little flower by the ear
    b += f'<polygon points="{star_points(216, 110, 20, 11, 5)}" fill="{BUTTER}" {ol(4)}/>\n'
    b += f'<circle cx="216" cy="111" r="7" fill="{ORANGE}" {ol(3)}/>\n'
    return svg(300, 380, b)


@picture("bunny_eyes_closed")
def bunny_eyes_closed():
    return eyes_closed(BUNNY_FUR)


KITTY_FUR = "#ffb36b"


@picture("kitty")
def kitty():
    b = body_base(KITTY_FUR, MINT, PINK)
    b += f'<path d="M70,140 L62,50 Q64,40 74,44 L138,96 Z" fill="{KITTY_FUR}" {ol()}/>\n'
    b += f'<path d="M230,140 L238,50 Q236,40 226,44 L162,96 Z" fill="{KITTY_FUR}" {ol()}/>\n'
    b += f'<path d="M80,118 L76,66 L116,98 Z" fill="{PINK}" stroke="{PINK}" stroke-width="4" stroke-linejoin="round"/>\n'
    b += f'<path d="M220,118 L224,66 L184,98 Z" fill="{PINK}" stroke="{PINK}" stroke-width="4" stroke-linejoin="round"/>\n'
    b += f'<ellipse cx="150" cy="180" rx="102" ry="86" fill="{KITTY_FUR}" {ol()}/>\n'
    b += f'<path d="M150,98 L150,122 M130,102 L134,120 M170,102 L166,120" fill="none" stroke="#e68a3e" stroke-width="7" stroke-linecap="round"/>\n'
    b += f'<ellipse cx="150" cy="214" rx="40" ry="28" fill="#fff0dc" {ol(4)}/>\n'
    b += f'<path d="M140,200 L160,200 L150,210 Z" fill="{ROSE}" {ol(4)}/>\n'
    b += f'<path d="M150,210 L150,216 M134,214 Q142,226 150,216 Q158,226 166,214" fill="none" {ol(4)}/>\n'
    b += (f'<path d="M108,206 L66,198 M108,216 L64,222 M192,206 L234,198 M192,216 L236,222" '
          f'fill="none" {ol(3.5)}/>\n')
    b += cheeks() + eyes_open()
    # bow at the neck
    b += (f'<path d="M150,266 L116,248 Q106,266 116,284 Z M150,266 L184,248 Q194,266 184,284 Z" '
          f'fill="{PINK}" {ol(4)}/>\n<circle cx="150" cy="266" r="11" fill="{ROSE}" {ol(4)}/>\n')
    return svg(300, 380, b)


@picture("kitty_eyes_closed")
def kitty_eyes_closed():
    return eyes_closed(KITTY_FUR)


@picture("wheel")
def wheel():
    c, R, r = 200, 190, 156
    cols = [PINK, BUTTER, MINT, SKY, LAVENDER, ORANGE, "#ff8fa3", "#a8e6cf"]
    b = f'<circle cx="{c}" cy="{c}" r="{R}" fill="#fff4e6" {ol(6)}/>\n'
    n = len(cols)
    for k in range(n):
        a0 = k * 360.0 / n - 90
        a1 = a0 + 360.0 / n
        p0 = polar(c, c, r, a0)
        p1 = polar(c, c, r, a1)
        q0 = polar(c, c, r * 0.55, a0 - 28)
        q1 = polar(c, c, r * 0.55, a1 - 28)
        d = (f"M{c},{c} Q{f(q0[0])},{f(q0[1])} {f(p0[0])},{f(p0[1])} "
             f"A{r},{r} 0 0 1 {f(p1[0])},{f(p1[1])} Q{f(q1[0])},{f(q1[1])} {c},{c} Z")
        b += f'<path d="{d}" fill="{cols[k]}" {ol(4)}/>\n'
    b += f'<circle cx="{c}" cy="{c}" r="{r}" fill="none" {ol(5)}/>\n'
    for k in range(12):
        x, y = polar(c, c, 173, k * 30 - 75)
        b += f'<circle cx="{f(x)}" cy="{f(y)}" r="9" fill="{BUTTER if k % 2 else ROSE}" {ol(3)}/>\n'
    b += (f'<path d="M{c - 120},{c - 70} A140,140 0 0 1 {c + 40},{c - 136}" fill="none" '
          'stroke="#ffffff" stroke-opacity="0.55" stroke-width="14" stroke-linecap="round"/>\n')
    b += f'<circle cx="{c}" cy="{c}" r="32" fill="#ffffff" {ol(5)}/>\n'
    b += f'<circle cx="{c}" cy="{c}" r="14" fill="{ROSE}" {ol(4)}/>\n'
    return svg(400, 400, b)


@picture("machine")
def machine():
    defs = lin("mbody", "#b8f0da", "#7fd0b4") + lin("hop", "#ffc4d0", "#ff94ac")
    b = ""
    for x in (135, 365):
        b += f'<circle cx="{x}" cy="455" r="32" fill="#8aa0c8" {ol()}/>\n'
        b += f'<circle cx="{x}" cy="455" r="12" fill="#dfe6f5" {ol(4)}/>\n'
    # antenna
    b += f'<path d="M110,160 Q96,120 80,92" fill="none" {ol(6)}/>\n'
    b += f'<circle cx="78" cy="86" r="16" fill="{BUTTER}" {ol()}/>\n'
    # hopper with sprinkles peeking out
    b += f'<path d="M140,60 L360,60 L300,160 L200,160 Z" fill="url(#hop)" {ol(6)}/>\n'
    b += f'<ellipse cx="250" cy="60" rx="112" ry="22" fill="#ffe3ea" {ol()}/>\n'
    b += f'<ellipse cx="250" cy="60" rx="86" ry="12" fill="#f7d18c"/>\n'
    for x, y, a, cl in ((205, 56, 20, SKY), (240, 62, -30, MINT), (275, 55, 40, ROSE), (300, 62, 0, LAVENDER)):
        b += (f'<rect x="{x - 9}" y="{y - 3.5}" width="18" height="7" rx="3.5" fill="{cl}" '
              f'stroke="{INK}" stroke-width="2.5" transform="rotate({a} {x} {y})"/>\n')
    # body
    b += f'<rect x="60" y="150" width="380" height="290" rx="44" fill="url(#mbody)" {ol(6)}/>\n'
    b += f'<path d="M90,178 Q92,166 110,166 L300,166" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="10" stroke-linecap="round"/>\n'
    # face screen
    b += f'<rect x="108" y="190" width="284" height="130" rx="34" fill="{CREAM}" {ol(5)}/>\n'
    for x in (190, 310):
        b += f'<circle cx="{x}" cy="245" r="22" fill="{INK}"/>\n<circle cx="{x - 7}" cy="237" r="7" fill="#ffffff"/>\n'
    b += f'<path d="M215,280 Q250,306 285,280" fill="none" {ol(6)}/>\n'
    b += f'<ellipse cx="148" cy="280" rx="18" ry="10" fill="{ROSE}" fill-opacity="0.5"/>\n'
    b += f'<ellipse cx="352" cy="280" rx="18" ry="10" fill="{ROSE}" fill-opacity="0.5"/>\n'
    # buttons and a dial
    for x, cl in ((130, RED), (180, BUTTER), (230, SKY)):
        b += f'<circle cx="{x}" cy="368" r="17" fill="{cl}" {ol(4)}/>\n'
        b += f'<circle cx="{x - 5}" cy="362" r="5" fill="#ffffff" fill-opacity="0.7"/>\n'
    b += f'<circle cx="355" cy="372" r="36" fill="#ffffff" {ol(5)}/>\n'
    for a in (-150, -90, -30):
        p, q = polar(355, 372, 26, a), polar(355, 372, 32, a)
        b += f'<path d="M{f(p[0])},{f(p[1])} L{f(q[0])},{f(q[1])}" fill="none" {ol(3)}/>\n'
    b += f'<path d="M355,372 L375,350" fill="none" stroke="{ROSE}" stroke-width="6" stroke-linecap="round"/>\n'
    b += f'<circle cx="355" cy="372" r="6" fill="{INK}"/>\n'
    # output slot
    b += f'<rect x="112" y="400" width="276" height="22" rx="11" fill="#5a7d72" {ol(4)}/>\n'
    return svg(500, 500, b, defs)


@picture("play_button")
def play_button():
    defs, b = round_button(130, 130, 118, "#9be87f", "#43b047", "pb", width=6)
    return svg(260, 260, b + play_triangle("#ffffff"), defs)


@picture("play_button_locked")
def play_button_locked():
    defs, b = round_button(130, 130, 118, "#ddd8d3", "#aaa39d", "pbl", width=6)
    return svg(260, 260, b + play_triangle("#f1eeeb"), defs)


@picture("button_round")
def button_round():
    defs, b = round_button(70, 70, 63, "#ffffff", "#e6e2de", "br")
    return svg(140, 140, b, defs)


@picture("rate_button")
def rate_button():
    defs, b = round_button(70, 70, 63, "#ffb8c8", "#ff8aa6", "rb")
    b += f'<polygon points="{star_points(70, 73, 44, 20, 5)}" fill="{BUTTER}" {ol(5)}/>\n'
    b += shine(60, 62, 5, 9, op=0.8)
    return svg(140, 140, b, defs)


@picture("gallery_button")
def gallery_button():
    """The main menu's way to the cakes made so far: a framed little cake."""
    defs, b = round_button(70, 70, 63, "#ffe3a3", "#ffc35c", "gb")
    b += f'<rect x="30" y="34" width="80" height="68" rx="10" fill="{CREAM}" {ol(5)}/>\n'
    b += f'<rect x="44" y="62" width="52" height="26" rx="6" fill="{PINK}" {ol(4)}/>\n'
    b += f'<path d="M44,68 Q57,58 70,68 Q83,58 96,68" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>\n'
    b += f'<circle cx="70" cy="53" r="7" fill="#e8394f" {ol(3)}/>\n'
    b += shine(46, 44, 5, 8, op=0.8)
    return svg(140, 140, b, defs)


@picture("more_games_button")
def more_games_button():
    defs, b = round_button(70, 70, 63, "#b0dcf7", "#6fb4e6", "mg")
    for (x, y), c in zip(((40, 40), (74, 40), (40, 74), (74, 74)), (PINK, BUTTER, MINT, LAVENDER)):
        b += f'<rect x="{x}" y="{y}" width="27" height="27" rx="8" fill="{c}" {ol(4)}/>\n'
    return svg(140, 140, b, defs)


@picture("privacy_button")
def privacy_button():
    defs, b = round_button(50, 50, 44, "#dccbf7", "#ab90e0", "pv", width=4)
    b += (f'<path d="M50,20 Q62,28 75,28 Q76,62 50,80 Q24,62 25,28 Q38,28 50,20 Z" '
          f'fill="{CREAM}" {ol(4)}/>\n')
    b += f'<path d="M39,50 L47,58 L62,41" fill="none" stroke="{GREEN}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"/>\n'
    return svg(100, 100, b, defs)


# ------------------------------------------------------------ selection screen

@picture("fruit_card")
def fruit_card():
    defs = lin("card", "#ffffff", "#f1ece7")
    b = f'<rect x="5" y="5" width="170" height="190" rx="30" fill="url(#card)" {ol()}/>\n'
    b += f'<rect x="19" y="19" width="142" height="162" rx="20" fill="#ffffff" stroke="#e4ddd6" stroke-width="4"/>\n'
    b += f'<ellipse cx="90" cy="160" rx="52" ry="10" fill="#e8e1da"/>\n'
    return svg(180, 200, b, defs)


@picture("fruit_locked_overlay")
def fruit_locked_overlay():
    defs, b = round_button(50, 50, 44, "#a994d6", "#7a62b8", "lk", width=4)
    b += f'<path d="M36,48 L36,36 Q36,22 50,22 Q64,22 64,36 L64,48" fill="none" {ol(12)}/>\n'
    b += f'<path d="M36,48 L36,36 Q36,22 50,22 Q64,22 64,36 L64,48" fill="none" stroke="#e6e2ef" stroke-width="5" stroke-linecap="round"/>\n'
    b += f'<rect x="27" y="44" width="46" height="36" rx="9" fill="{YELLOW}" {ol(4)}/>\n'
    b += f'<circle cx="50" cy="58" r="5" fill="{INK}"/>\n<path d="M50,60 L50,69" fill="none" {ol(5)}/>\n'
    return svg(100, 100, b, defs)


@picture("video_badge")
def video_badge():
    b = f'<path d="M38,26 L26,8 M62,26 L74,8" fill="none" {ol(5)}/>\n'
    b += f'<circle cx="26" cy="8" r="5" fill="{BUTTER}" {ol(3)}/>\n<circle cx="74" cy="8" r="5" fill="{BUTTER}" {ol(3)}/>\n'
    b += f'<path d="M28,80 L22,94 M72,80 L78,94" fill="none" {ol(6)}/>\n'
    b += f'<rect x="6" y="24" width="88" height="62" rx="16" fill="{ROSE}" {ol()}/>\n'
    b += f'<rect x="16" y="33" width="68" height="44" rx="10" fill="#d6f0ff" {ol(4)}/>\n'
    b += f'<polygon points="42,42 42,68 64,55" fill="#ffffff" {ol(4)}/>\n'
    return svg(100, 100, b)


# ------------------------------------------------------------ exit pop-up

@picture("popup_panel")
def popup_panel():
    defs = lin("pp", "#ffffff", "#efebe7")
    b = f'<rect x="6" y="6" width="788" height="548" rx="56" fill="url(#pp)" {ol(6)}/>\n'
    b += f'<rect x="30" y="30" width="740" height="500" rx="40" fill="#ffffff" stroke="#e2dcd6" stroke-width="5"/>\n'
    b += f'<path d="M70,50 L730,50" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>\n'
    return svg(800, 560, b, defs)


@picture("button_yes")
def button_yes():
    defs, b = round_button(80, 80, 72, "#9be87f", "#43b047", "by", width=6)
    b += double_stroke("M44,84 L70,110 L118,54", 32, 19, "#ffffff")
    return svg(160, 160, b, defs)


@picture("button_no")
def button_no():
    defs, b = round_button(80, 80, 72, "#ff9c9c", "#e85858", "bn", width=6)
    b += double_stroke("M52,52 L108,108 M108,52 L52,108", 32, 19, "#ffffff")
    return svg(160, 160, b, defs)


# ------------------------------------------------------------ promotion panel

@picture("promo_panel")
def promo_panel():
    defs = lin("pr", "#ffffff", "#eeeae6")
    b = f'<rect x="6" y="6" width="988" height="688" rx="64" fill="url(#pr)" {ol(6)}/>\n'
    b += f'<rect x="44" y="44" width="912" height="612" rx="36" fill="#ffffff" {ol(4)}/>\n'
    for k in range(13):
        x = 70 + k * 71.7
        b += f'<circle cx="{f(x)}" cy="25" r="7" fill="#f2ede8" {ol(3)}/>\n'
        b += f'<circle cx="{f(x)}" cy="675" r="7" fill="#f2ede8" {ol(3)}/>\n'
    for k in range(9):
        y = 70 + k * 70
        b += f'<circle cx="25" cy="{y}" r="7" fill="#f2ede8" {ol(3)}/>\n'
        b += f'<circle cx="975" cy="{y}" r="7" fill="#f2ede8" {ol(3)}/>\n'
    return svg(1000, 700, b, defs)


def app_tile(bg0, bg1, gid):
    defs = lin(gid, bg0, bg1)
    b = f'<rect x="6" y="6" width="248" height="248" rx="54" fill="url(#{gid})" {ol(6)}/>\n'
    b += f'<path d="M40,30 L200,30" fill="none" stroke="#ffffff" stroke-opacity="0.6" stroke-width="10" stroke-linecap="round"/>\n'
    return defs, b


@picture("promo_game_1")
def promo_game_1():
    """A pizza game: a cheesy slice."""
    defs, b = app_tile("#fff0b8", "#ffcf7a", "t1")
    b += f'<path d="M56,84 L204,84 L130,230 Z" fill="{YELLOW}" {ol(6)}/>\n'
    b += f'<path d="M96,84 Q100,110 92,124 Q86,136 94,146 M170,84 Q164,104 172,118" fill="none" stroke="#f2b33a" stroke-width="7" stroke-linecap="round"/>\n'
    b += f'<rect x="44" y="60" width="172" height="36" rx="18" fill="#e2a05c" {ol(6)}/>\n'
    for x, y, r in ((110, 124, 15), (152, 118, 13), (130, 170, 13)):
        b += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e8604c" {ol(4)}/>\n'
    b += leaf(146, 150, 166, 140, 0.5, colour=GREEN, width=3)
    return svg(260, 260, b, defs)


@picture("promo_game_2")
def promo_game_2():
    """An ice-cream game: a cone with two scoops."""
    defs, b = app_tile("#d8f1ff", "#9fd3f5", "t2")
    b += f'<path d="M88,128 L172,128 L130,236 Z" fill="#f0c07a" {ol(6)}/>\n'
    b += f'<path d="M100,150 L150,198 M116,136 L164,150 M150,136 L108,180 M170,140 L120,196" fill="none" stroke="#c98b4a" stroke-width="4" stroke-linecap="round"/>\n'
    b += f'<circle cx="130" cy="88" r="38" fill="{MINT}" {ol(6)}/>\n'
    b += (f'<path d="M78,132 Q70,104 96,102 Q108,80 130,94 Q152,80 164,102 Q190,104 182,132 '
          f'Q170,146 158,134 Q146,148 130,136 Q114,148 102,134 Q90,146 78,132 Z" fill="{PINK}" {ol(6)}/>\n')
    b += f'<path d="M130,50 Q132,34 144,26" fill="none" {ol(5)}/>\n'
    b += f'<circle cx="130" cy="52" r="13" fill="{RED}" {ol(5)}/>\n'
    b += shine(112, 76, 6, 10, op=0.6)
    return svg(260, 260, b, defs)


@picture("promo_game_3")
def promo_game_3():
    """A cupcake game: a frosted cupcake with sprinkles."""
    defs, b = app_tile("#efe2ff", "#cdb2f2", "t3")
    b += f'<path d="M70,140 L190,140 L172,226 L88,226 Z" fill="{SKY}" {ol(6)}/>\n'
    b += f'<path d="M100,144 L108,222 M130,144 L130,222 M160,144 L152,222" fill="none" stroke="#5f9fd0" stroke-width="6" stroke-linecap="round"/>\n'
    b += (f'<path d="M62,142 Q52,116 80,112 Q74,84 104,84 Q108,58 130,60 Q152,58 156,84 '
          f'Q186,84 180,112 Q208,116 198,142 Q130,156 62,142 Z" fill="#fff0f4" {ol(6)}/>\n')
    b += f'<path d="M84,118 Q130,130 176,118 M104,90 Q130,100 156,90" fill="none" stroke="{PINK}" stroke-width="6" stroke-linecap="round"/>\n'
    for x, y, a, cl in ((96, 132, 30, BUTTER), (124, 112, -20, MINT), (160, 128, 50, ROSE), (144, 96, 10, SKY)):
        b += (f'<rect x="{x - 9}" y="{y - 3.5}" width="18" height="7" rx="3.5" fill="{cl}" '
              f'stroke="{INK}" stroke-width="2.5" transform="rotate({a} {x} {y})"/>\n')
    b += f'<circle cx="130" cy="52" r="14" fill="{RED}" {ol(5)}/>\n'
    b += f'<path d="M130,40 Q134,26 146,22" fill="none" {ol(5)}/>\n'
    return svg(260, 260, b, defs)


@picture("close_button")
def close_button():
    defs, b = round_button(45, 45, 39, "#ff9c9c", "#e85858", "cb", width=4)
    b += double_stroke("M31,31 L59,59 M59,31 L31,59", 18, 10, "#ffffff")
    return svg(90, 90, b, defs)


# ------------------------------------------------------------ celebrations

@picture("sparkle")
def sparkle():
    b = (f'<path d="M40,4 Q45,35 76,40 Q45,45 40,76 Q35,45 4,40 Q35,35 40,4 Z" '
         f'fill="#fffdf6" {ol(4)}/>\n')
    b += f'<circle cx="40" cy="40" r="6" fill="#ffffff"/>\n'
    return svg(80, 80, b)


@picture("confetti")
def confetti():
    b = f'<rect x="3" y="3" width="34" height="18" rx="7" fill="#ffffff" {ol(4)}/>\n'
    b += f'<path d="M10,9 L22,9" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>\n'
    return svg(40, 24, b)


@picture("heart")
def heart():
    defs = rad("ht", "#ffa6bb", "#f2557a", 0.4, 0.35, 0.75)
    b = (f'<path d="M40,68 C18,54 4,40 5,24 C6,12 16,5 26,5 C33,5 38,9 40,15 '
         f'C42,9 47,5 54,5 C64,5 74,12 75,24 C76,40 62,54 40,68 Z" fill="url(#ht)" {ol(4)}/>\n')
    b += shine(22, 22, 5, 9, rot=40, op=0.75)
    return svg(80, 72, b, defs)


@picture("next_button")
def next_button():
    defs, b = round_button(110, 110, 102, "#ffcf8a", "#ff9a3c", "nx", width=6)
    b += (f'<polygon points="56,92 112,92 112,56 170,110 112,164 112,128 56,128" '
          f'fill="#ffffff" {ol(7)}/>\n')
    return svg(220, 220, b, defs)


HAND_ROT = -35.0
HAND_PIVOT = (94.0, 93.0)   # centre of the upright drawing
HAND_SHIFT = (6.0, 7.0)     # moves that centre to the middle of the 200x200 box
HAND_TIP = (75.0, 10.0)     # fingertip in the upright drawing


@picture("hint_hand")
def hint_hand():
    """A white cartoon glove pointing up-left (drawn pointing up, then turned)."""
    g = ""
    # cuff
    g += f'<rect x="60" y="148" width="70" height="28" rx="12" fill="#e9e4f7" {ol()}/>\n'
    g += f'<path d="M78,154 L78,170 M95,154 L95,170 M112,154 L112,170" fill="none" stroke="#c9c1e6" stroke-width="4" stroke-linecap="round"/>\n'
    # pointing finger, coming out from behind the fist
    g += f'<rect x="60" y="10" width="30" height="96" rx="15" fill="#ffffff" {ol()}/>\n'
    g += f'<path d="M70,24 L70,52" fill="none" stroke="#e9e4f7" stroke-width="5" stroke-linecap="round"/>\n'
    # fist with curled fingers
    g += (f'<path d="M56,98 Q56,80 72,80 L116,80 Q136,80 136,100 L136,124 Q136,154 108,154 '
          f'L84,154 Q54,154 54,126 Z" fill="#ffffff" {ol()}/>\n')
    g += f'<path d="M92,81 Q106,80 108,94 M108,94 Q122,92 124,106 M124,108 Q135,110 135,124" fill="none" {ol(4)}/>\n'
    # thumb lying across the front
    g += (f'<path d="M54,108 Q50,128 72,132 L102,130 Q114,128 112,118 Q110,110 98,112 L76,112 '
          f'Q66,104 54,108 Z" fill="#ffffff" {ol()}/>\n')
    px, py = HAND_PIVOT
    sx, sy = HAND_SHIFT
    b = (f'<g transform="translate({f(sx)} {f(sy)}) rotate({HAND_ROT} {f(px)} {f(py)})">\n'
         f'{g}</g>\n')
    return svg(200, 200, b)


def hand_tip():
    """Where the fingertip of hint_hand ends up, in picture units."""
    px, py = HAND_PIVOT
    sx, sy = HAND_SHIFT
    x, y = HAND_TIP[0] - px, HAND_TIP[1] - py
    a = math.radians(HAND_ROT)
    return (px + sx + x * math.cos(a) - y * math.sin(a),
            py + sy + x * math.sin(a) + y * math.cos(a))


# ---------------------------------------------------------------- sounds

def make_click():
    """Soft pop: a sine whose pitch drops quickly."""
    n = int(0.09 * RATE)
    s = sweep(620.0, 180.0, 0.09)
    s = multiply(s, exp_env(n, 45.0, attack=0.0015))
    puff = lowpass(noise(0.09), 1800.0)
    puff = multiply(puff, exp_env(n, 120.0, attack=0.001))
    return fade([a + 0.35 * b for a, b in zip(s, puff)], 0.001, 0.01)


def make_click4():
    """Bright, short button tick."""
    n = int(0.05 * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        s = (math.sin(TAU * 2400 * t) + 0.5 * math.sin(TAU * 3650 * t)
             + 0.3 * math.sin(TAU * 1200 * t))
        out.append(s * math.exp(-90.0 * t))
    tick = multiply(noise(0.05), exp_env(n, 400.0, attack=0.0005))
    return fade([a + 0.4 * b for a, b in zip(out, tick)], 0.0008, 0.008)


def make_click5():
    """Bubbly blip: a quick rising sine with a wobble."""
    seconds = 0.13
    n = int(seconds * RATE)
    out = []
    phase = 0.0
    for i in range(n):
        x = i / n
        f = 380.0 * (1400.0 / 380.0) ** x * (1.0 + 0.06 * math.sin(TAU * 38 * x))
        phase += f / RATE
        env = math.sin(math.pi * min(1.0, x * 1.1)) ** 0.7 * (1.0 - 0.4 * x)
        out.append(math.sin(TAU * phase) * env)
    return fade(out, 0.002, 0.01)


def make_particle():
    """Sparkly chime arpeggio, about one second."""
    total = silence(1.05)
    notes = [84, 88, 91, 96, 100]  # C6 E6 G6 C7 E7
    for k, m in enumerate(notes):
        b = bell(note_freq(m), 1.05 - k * 0.1, decay_rate=3.2)
        mix_into(total, b, int(k * 0.1 * RATE), gain=0.8 if k < 4 else 0.6)
    shimmer = lowpass(noise(1.05), 6000.0)
    shimmer = [s - l for s, l in zip(shimmer, lowpass(shimmer, 2500.0))]
    env = [math.exp(-3.0 * i / RATE) for i in range(len(shimmer))]
    mix_into(total, multiply(shimmer, env), 0, gain=0.25)
    return fade(total, 0.002, 0.08)


def make_particle2():
    """Magic glissando: a fast run up a pentatonic scale with a shimmer tail."""
    seconds = 1.2
    total = silence(seconds)
    scale = [0, 2, 4, 7, 9]
    steps = 16
    for k in range(steps):
        octave, deg = divmod(k, len(scale))
        m = 72 + 12 * octave + scale[deg]
        start = int(k * 0.045 * RATE)
        b = bell(note_freq(m), seconds - k * 0.045, decay_rate=4.5)
        mix_into(total, b, start, gain=0.45 + 0.02 * k)
    # a soft rising sine underneath
    glide = sweep(500.0, 2000.0, 0.75)
    env = adsr(len(glide), 0.05, 0.3, 0.6, 0.35)
    mix_into(total, multiply(glide, env), 0, gain=0.25)
    return fade(total, 0.002, 0.15)


def make_dragging():
    """Soft swish that loops: band-limited noise swelling and settling.

    The envelope is periodic over the whole sound, so the loop point is at
    a quiet spot and the noise is cross-faded across it.
    """
    seconds = 0.6
    n = int(seconds * RATE)
    extra = int(0.1 * RATE)
    raw = [rng.uniform(-1.0, 1.0) for _ in range(n + extra)]
    low = lowpass(raw, 2600.0)
    band = [a - b for a, b in zip(low, lowpass(low, 500.0))]
    band = lowpass(band, 3000.0)
    # cross-fade the tail into the head so the noise itself is continuous
    body = loop_crossfade(band, n, extra)
    out = []
    for i in range(n):
        x = i / n
        env = 0.25 + 0.75 * math.sin(math.pi * x) ** 2
        out.append(body[i] * env)
    return out


def make_button_press():
    """A rounded button click for the pop-up: low thock plus a small tick."""
    seconds = 0.12
    n = int(seconds * RATE)
    thock = sweep(330.0, 140.0, seconds)
    thock = multiply(thock, exp_env(n, 38.0, attack=0.001))
    click = [math.sin(TAU * 1800 * i / RATE) for i in range(n)]
    click = multiply(click, exp_env(n, 160.0, attack=0.0005))
    return fade([a + 0.45 * b for a, b in zip(thock, click)], 0.001, 0.015)


def make_cheer():
    """A short 'yay': rising bright tones ending on a happy chord."""
    seconds = 1.3
    total = silence(seconds)
    run = [67, 72, 76, 79]  # G4 C5 E5 G5
    for k, m in enumerate(run):
        t = tone(note_freq(m), 0.2, "soft", attack=0.01, decay=0.06,
                 sustain=0.7, release=0.06, vibrato=0.004)
        mix_into(total, t, int(k * 0.09 * RATE), gain=0.6)
    # the final "yay!": a sliding-up chord with vibrato
    start = int(0.36 * RATE)
    chord = [72, 76, 79, 84]
    length = seconds - 0.36
    for m in chord:
        n = int(length * RATE)
        env = adsr(n, 0.03, 0.2, 0.65, 0.45)
        out = []
        phase = 0.0
        base = note_freq(m)
        for i in range(n):
            t = i / RATE
            bend = 2.0 ** ((-1.0 + min(1.0, t / 0.12)) / 12.0)  # scoop up a semitone
            f = base * bend * (1.0 + 0.008 * math.sin(TAU * 6.0 * t))
            phase += f / RATE
            s = (math.sin(TAU * phase) + 0.3 * math.sin(2 * TAU * phase)
                 + 0.12 * tri(3 * phase))
            out.append(s * env[i])
        mix_into(total, out, start, gain=0.35)
    sparkle = bell(note_freq(96), 0.8, decay_rate=3.0)
    mix_into(total, sparkle, int(0.42 * RATE), gain=0.25)
    return fade(total, 0.003, 0.1)


def make_menu_music():
    """A gentle, cheerful loop: 8 bars of 4/4 at 150 bpm (12.8 s).

    Note tails that run past the end are wrapped to the start, so the file
    loops without a seam.
    """
    bpm = 150.0
    beat = 60.0 / bpm
    bars = 8
    total = silence(bars * 4 * beat)
    n_total = len(total)

    def at(b):
        return int(round(b * beat * RATE))

    # chords: I  vi  IV  V  I  IV  ii  V   (C major), as bass root + triad
    chords = [
        (48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [55, 59, 62]),
        (48, [60, 64, 67]), (41, [57, 60, 65]), (38, [57, 62, 65]), (43, [55, 59, 62]),
    ]
    # melody: (beat offset within the loop, midi, length in beats)
    melody = [
        (0, 76, 1), (1, 79, 1), (2, 76, 0.5), (2.5, 74, 0.5), (3, 72, 1),
        (4, 72, 1), (5, 76, 1), (6, 74, 2),
        (8, 77, 1), (9, 76, 0.5), (9.5, 74, 0.5), (10, 72, 1), (11, 69, 1),
        (12, 71, 1), (13, 74, 1), (14, 79, 2),
        (16, 76, 1), (17, 79, 1), (18, 81, 0.5), (18.5, 79, 0.5), (19, 76, 1),
        (20, 77, 1), (21, 76, 0.5), (21.5, 74, 0.5), (22, 72, 2),
        (24, 74, 1), (25, 77, 1), (26, 76, 0.5), (26.5, 74, 0.5), (27, 72, 1),
        (28, 71, 1), (29, 74, 1), (30, 67, 1), (31, 71, 1),
    ]
    for start, m, length in melody:
        t = tone(note_freq(m), length * beat + 0.25, "soft", attack=0.012,
                 decay=0.15, sustain=0.55, release=0.22, vibrato=0.003)
        mix_into(total, t, at(start), gain=0.32, wrap=True)
        # a quiet octave-up bell doubling gives it a music-box sparkle
        b = bell(note_freq(m + 12), 0.5, decay_rate=5.0)
        mix_into(total, b, at(start), gain=0.06, wrap=True)

    for bar, (root, triad) in enumerate(chords):
        base = bar * 4
        # bass: root on 1, fifth on 3
        for off, m in ((0, root), (2, root + 7)):
            t = tone(note_freq(m), 1.8 * beat, "tri", attack=0.01, decay=0.2,
                     sustain=0.5, release=0.2)
            mix_into(total, t, at(base + off), gain=0.30, wrap=True)
        # soft off-beat chord plucks on 2 and 4
        for off in (1, 3):
            for m in triad:
                t = tone(note_freq(m), 0.5 * beat + 0.1, "sine", attack=0.006,
                         decay=0.12, sustain=0.3, release=0.1)
                mix_into(total, t, at(base + off), gain=0.07, wrap=True)

    # a light shaker on every eighth note
    shaker_len = int(0.05 * RATE)
    for k in range(bars * 8):
        hit = noise(0.05)
        hit = [a - b for a, b in zip(hit, lowpass(hit, 4000.0))]
        hit = multiply(hit, exp_env(shaker_len, 90.0, attack=0.002))
        mix_into(total, hit, at(k * 0.5), gain=0.05 if k % 2 else 0.03, wrap=True)

    assert len(total) == n_total
    return total


def make_soft_boop():
    """The gentle answer to a tap on something that is resting: a low, round
    sine that falls a little, quiet beside the clicks."""
    seconds = 0.16
    n = int(seconds * RATE)
    s = sweep(330.0, 250.0, seconds)
    s = multiply(s, exp_env(n, 22.0, attack=0.006))
    return fade(s, 0.004, 0.03)


# name -> (maker, peak level); background sounds are kept quieter
SOUNDS = {
    "click.wav": (make_click, PEAK),
    "click4.wav": (make_click4, 0.8),
    "click5.wav": (make_click5, 0.8),
    "particle.wav": (make_particle, 0.8),
    "particle2.wav": (make_particle2, 0.8),
    "dragging.wav": (make_dragging, 0.5),
    "button_press.wav": (make_button_press, PEAK),
    "cheer.wav": (make_cheer, PEAK),
    "menu_music.wav": (make_menu_music, 0.7),
    "soft_boop.wav": (make_soft_boop, 0.45),
}


def main():
    pictures, sounds = content_folders("pictures", "sounds")
    write_pictures(pictures, {**PICTURES, **fruits.PICTURES})
    tx, ty = hand_tip()
    print(f"hint_hand fingertip at ({tx:.0f}, {ty:.0f}) of 200x200")
    os.makedirs(sounds, exist_ok=True)
    write_sounds(sounds, SOUNDS)


if __name__ == "__main__":
    main()
