#!/usr/bin/env python3
"""Draw the ingredients scene's pictures and synthesise its sounds.

Pictures go to content/pictures/, sounds to content/sounds/ (or the two
folders given). The drawing helpers and palette are shell.py's, the
sound helpers shell.py's, so the scene matches the menu's look and feel.
Sizes are at 100 picture units per world unit; where a picture is drawn around
a point the scene relies on (the bowl's centre, a bottle's neck), that is said.

    python3 tools/art/scene3.py [pictures_dir sounds_dir]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import svg as mp  # noqa: E402
from lib import sounds as ms  # noqa: E402
from lib.svg import INK, ol, f, svg, lin, rad, shine  # noqa: E402

PICTURES, picture = mp.registry()


def half_ellipse_below(cx, cy, rx, ry):
    """Path text from the left end of an ellipse along its lower half to the right end."""
    k = 0.5523
    return (f"M{f(cx - rx)},{f(cy)} C{f(cx - rx)},{f(cy + ry * k)} {f(cx - rx * k)},{f(cy + ry)} "
            f"{f(cx)},{f(cy + ry)} C{f(cx + rx * k)},{f(cy + ry)} {f(cx + rx)},{f(cy + ry * k)} "
            f"{f(cx + rx)},{f(cy)}")


# ------------------------------------------------------------ the bowl
# Both halves are 460 x 260 and share their centre, which is the bowl object's
# origin: the opening is the ellipse centred 75 units above it (rx 220, ry 45).
BOWL_W, BOWL_H = 460, 260
OPEN_CX, OPEN_CY, OPEN_RX, OPEN_RY = 230, 55, 220, 45


def bowl_body_path():
    return (f"M{OPEN_CX - OPEN_RX},{OPEN_CY} C{OPEN_CX - OPEN_RX},200 120,250 230,250 "
            f"C340,250 {OPEN_CX + OPEN_RX},200 {OPEN_CX + OPEN_RX},{OPEN_CY}")


@picture("mixing_bowl_back")
def mixing_bowl_back():
    defs = lin("bb", "#bfe3fa", "#7cbde8") + lin("bi", "#e9f6ff", "#b9dcf3")
    b = f'<path d="{bowl_body_path()} Z" fill="url(#bb)" {ol(6)}/>\n'
    b += (f'<ellipse cx="{OPEN_CX}" cy="{OPEN_CY}" rx="{OPEN_RX}" ry="{OPEN_RY}" '
          f'fill="url(#bi)" {ol(6)}/>\n')
    b += (f'<ellipse cx="{OPEN_CX}" cy="{OPEN_CY + 6}" rx="{OPEN_RX - 22}" ry="{OPEN_RY - 12}" '
          'fill="#ffffff" fill-opacity="0.25"/>\n')
    return svg(BOWL_W, BOWL_H, b, defs)


@picture("mixing_bowl_front")
def mixing_bowl_front():
    defs = lin("bf", "#a9d8f7", "#6aaee0")
    front = half_ellipse_below(OPEN_CX, OPEN_CY, OPEN_RX, OPEN_RY)
    body = (f"{front} C{OPEN_CX + OPEN_RX},200 340,250 230,250 C120,250 "
            f"{OPEN_CX - OPEN_RX},200 {OPEN_CX - OPEN_RX},{OPEN_CY} Z")
    b = f'<rect x="170" y="236" width="120" height="20" rx="10" fill="#5d9fd1" {ol(5)}/>\n'
    b += f'<path d="{body}" fill="url(#bf)" {ol(6)}/>\n'
    # a white band of dots round the belly, and the rim's shine
    b += (f'<path d="M30,130 Q230,190 430,130" fill="none" stroke="#ffffff" stroke-width="10" '
          'stroke-linecap="round" stroke-dasharray="2 26"/>\n')
    b += (f'<path d="{front}" fill="none" stroke="#ffffff" stroke-width="6" stroke-opacity="0.7" '
          'transform="translate(0 9)"/>\n')
    b += f'<path d="{front}" fill="none" {ol(7)}/>\n'
    b += shine(70, 150, 14, 40, rot=-30, op=0.45)
    return svg(BOWL_W, BOWL_H, b, defs)


@picture("batter_layer")
def batter_layer():
    """A smooth surface seen from above, drawn pale so a tint gives its colour."""
    b = f'<ellipse cx="200" cy="40" rx="194" ry="34" fill="#ffffff" {ol(4)}/>\n'
    b += ('<path d="M70,40 Q200,14 330,40" fill="none" stroke="#e8e8e8" stroke-width="7" '
          'stroke-linecap="round"/>\n')
    b += shine(120, 30, 40, 8, rot=-4, op=0.8)
    return svg(400, 80, b)


@picture("powder_layer")
def powder_layer():
    """A heaped, speckled surface for the dry ingredients; tinted like batter_layer."""
    b = f'<ellipse cx="200" cy="40" rx="194" ry="34" fill="#ffffff" {ol(4)}/>\n'
    b += '<ellipse cx="200" cy="34" rx="120" ry="18" fill="#f4f4f4"/>\n'
    dots = [(80, 42), (120, 30), (160, 50), (205, 26), (240, 44), (285, 32), (320, 48),
            (140, 58), (260, 58), (180, 38), (225, 54), (300, 40), (100, 52)]
    for x, y in dots:
        b += f'<circle cx="{x}" cy="{y}" r="4" fill="#d9d0c4"/>\n'
    return svg(400, 80, b)


@picture("powder_heap")
def powder_heap():
    """A little heap of powder (on the spoon, and in the bowl after each scoop)."""
    b = (f'<path d="M8,62 Q20,20 50,14 Q80,20 92,62 Q50,72 8,62 Z" fill="#ffffff" {ol(4)}/>\n')
    b += '<path d="M30,40 Q48,26 62,34" fill="none" stroke="#e6e6e6" stroke-width="5" stroke-linecap="round"/>\n'
    return svg(100, 70, b)


@picture("milk_splash")
def milk_splash():
    b = (f'<path d="M14,86 Q22,50 40,62 Q38,20 60,40 Q70,4 84,40 Q102,16 100,62 '
         f'Q118,48 126,86 Q70,98 14,86 Z" fill="#ffffff" {ol(4)}/>\n')
    for x, y, r in [(30, 30, 7), (112, 26, 6), (70, 10, 5)]:
        b += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" {ol(3)}/>\n'
    return svg(140, 100, b)


# ------------------------------------------------------------ containers
# Bottles and bags stand upright with their opening at the top; the scene tilts
# the pouring doubles, which use the same pictures.

@picture("milk_bottle")
def milk_bottle():
    defs = lin("mk", "#ffffff", "#e8f1fb")
    body = ("M30,44 L30,62 Q8,78 8,104 L8,182 Q8,196 22,196 L68,196 Q82,196 82,182 L82,104 "
            "Q82,78 60,62 L60,44 Z")
    b = f'<path d="{body}" fill="url(#mk)" {ol(5)}/>\n'
    b += f'<rect x="24" y="34" width="42" height="14" rx="6" fill="#ffffff" {ol(4)}/>\n'
    b += f'<rect x="14" y="118" width="62" height="52" rx="12" fill="#8cc8f0" {ol(4)}/>\n'
    # a cow spot and a drop on the label
    b += f'<path d="M45,128 Q56,140 45,156 Q34,140 45,128 Z" fill="#ffffff" {ol(3)}/>\n'
    b += shine(22, 100, 5, 18, rot=0, op=0.9)
    return svg(90, 200, b, defs)


@picture("bottle_cap")
def bottle_cap():
    """A screw cap, white so each bottle tints its own."""
    b = f'<rect x="5" y="6" width="50" height="26" rx="9" fill="#ffffff" {ol(4)}/>\n'
    for x in (16, 25, 34, 43):
        b += f'<path d="M{x},12 L{x},26" fill="none" stroke="#c8c8c8" stroke-width="3" stroke-linecap="round"/>\n'
    return svg(60, 38, b)


@picture("flour_bag")
def flour_bag():
    defs = lin("fl", "#fff8ea", "#f0dcb8")
    b = (f'<path d="M22,30 L128,30 L138,166 Q138,176 128,176 L22,176 Q12,176 12,166 Z" '
         f'fill="url(#fl)" {ol(5)}/>\n')
    b += (f'<path d="M22,30 Q34,10 46,30 Q58,10 70,30 Q82,10 94,30 Q106,10 118,30 Q124,18 128,30" '
          f'fill="#fff8ea" {ol(4)}/>\n')
    # an ear of wheat on the front
    b += f'<path d="M75,150 L75,78" fill="none" {ol(4)}/>\n'
    for k in range(4):
        y = 84 + k * 16
        b += (f'<ellipse cx="65" cy="{y}" rx="9" ry="5" fill="#ffcf5c" {ol(3)} '
              f'transform="rotate(-35 65 {y})"/>\n')
        b += (f'<ellipse cx="85" cy="{y}" rx="9" ry="5" fill="#ffcf5c" {ol(3)} '
              f'transform="rotate(35 85 {y})"/>\n')
    b += shine(30, 70, 6, 22, rot=-5, op=0.7)
    return svg(150, 180, b, defs)


@picture("butter_dish")
def butter_dish():
    """A plate seen a little from above; white so a tint colours it."""
    b = f'<ellipse cx="110" cy="34" rx="104" ry="26" fill="#ffffff" {ol(5)}/>\n'
    b += '<ellipse cx="110" cy="30" rx="76" ry="16" fill="#eeeeee"/>\n'
    b += ('<path d="M30,34 Q110,62 190,34" fill="none" stroke="#ffffff" stroke-width="6" '
          'stroke-opacity="0.8"/>\n')
    return svg(220, 64, b)


@picture("butter_piece")
def butter_piece():
    defs = lin("bt", "#fff2a8", "#ffd65c")
    b = f'<path d="M6,18 L18,6 L56,6 L56,36 L44,42 L6,42 Z" fill="#f2c14e" {ol(4)}/>\n'
    b += f'<rect x="6" y="16" width="40" height="26" rx="4" fill="url(#bt)" {ol(4)}/>\n'
    b += shine(16, 24, 4, 7, rot=0, op=0.8)
    return svg(62, 48, b, defs)


@picture("sugar_pot")
def sugar_pot():
    defs = lin("sg", "#ffffff", "#f3ecff")
    b = f'<rect x="10" y="34" width="100" height="104" rx="26" fill="url(#sg)" {ol(5)}/>\n'
    b += f'<rect x="4" y="14" width="112" height="28" rx="12" fill="#ff9fb5" {ol(5)}/>\n'
    b += f'<circle cx="60" cy="12" r="9" fill="#ff9fb5" {ol(4)}/>\n'
    for x, y in [(34, 92), (60, 84), (86, 92), (47, 110), (73, 110)]:
        b += f'<rect x="{x - 10}" y="{y - 10}" width="20" height="20" rx="4" fill="#ffffff" {ol(3)}/>\n'
    b += shine(26, 64, 5, 16, rot=0, op=0.9)
    return svg(120, 142, b, defs)


@picture("salt_pot")
def salt_pot():
    defs = lin("sl", "#ffffff", "#e3eef7")
    b = (f'<path d="M14,40 Q14,28 26,28 L54,28 Q66,28 66,40 L72,126 Q72,136 62,136 L18,136 '
         f'Q8,136 8,126 Z" fill="url(#sl)" {ol(5)}/>\n')
    b += f'<path d="M14,30 Q14,6 40,6 Q66,6 66,30 Z" fill="#c9b3f0" {ol(5)}/>\n'
    for x, y in [(30, 18), (40, 13), (50, 18)]:
        b += f'<circle cx="{x}" cy="{y}" r="3" fill="{INK}"/>\n'
    b += f'<rect x="18" y="70" width="44" height="34" rx="10" fill="#9be3b9" {ol(3)}/>\n'
    b += shine(20, 56, 4, 12, rot=0, op=0.9)
    return svg(80, 142, b, defs)


@picture("baking_powder_box")
def baking_powder_box():
    defs = lin("bp", "#ffe08a", "#ffad5c")
    b = f'<rect x="8" y="22" width="104" height="122" rx="12" fill="url(#bp)" {ol(5)}/>\n'
    b += f'<path d="M8,34 L8,22 Q8,10 20,10 L100,10 Q112,10 112,22 L112,34 Z" fill="#ffffff" {ol(5)}/>\n'
    b += f'<circle cx="60" cy="86" r="28" fill="#ffffff" {ol(4)}/>\n'
    # a rising cake on the label: what the powder does
    b += f'<path d="M42,96 L78,96 L74,80 Q60,62 46,80 Z" fill="#f7748f" {ol(3)}/>\n'
    b += shine(22, 60, 5, 18, rot=0, op=0.6)
    return svg(120, 150, b, defs)


@picture("measuring_spoon")
def measuring_spoon():
    """The scoop is at the left end; the handle runs to the right."""
    b = f'<path d="M52,28 L150,20 Q160,20 160,28 Q160,36 150,36 L52,34 Z" fill="#f25c5c" {ol(4)}/>\n'
    b += f'<ellipse cx="32" cy="30" rx="28" ry="20" fill="#d9e6ef" {ol(5)}/>\n'
    b += '<ellipse cx="32" cy="27" rx="18" ry="11" fill="#b9ccd9"/>\n'
    b += f'<circle cx="148" cy="28" r="3" fill="{INK}"/>\n'
    return svg(166, 56, b)


@picture("ginger_bag")
def ginger_bag():
    defs = lin("gg", "#ffe9c7", "#f2c58a")
    b = (f'<path d="M18,40 L92,40 L100,130 Q100,140 90,140 L20,140 Q10,140 10,130 Z" '
         f'fill="url(#gg)" {ol(5)}/>\n')
    b += f'<path d="M18,40 L30,14 L80,14 L92,40 Z" fill="#c98b5e" {ol(5)}/>\n'
    b += f'<rect x="36" y="6" width="38" height="12" rx="5" fill="#7acb6a" {ol(3)}/>\n'
    # a ginger root on the front
    b += (f'<path d="M30,96 Q34,82 48,86 Q52,72 64,80 Q76,74 80,88 Q88,98 78,106 Q62,112 46,108 '
          f'Q30,108 30,96 Z" fill="#e8b86a" {ol(3)}/>\n')
    b += shine(22, 70, 4, 16, rot=-5, op=0.7)
    return svg(110, 146, b, defs)


@picture("vanilla_bottle")
def vanilla_bottle():
    defs = lin("vn", "#b0784a", "#7a4a2a")
    body = ("M22,26 L22,38 Q6,48 6,66 L6,118 Q6,128 16,128 L48,128 Q58,128 58,118 L58,66 "
            "Q58,48 42,38 L42,26 Z")
    b = f'<path d="{body}" fill="url(#vn)" {ol(5)}/>\n'
    b += f'<rect x="10" y="76" width="44" height="32" rx="8" fill="#fff4e0" {ol(3)}/>\n'
    b += (f'<path d="M20,98 Q30,80 44,84" fill="none" stroke="#6b4a2b" stroke-width="4" '
          'stroke-linecap="round"/>\n')
    b += f'<circle cx="28" cy="90" r="4" fill="#ffe08a" {ol(2)}/>\n'
    b += shine(16, 60, 3, 10, rot=0, op=0.6)
    return svg(64, 132, b, defs)


# ------------------------------------------------------------ eggs

@picture("egg")
def egg():
    defs = rad("eg", "#ffffff", "#f3e2cc", cx=0.38, cy=0.32, r=0.75)
    b = (f'<path d="M30,4 C48,4 56,34 56,50 C56,66 45,76 30,76 C15,76 4,66 4,50 '
         f'C4,34 12,4 30,4 Z" fill="url(#eg)" {ol(4)}/>\n')
    b += shine(20, 28, 5, 10, rot=-15, op=0.9)
    return svg(60, 80, b, defs)


@picture("egg_tray")
def egg_tray():
    defs = lin("et", "#e6c9a8", "#c9a27c")
    b = (f'<path d="M6,30 Q40,4 80,30 Q120,4 160,30 Q200,4 234,30 L226,78 Q224,86 214,86 '
         f'L26,86 Q16,86 14,78 Z" fill="url(#et)" {ol(5)}/>\n')
    for x in (44, 120, 196):
        b += f'<path d="M{x - 26},44 Q{x},62 {x + 26},44" fill="none" stroke="#b38a62" stroke-width="5" stroke-linecap="round"/>\n'
    return svg(240, 90, b, defs)


@picture("egg_cracked")
def egg_cracked():
    """Two shell halves opening over the bowl, the yolk dropping out."""
    b = (f'<path d="M10,40 C10,18 22,8 34,8 L38,20 L30,28 L40,36 L34,44 Z" fill="#fffaf2" {ol(4)}/>\n')
    b += (f'<path d="M96,40 C96,18 84,8 72,8 L68,20 L76,28 L66,36 L72,44 Z" fill="#fffaf2" {ol(4)}/>\n')
    b += f'<path d="M42,46 Q53,40 64,46 Q66,70 53,78 Q40,70 42,46 Z" fill="#ffffff" {ol(3)}/>\n'
    b += f'<circle cx="53" cy="64" r="11" fill="#ffc233" {ol(3)}/>\n'
    b += shine(49, 60, 3, 4, rot=0, op=0.9)
    return svg(106, 86, b)


@picture("egg_yolk")
def egg_yolk():
    """An egg in the batter: its white spread out, the yolk on top."""
    b = (f'<path d="M8,30 Q6,12 28,12 Q40,2 56,10 Q76,8 74,26 Q78,42 56,42 Q40,50 24,42 '
         f'Q6,42 8,30 Z" fill="#ffffff" {ol(4)}/>\n')
    b += f'<ellipse cx="40" cy="26" rx="15" ry="11" fill="#ffc233" {ol(4)}/>\n'
    b += shine(35, 22, 4, 3, rot=0, op=0.9)
    return svg(82, 50, b)


# ------------------------------------------------------------ the button bars

@picture("button_bar")
def button_bar():
    """A tall wooden shelf behind a column of ingredient buttons."""
    defs = lin("wb", "#e2aa78", "#c98b5e", x2=1, y2=0)
    b = f'<rect x="6" y="6" width="178" height="848" rx="40" fill="url(#wb)" {ol(6)}/>\n'
    b += f'<rect x="22" y="22" width="146" height="816" rx="30" fill="#fff4e0" fill-opacity="0.55"/>\n'
    for y in (70, 790):
        b += f'<circle cx="95" cy="{y}" r="7" fill="{mp.CHOC}"/>\n'
    return svg(190, 860, b, defs)


# ------------------------------------------------------------ sounds

def make_put_flour():
    """A soft 'poof' of flour with a small bright note on top."""
    seconds = 0.55
    n = int(seconds * ms.RATE)
    puff = ms.lowpass(ms.noise(seconds), 1400.0)
    env = [min(1.0, i / (0.03 * ms.RATE)) * math.exp(-7.0 * i / ms.RATE) for i in range(n)]
    out = ms.multiply(puff, env)
    ms.mix_into(out, ms.bell(ms.note_freq(84), 0.4, decay_rate=6.0), int(0.02 * ms.RATE), 0.25)
    return ms.fade(out, 0.003, 0.05)


def make_add_butter():
    """A squashy 'plop': a falling tone with a little thud."""
    seconds = 0.35
    n = int(seconds * ms.RATE)
    drop = ms.multiply(ms.sweep(520.0, 160.0, seconds), ms.exp_env(n, 12.0, attack=0.004))
    thud = ms.multiply(ms.lowpass(ms.noise(seconds), 500.0), ms.exp_env(n, 30.0, attack=0.002))
    return ms.fade([a + 0.6 * b for a, b in zip(drop, thud)], 0.002, 0.04)


def make_add_egg():
    """A friendly two-note 'ding-dong' as the egg tray comes."""
    total = ms.silence(0.9)
    ms.mix_into(total, ms.bell(ms.note_freq(79), 0.7, decay_rate=4.0), 0, 0.7)
    ms.mix_into(total, ms.bell(ms.note_freq(72), 0.7, decay_rate=4.0), int(0.2 * ms.RATE), 0.7)
    return ms.fade(total, 0.002, 0.08)


def make_egg_crack():
    """Two quick cracks of a shell, then a soft drip."""
    total = ms.silence(0.45)
    for start, gain in [(0.0, 1.0), (0.07, 0.7)]:
        n = int(0.05 * ms.RATE)
        crack = ms.noise(0.05)
        crack = [a - b for a, b in zip(crack, ms.lowpass(crack, 2500.0))]
        ms.mix_into(total, ms.multiply(crack, ms.exp_env(n, 120.0, attack=0.0005)),
                    int(start * ms.RATE), gain)
    n = int(0.2 * ms.RATE)
    drip = ms.multiply(ms.sweep(700.0, 1300.0, 0.2), ms.exp_env(n, 25.0, attack=0.003))
    ms.mix_into(total, drip, int(0.2 * ms.RATE), 0.35)
    return ms.fade(total, 0.001, 0.04)


SOUNDS = {
    "put_flour.wav": (make_put_flour, 0.8),
    "add_butter.wav": (make_add_butter, 0.85),
    "add_egg.wav": (make_add_egg, 0.8),
    "egg_crack.wav": (make_egg_crack, 0.85),
}


def main():
    pictures, sounds = mp.content_folders("pictures", "sounds")
    mp.write_pictures(pictures, PICTURES)
    ms.write_sounds(sounds, SOUNDS)


if __name__ == "__main__":
    main()
