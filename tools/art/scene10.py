#!/usr/bin/env python3
"""Draw the serving scene's pictures and make its eating sound.

    python3 tools/art/scene10.py

Writes into content/pictures/ and content/sounds/:
  serving_room.svg   the dining room with the table ("b.g31 (1)")
  cake_cover.svg     the silver cover over the cake, lifted after 3 s ("cake-stand")
  tap_to_eat.svg     the sign: a finger tapping a bitten cookie ("Tap-to-eat")
  bite_mark.svg      the shape a bite cuts out of a piece (the mask "DepthMask")
  eating.wav         a crunchy munch ("eatingsound")
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from lib import marks  # noqa: E402
from lib import svg as mp  # noqa: E402
from lib import sounds as ms  # noqa: E402
from lib.svg import INK, ol, f, svg, lin, rad, shine  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
PICTURES = os.path.join(ROOT, "content", "pictures")
SOUNDS = os.path.join(ROOT, "content", "sounds")


def serving_room():
    """1500 x 1000: the whole view. The cake stands at world x -1.7 (picture x 580)."""
    defs = (lin("wall", "#fff1dc", "#ffe3c4") + lin("table", "#e8a66d", "#c47f4a")
            + lin("cloth", "#ffffff", "#ffe9f0"))
    body = '<rect x="0" y="0" width="1500" height="1000" fill="url(#wall)"/>\n'
    # wallpaper stripes and little hearts
    for i in range(16):
        x = i * 100 + 20
        body += f'<rect x="{x}" y="0" width="40" height="700" fill="#ffd9e4" fill-opacity="0.45"/>\n'
    for i in range(15):
        for j in range(6):
            cx, cy = i * 100 + 90, j * 120 + 60 + (i % 2) * 60
            if cy > 660:
                continue
            body += (f'<path d="M{cx},{cy + 10} C{cx - 16},{cy - 4} {cx - 8},{cy - 16} {cx},{cy - 6} '
                     f'C{cx + 8},{cy - 16} {cx + 16},{cy - 4} {cx},{cy + 10} Z" '
                     'fill="#ffb3c6" fill-opacity="0.7"/>\n')
    # a small window with a sun, in the corner the banner, the bed, the sign and
    # "next" leave free
    body += (f'<rect x="1090" y="45" width="170" height="150" rx="18" fill="#bfe6ff" {ol(7)}/>\n'
             f'<circle cx="1222" cy="84" r="22" fill="#ffd65c" {ol(4)}/>\n'
             f'<path d="M1098,172 Q1138,144 1178,172 Q1215,150 1252,172 L1252,187 L1098,187 Z" '
             'fill="#9be3b9"/>\n'
             f'<path d="M1175,45 L1175,195 M1090,120 L1260,120" stroke="{INK}" stroke-width="7"/>\n')
    # the table: a wooden top and a scalloped cloth
    body += f'<rect x="0" y="700" width="1500" height="300" fill="url(#table)"/>\n'
    body += f'<path d="M0,700 L1500,700" {ol(8)}/>\n'
    hem = "".join(f" Q{1450 - i * 100},880 {1400 - i * 100},830" for i in range(15))
    body += (f'<path d="M-10,700 L1510,700 L1510,830 L1500,830{hem} L-10,830 Z" '
             f'fill="url(#cloth)" {ol(6)}/>\n')
    for i in range(15):
        body += f'<circle cx="{i * 100 + 50}" cy="770" r="10" fill="#ff9fb5"/>\n'
    return svg(1500, 1000, body, defs)


def cake_cover():
    """880 x 900: a silver cloche over the whole bed, with a round knob on top."""
    defs = lin("silver", "#f4f7fb", "#aab6c4", 0, 0, 1, 0) + lin("rim", "#dfe6ee", "#9aa6b4")
    body = (f'<path d="M40,810 C40,330 230,130 440,130 C650,130 840,330 840,810 Z" '
            f'fill="url(#silver)" {ol(10)}/>\n')
    body += shine(250, 380, 60, 170, rot=20, op=0.7)
    body += shine(330, 230, 40, 60, rot=40, op=0.6)
    body += f'<rect x="10" y="800" width="860" height="70" rx="35" fill="url(#rim)" {ol(10)}/>\n'
    body += f'<ellipse cx="440" cy="112" rx="70" ry="40" fill="url(#rim)" {ol(10)}/>\n'
    body += f'<circle cx="440" cy="70" r="44" fill="url(#silver)" {ol(10)}/>\n'
    body += shine(425, 55, 14, 10, op=0.8)
    # a few sparkles so it reads as shiny, not grey
    for cx, cy, r in ((640, 300, 26), (700, 520, 18), (170, 600, 20)):
        body += (f'<polygon points="{mp.star_points(cx, cy, r, r * 0.35, 4)}" fill="#ffffff" '
                 f'{ol(3)}/>\n')
    return svg(880, 900, body, defs)


def tap_to_eat():
    """300 x 230: a round sign with a bitten cookie and a tapping finger."""
    defs = rad("sign", "#fffaf0", "#ffe08a") + rad("cookie", "#f5c27a", "#c98b5e")
    body = f'<rect x="8" y="8" width="284" height="214" rx="60" fill="url(#sign)" {ol(8)}/>\n'
    # the cookie with a bite out of its right side
    cx, cy, r = 130, 118, 66
    body += (f'<path d="M{cx + r * math.cos(math.radians(-40)):.1f},{cy + r * math.sin(math.radians(-40)):.1f} '
             f'A{r},{r} 0 1 0 {cx + r * math.cos(math.radians(40)):.1f},{cy + r * math.sin(math.radians(40)):.1f} '
             f'Q{cx + 40},{cy + 20} {cx + 46},{cy} Q{cx + 36},{cy - 18} '
             f'{cx + r * math.cos(math.radians(-40)):.1f},{cy + r * math.sin(math.radians(-40)):.1f} Z" '
             f'fill="url(#cookie)" {ol(6)}/>\n')
    for dx, dy in ((-30, -22), (-8, 24), (20, -30), (-36, 22), (10, 2)):
        body += f'<ellipse cx="{cx + dx}" cy="{cy + dy}" rx="9" ry="7" fill="#6b3f26"/>\n'
    # crumbs flying off the bite
    for x, y, s in ((212, 90, 9), (232, 120, 7), (214, 148, 6)):
        body += f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="2" fill="#c98b5e" {ol(2)}/>\n'
    # the tapping finger, from the lower right
    body += (f'<path d="M250,215 L214,160 Q204,144 216,138 Q228,132 238,148 L250,166 '
             f'L246,120 Q246,104 260,104 Q274,104 274,120 L278,176 Q284,204 268,222 Z" '
             f'fill="#ffe0c8" {ol(6)}/>\n')
    body += f'<path d="M196,128 Q186,116 192,106 M206,120 Q204,104 214,98" fill="none" {ol(4)}/>\n'
    return svg(300, 230, body, defs)


def bite_mark():
    """70 x 64: a round bite with the scallops of front teeth along its edge."""
    cx, cy = 35, 32
    pts = []
    for k in range(72):
        a = 2 * math.pi * k / 72
        r = 27 + 4 * abs(math.sin(a * 5))  # five tooth bumps all round
        pts.append(f"{f(cx + r * math.cos(a))},{f(cy + r * math.sin(a) * 0.92)}")
    return svg(70, 64, f'<polygon points="{" ".join(pts)}" fill="#ffffff"/>\n')


def make_eating():
    """Three quick crunches and a soft 'mm'."""
    rng = random.Random(10)
    ms.rng.seed(10)
    at = lambda seconds: int(seconds * ms.RATE)  # noqa: E731
    out = ms.silence(0.75)
    for i, start in enumerate((0.0, 0.16, 0.30)):
        crunch = ms.lowpass(ms.noise(0.09), 2200 - 400 * i)
        crunch = ms.multiply(crunch, ms.exp_env(len(crunch), 38, attack=0.003))
        ms.mix_into(out, crunch, at(start), gain=0.9 - 0.12 * i)
        for _ in range(6):
            tick = ms.multiply(ms.noise(0.012), ms.exp_env(at(0.012), 160))
            ms.mix_into(out, tick, at(start + rng.uniform(0.01, 0.08)), gain=0.35)
    hum = ms.tone(196, 0.3, "sine", attack=0.04, decay=0.1, sustain=0.5, release=0.12)
    ms.mix_into(out, hum, at(0.42), gain=0.35)
    return ms.fade(out)


def main():
    pictures = {
        "serving_room": serving_room(),
        "cake_cover": cake_cover(),
        "tap_to_eat": tap_to_eat(),
        "bite_mark": bite_mark(),
    }
    for name, text in pictures.items():
        marks.write(os.path.join(PICTURES, name + ".svg"), text)
    ms.write_wav(os.path.join(SOUNDS, "eating.wav"), make_eating())


if __name__ == "__main__":
    main()
