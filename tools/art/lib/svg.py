"""The drawing kit every picture generator shares: the palette, the outline,
gradients, shapes, the picture tables and the writer that marks each file as
generated.

Pictures are plain SVG 1.1: only path, circle, ellipse, rect, polygon, g and
linear/radial gradients, so they rasterise with nanosvg (SDL2_image). The
engine sizes sprites at 100 picture units per world unit.
"""
import math
import os
import sys

from lib import marks

INK = "#3b2a20"   # outline colour
SW = 5            # default outline width

# warm pastel palette
CREAM = "#fff4e0"
WHITE = "#ffffff"
PEACH = "#ffcfa8"
PINK = "#ff9fb5"
ROSE = "#f7748f"
RED = "#f25c5c"
MINT = "#9be3b9"
GREEN = "#6cc96c"
LEAF = "#7acb6a"
SKY = "#8cc8f0"
BUTTER = "#ffe08a"
YELLOW = "#ffd65c"
ORANGE = "#ffad5c"
LAVENDER = "#c9b3f0"
BROWN = "#c98b5e"
CHOC = "#8a5a3b"


def ol(width=SW):
    """Outline attributes."""
    return (f'stroke="{INK}" stroke-width="{width}" '
            'stroke-linejoin="round" stroke-linecap="round"')


def f(v):
    """Format a number compactly."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star_points(cx, cy, ro, ri, n=5, rot=-90.0, squash=1.0):
    pts = []
    for k in range(2 * n):
        r = ro if k % 2 == 0 else ri
        x, y = polar(0, 0, r, rot + k * 180.0 / n)
        pts.append(f"{f(cx + x)},{f(cy + y * squash)}")
    return " ".join(pts)


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{d}{body}</svg>\n')


def keep_clear(name, x0, y0, x1, y1):
    """Marks a piece of furniture painted into a backdrop (a shelf, a clock, the
    jars) by its box in picture units, so the layout check (tests/layout_check.hpp)
    can tell a button standing on it. A comment: it draws nothing."""
    return f'<!-- keep clear "{name}" {f(x0)} {f(y0)} {f(x1)} {f(y1)} -->\n'


# Gradient coordinates are written in percent: nanosvg reads unitless numbers
# as absolute picture units even in objectBoundingBox mode.
def pc(v):
    return f"{f(v * 100)}%"


def lin(id_, c0, c1, x1=0, y1=0, x2=0, y2=1):
    return (f'<linearGradient id="{id_}" x1="{pc(x1)}" y1="{pc(y1)}" x2="{pc(x2)}" y2="{pc(y2)}">'
            f'<stop offset="0" stop-color="{c0}"/><stop offset="1" stop-color="{c1}"/>'
            '</linearGradient>')


def rad(id_, c0, c1, cx=0.4, cy=0.35, r=0.7):
    return (f'<radialGradient id="{id_}" cx="{pc(cx)}" cy="{pc(cy)}" r="{pc(r)}" '
            f'fx="{pc(cx)}" fy="{pc(cy)}">'
            f'<stop offset="0" stop-color="{c0}"/><stop offset="1" stop-color="{c1}"/>'
            '</radialGradient>')


def mix(c0, c1, t):
    """Colour c0 moved towards c1 by t (0..1), both as #rrggbb."""
    a = [int(c0[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.3):
    """Towards the outline's brown rather than black, so shades stay warm."""
    return mix(c, INK, t)


def shine(cx, cy, rx, ry, rot=-25, op=0.55):
    """A soft white highlight."""
    return (f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#ffffff" '
            f'fill-opacity="{op}" transform="rotate({rot} {f(cx)} {f(cy)})"/>\n')


def leaf(x0, y0, x1, y1, bulge=0.45, colour=LEAF, width=4):
    """A leaf from (x0,y0) to (x1,y1) with a centre vein."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = x1 - x0, y1 - y0
    nx, ny = -dy * bulge, dx * bulge
    return (f'<path d="M{f(x0)},{f(y0)} Q{f(mx + nx)},{f(my + ny)} {f(x1)},{f(y1)} '
            f'Q{f(mx - nx)},{f(my - ny)} {f(x0)},{f(y0)} Z" fill="{colour}" {ol(width)}/>\n'
            f'<path d="M{f(x0)},{f(y0)} L{f(mx + 0.15 * dx)},{f(my + 0.15 * dy)}" fill="none" '
            f'{ol(3)}/>\n')


def round_button(cx, cy, r, c0, c1, gid, width=SW):
    """A round button face: gradient disc, outline, top highlight."""
    defs = lin(gid, c0, c1)
    body = (f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="url(#{gid})" {ol(width)}/>\n'
            f'<path d="M{f(cx - r * 0.62)},{f(cy - r * 0.28)} Q{f(cx - r * 0.55)},{f(cy - r * 0.78)} '
            f'{f(cx)},{f(cy - r * 0.8)} Q{f(cx + r * 0.42)},{f(cy - r * 0.8)} {f(cx + r * 0.5)},{f(cy - r * 0.6)} '
            f'Q{f(cx)},{f(cy - r * 0.62)} {f(cx - r * 0.62)},{f(cy - r * 0.28)} Z" fill="#ffffff" '
            'fill-opacity="0.45"/>\n')
    return defs, body


def double_stroke(d, outer, inner, colour):
    """A thick line with a dark outline (drawn twice)."""
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{outer}" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n'
            f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{inner}" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n')


def play_triangle(fill, cx=130, cy=130, s=1.0):
    pts = [(-25, -52), (-25, 52), (62, 0)]
    p = " ".join(f"{f(cx + x * s)},{f(cy + y * s)}" for x, y in pts)
    return f'<polygon points="{p}" fill="{fill}" {ol(7)}/>\n'


def registry():
    """A fresh picture table and the decorator that fills it. Every generator
    keeps a table of its own, so running one writes only its own pictures."""
    table = {}

    def picture(name):
        def reg(fn):
            table[name] = fn
            return fn
        return reg
    return table, picture


def write_pictures(folder, table, say=True):
    """Draw every picture of the table into folder as <name>.svg."""
    os.makedirs(folder, exist_ok=True)
    for name, fn in table.items():
        path = os.path.join(folder, name + ".svg")
        marks.write(path, fn())
        if say:
            print(f"wrote {os.path.normpath(path)} ({os.path.getsize(path)} bytes)")


CONTENT = os.path.join(marks.ROOT, "content")


def content_folders(*kinds):
    """The folders a generator writes into: those named on its command line, in
    order, and content/<kind> for each one left out."""
    return [sys.argv[i + 1] if len(sys.argv) > i + 1 else os.path.join(CONTENT, kind)
            for i, kind in enumerate(kinds)]
