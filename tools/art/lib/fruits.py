"""The fruits, drawn once for the selection screen's cards and for every scene
that shows the chosen fruit again (the treats table, the decorations).
"""
import math

from lib.svg import (CHOC, GREEN, INK, LEAF, double_stroke, f, leaf, lin, ol, polar, rad, registry,
                     shine, star_points, svg)

PICTURES, picture = registry()

# The dough made with each fruit's juice, one tint a fruit in the selection
# screen's order (apple ... blueberry): light food shades that multiply a pale
# dough or crumb picture into the fruit's colour (FruitTint in the scenes).
DOUGH_TINTS = ["#ffd2c9", "#fff1b3", "#ffc9d6", "#ffd9ad", "#e4d0f7", "#ffc7cf", "#fff0a6",
               "#ffbcc6", "#ffdd9e", "#daf0b3", "#c3b5fb"]

@picture("fruit_apple")
def fruit_apple():
    defs = rad("ap", "#ff9090", "#e8474f")
    b = f'<path d="M70,42 Q70,26 80,14" fill="none" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>\n'
    b += leaf(78, 28, 114, 18, 0.4)
    b += (f'<path d="M70,42 C90,26 130,34 128,76 C126,110 102,132 86,128 C78,126 74,122 70,122 '
          f'C66,122 62,126 54,128 C38,132 14,110 12,76 C10,34 50,26 70,42 Z" fill="url(#ap)" {ol()}/>\n')
    b += shine(42, 68, 9, 17, rot=20, op=0.6)
    return svg(140, 140, b, defs)


@picture("fruit_banana")
def fruit_banana():
    defs = lin("bn", "#fff09a", "#ffd24a", 0, 0, 1, 1)
    b = (f'<path d="M30,28 C18,84 58,132 124,104 Q130,100 126,92 C80,104 50,72 46,28 Z" '
         f'fill="url(#bn)" {ol()}/>\n')
    b += f'<path d="M42,44 C44,80 74,104 112,100" fill="none" stroke="#e0a936" stroke-width="4" stroke-linecap="round"/>\n'
    b += f'<path d="M30,30 L32,14 L46,14 L46,30 Z" fill="{CHOC}" {ol(4)}/>\n'
    b += f'<circle cx="125" cy="98" r="5" fill="{CHOC}"/>\n'
    b += shine(36, 70, 4, 16, rot=-15, op=0.6)
    return svg(140, 140, b, defs)


@picture("fruit_strawberry")
def fruit_strawberry():
    defs = rad("sb", "#ff8a93", "#e8404f")
    b = (f'<path d="M70,130 C40,118 12,84 16,58 C20,36 50,36 70,44 C90,36 120,36 124,58 '
         f'C128,84 100,118 70,130 Z" fill="url(#sb)" {ol()}/>\n')
    for x, y in ((44, 62), (70, 60), (96, 62), (34, 84), (58, 80), (82, 80), (106, 84),
                 (48, 100), (70, 98), (92, 100), (60, 116), (80, 116)):
        b += f'<ellipse cx="{x}" cy="{y}" rx="3" ry="4.5" fill="#ffe9a8"/>\n'
    b += f'<polygon points="{star_points(70, 42, 34, 12, 5, -90, 0.55)}" fill="{LEAF}" {ol(4)}/>\n'
    b += f'<path d="M70,36 Q70,22 78,12" fill="none" {ol(6)}/>\n'
    b += shine(38, 70, 6, 12, rot=20, op=0.5)
    return svg(140, 140, b, defs)


@picture("fruit_orange")
def fruit_orange():
    defs = rad("or", "#ffc77a", "#ff9434")
    b = f'<circle cx="70" cy="78" r="55" fill="url(#or)" {ol()}/>\n'
    for x, y in ((52, 58), (88, 62), (100, 88), (76, 104), (46, 96), (70, 80), (94, 112), (40, 76)):
        b += f'<circle cx="{x}" cy="{y}" r="2.2" fill="#e07a22"/>\n'
    b += f'<path d="M70,26 L72,16" fill="none" {ol(7)}/>\n'
    b += leaf(72, 20, 104, 12, 0.4)
    b += shine(46, 58, 9, 15, rot=30, op=0.55)
    return svg(140, 140, b, defs)


@picture("fruit_grapes")
def fruit_grapes():
    defs = rad("gr", "#caa6f2", "#8b5cc6", 0.35, 0.3, 0.75)
    b = f'<path d="M70,36 Q72,20 84,12" fill="none" {ol(6)}/>\n'
    b += leaf(70, 26, 34, 14, 0.4)
    for row in (((70, 112),), ((54, 88), (86, 88)), ((38, 62), (70, 60), (102, 62))):
        for x, y in row:
            b += f'<circle cx="{x}" cy="{y}" r="18" fill="url(#gr)" {ol(4)}/>\n'
            b += f'<circle cx="{x - 6}" cy="{y - 6}" r="4.5" fill="#ffffff" fill-opacity="0.7"/>\n'
    return svg(140, 140, b, defs)


@picture("fruit_watermelon")
def fruit_watermelon():
    b = f'<path d="M10,44 L130,44 A60,60 0 0 1 10,44 Z" fill="{GREEN}" {ol()}/>\n'
    b += f'<path d="M20,44 L120,44 A50,50 0 0 1 20,44 Z" fill="#e4f7cc"/>\n'
    b += f'<path d="M27,44 L113,44 A43,43 0 0 1 27,44 Z" fill="#ff7a8a"/>\n'
    b += f'<path d="M10,44 L130,44" fill="none" {ol()}/>\n'
    for x, y, a in ((50, 60, 20), (70, 68, 0), (90, 60, -20), (60, 80, 10), (80, 80, -10)):
        b += f'<ellipse cx="{x}" cy="{y}" rx="3.5" ry="6" fill="{INK}" transform="rotate({a} {x} {y})"/>\n'
    return svg(140, 140, b)


def chords(cx, cy, rx, ry, step, slope):
    """Line segments y = slope*x + c clipped to an ellipse, for a criss-cross pattern."""
    segs = []
    c = -400.0
    while c < 400.0:
        # substitute x = cx + u, y = slope*(cx+u) + c, solve ((u/rx)^2 + ((y-cy)/ry)^2 = 1)
        k = slope * cx + c - cy
        A = 1 / rx ** 2 + slope ** 2 / ry ** 2
        B = 2 * slope * k / ry ** 2
        C = k ** 2 / ry ** 2 - 1
        disc = B * B - 4 * A * C
        if disc > 0:
            u0 = (-B - math.sqrt(disc)) / (2 * A)
            u1 = (-B + math.sqrt(disc)) / (2 * A)
            x0, x1 = cx + u0, cx + u1
            segs.append((x0, slope * x0 + c, x1, slope * x1 + c))
        c += step
    return segs


@picture("fruit_pineapple")
def fruit_pineapple():
    defs = rad("pa", "#ffe07a", "#f5b030")
    b = ""
    for pts in ("70,56 50,12 62,14 70,40", "70,56 90,12 78,14 70,40", "70,58 30,28 44,24 66,44",
                "70,58 110,28 96,24 74,44", "70,58 66,4 74,4 72,40"):
        b += f'<polygon points="{pts}" fill="{LEAF}" {ol(4)}/>\n'
    b += f'<ellipse cx="70" cy="94" rx="38" ry="42" fill="url(#pa)" {ol()}/>\n'
    d = ""
    for slope in (1.0, -1.0):
        for x0, y0, x1, y1 in chords(70, 94, 35, 39, 21, slope):
            d += f"M{f(x0)},{f(y0)} L{f(x1)},{f(y1)} "
    b += f'<path d="{d}" fill="none" stroke="#c98a22" stroke-width="3" stroke-linecap="round"/>\n'
    b += shine(54, 82, 6, 14, rot=15, op=0.5)
    return svg(140, 140, b, defs)


@picture("fruit_cherry")
def fruit_cherry():
    defs = rad("ch", "#ff7a86", "#d42f44")
    b = double_stroke("M44,86 Q52,44 82,18 M96,80 Q90,46 82,18", 10, 5, "#7fae4a")
    b += leaf(82, 18, 118, 22, 0.4)
    for x, y in ((44, 100), (96, 96)):
        b += f'<circle cx="{x}" cy="{y}" r="24" fill="url(#ch)" {ol()}/>\n'
        b += shine(x - 9, y - 8, 5, 8, op=0.7)
    return svg(140, 140, b, defs)


@picture("fruit_mango")
def fruit_mango():
    defs = ('<linearGradient id="mg" x1="0%" y1="0%" x2="100%" y2="100%">'
            '<stop offset="0" stop-color="#b9d95a"/><stop offset="0.35" stop-color="#ffd54f"/>'
            '<stop offset="0.75" stop-color="#ffa045"/><stop offset="1" stop-color="#f26b4a"/>'
            '</linearGradient>')
    b = f'<path d="M44,36 L38,20" fill="none" {ol(7)}/>\n'
    b += leaf(40, 24, 8, 14, 0.4)
    b += (f'<path d="M46,34 C78,22 124,48 128,88 C132,118 108,132 86,128 C56,124 40,104 30,82 '
          f'C20,60 26,42 46,34 Z" fill="url(#mg)" {ol()}/>\n')
    b += shine(48, 56, 7, 15, rot=-40, op=0.55)
    return svg(140, 140, b, defs)


@picture("fruit_kiwi")
def fruit_kiwi():
    b = f'<circle cx="70" cy="72" r="56" fill="#a9794d" {ol()}/>\n'
    b += f'<circle cx="70" cy="72" r="47" fill="#9fd45a"/>\n'
    b += f'<circle cx="70" cy="72" r="36" fill="#b8e27a"/>\n'
    b += f'<ellipse cx="70" cy="72" rx="16" ry="13" fill="#f4f7d6"/>\n'
    for k in range(12):
        a = k * 30
        x, y = polar(70, 72, 24, a)
        b += (f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="2.6" ry="5" fill="{INK}" '
              f'transform="rotate({a + 90} {f(x)} {f(y)})"/>\n')
    b += shine(48, 50, 8, 13, rot=40, op=0.35)
    return svg(140, 140, b)


@picture("fruit_blueberry")
def fruit_blueberry():
    defs = rad("bb", "#93a6f0", "#4f5fc2")
    b = leaf(84, 30, 120, 20, 0.4)
    for x, y in ((70, 54), (44, 92), (96, 92)):
        b += f'<circle cx="{x}" cy="{y}" r="29" fill="url(#bb)" {ol()}/>\n'
        b += f'<polygon points="{star_points(x, y - 14, 9, 4, 5)}" fill="#3a4590" stroke="#3a4590" stroke-width="2" stroke-linejoin="round"/>\n'
        b += shine(x - 12, y - 4, 5, 8, op=0.6)
    return svg(140, 140, b, defs)
