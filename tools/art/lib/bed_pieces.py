"""Draw the seven pieces of the bed cake, in every look the scenes need.

The bed is built from seven cake pieces, always named and ordered base,
middle, pillars, back, middle_front, front, pillow. Each piece has one outline
(a list of polygons in picture units, y down) and a few details (seams,
buttons, a heart); every picture of a piece is that outline drawn with some
fill, so the scenes that cut, bake and colour the pieces show the same shape:

    from lib import bed_pieces as bp
    svg_text = bp.draw("pillow", bp.Fill(colour="#ff9fb5"))
    svg_text = bp.draw("front", bp.Fill(pattern="hearts"))
    svg_text = bp.draw("back", bp.RAW)

Where each piece sits in the assembled bed is PARTS (docs/bed-pieces.md).
`write_all` writes every picture into content/pictures/bed/ (the colouring
scene's generator, tools/art/scene66.py, calls it).

Only path, circle, ellipse, rect, polygon, g and linear gradients are used,
so nanosvg (SDL2_image) draws them; it has no clip paths, so patterns are
laid out inside the outline by hand (point and segment tests below).
"""
import math
import os
from dataclasses import dataclass

from lib import marks
from lib.svg import INK, darker, f, lighter, lin, svg

PAD = 8          # room for the outline's stroke around the shape
OUTLINE = 7      # the dark outline's width

# ------------------------------------------------------------ the parts


@dataclass(frozen=True)
class Part:
    name: str
    width: float      # picture units (100 to a world unit), outline included
    height: float
    centre: tuple     # where the picture's centre sits in the assembled bed, world units
    order: int        # sorting order in the assembled bed (higher on top)
    patterned: bool   # takes a pattern after its colour
    cut: bool         # cut from dough and baked (the pillars are not)


# The bed seen from its foot end, its middle at x = BED_X. The big slabs
# overlap: every later piece sits on the earlier ones.
BED_X = -1.7
PARTS = [
    Part("base", 826, 376, (BED_X, -2.9), 1, False, True),
    Part("middle", 656, 336, (BED_X, -1.0), 4, True, True),
    Part("pillars", 756, 676, (BED_X, 0.1), 3, False, False),
    Part("back", 536, 246, (BED_X, 1.72), 2, True, True),
    Part("middle_front", 676, 166, (BED_X, -2.72), 6, True, True),
    Part("front", 576, 196, (BED_X, -0.9), 7, True, True),
    Part("pillow", 276, 150, (BED_X, 0.48), 8, True, True),
]
PART_NAMES = [p.name for p in PARTS]


def part(name):
    for p in PARTS:
        if p.name == name:
            return p
    raise KeyError(name)


# ------------------------------------------------------------ outline geometry


def rounded_rect(x0, y0, x1, y1, r, steps=6):
    """Corner-rounded rectangle as a polygon, clockwise from the top left."""
    pts = []
    corners = [(x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)]
    for cx, cy, a0 in corners:
        for k in range(steps + 1):
            a = math.radians(a0 + 90 * k / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arch(x0, y0, x1, y1, shoulder, r=24, steps=16):
    """A board with an arched top: straight sides up to `shoulder`, then a half ellipse."""
    cx, rx, ry = (x0 + x1) / 2, (x1 - x0) / 2, shoulder - y0
    pts = [(x0, shoulder)]
    for k in range(1, steps):
        a = math.pi - math.pi * k / steps
        pts.append((cx + rx * math.cos(a), shoulder - ry * math.sin(a)))
    pts.append((x1, shoulder))
    for k in range(7):
        a = math.radians(90 * k / 6)
        pts.append((x1 - r + r * math.cos(a), y1 - r + r * math.sin(a)))
    for k in range(7):
        a = math.radians(90 + 90 * k / 6)
        pts.append((x0 + r + r * math.cos(a), y1 - r + r * math.sin(a)))
    return pts


def scalloped(x0, y0, x1, y1, r, bumps, depth):
    """A blanket: rounded top corners, a bottom hem of `bumps` round scallops."""
    pts = []
    for k in range(7):
        a = math.radians(180 + 90 * k / 6)
        pts.append((x0 + r + r * math.cos(a), y0 + r + r * math.sin(a)))
    for k in range(7):
        a = math.radians(270 + 90 * k / 6)
        pts.append((x1 - r + r * math.cos(a), y0 + r + r * math.sin(a)))
    bottom = y1 - depth
    pts.append((x1, bottom))
    w = (x1 - x0) / bumps
    for b in range(bumps):
        right = x1 - b * w
        for k in range(1, 9):
            a = math.pi * k / 8
            pts.append((right - w / 2 + (w / 2) * math.cos(a), bottom + depth * math.sin(a)))
    return pts


def puffy(cx, cy, rx, ry, power=0.45, steps=64):
    """A pillow: a superellipse, fat in the middle and soft at the corners."""
    pts = []
    for k in range(steps):
        a = 2 * math.pi * k / steps
        c, s = math.cos(a), math.sin(a)
        pts.append((cx + rx * math.copysign(abs(c) ** power, c), cy + ry * math.copysign(abs(s) ** power, s)))
    return pts


def circle(cx, cy, r, steps=28):
    return [(cx + r * math.cos(2 * math.pi * k / steps), cy + r * math.sin(2 * math.pi * k / steps))
            for k in range(steps)]


def outline(name):
    """The polygons of one part, in its picture's units."""
    p = part(name)
    x0, y0, x1, y1 = PAD, PAD, p.width - PAD, p.height - PAD
    if name == "base":
        return [rounded_rect(x0, y0, x1, y1, 120)]
    if name == "middle":
        return [rounded_rect(x0, y0, x1, y1, 70)]
    if name == "pillars":
        post_w, ball = 70, 46
        top = y0 + 2 * ball - 8
        left = rounded_rect(x0 + ball - post_w / 2, top, x0 + ball + post_w / 2, y1, 26)
        right = rounded_rect(x1 - ball - post_w / 2, top, x1 - ball + post_w / 2, y1, 26)
        return [left, right, circle(x0 + ball, y0 + ball, ball), circle(x1 - ball, y0 + ball, ball)]
    if name == "back":
        return [arch(x0, y0, x1, y1, y0 + (y1 - y0) * 0.55)]
    if name == "middle_front":
        return [rounded_rect(x0, y0, x1, y1, 40)]
    if name == "front":
        return [scalloped(x0, y0, x1, y1, 40, 7, 30)]
    if name == "pillow":
        return [puffy(p.width / 2, p.height / 2, (x1 - x0) / 2, (y1 - y0) / 2)]
    raise KeyError(name)


def path_of(poly):
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in poly) + " Z"


def inside(poly, x, y):
    """Even-odd point test."""
    hit = False
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            hit = not hit
    return hit


def edge_distance(poly, x, y):
    best = float("inf")
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy or 1)))
        best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
    return best


def well_inside(poly, x, y, margin):
    return inside(poly, x, y) and edge_distance(poly, x, y) >= margin


def chords(poly, angle_deg, spacing, margin):
    """Segments of parallel lines that lie inside the polygon, shortened by margin at each end."""
    a = math.radians(angle_deg)
    ux, uy = math.cos(a), math.sin(a)      # along the lines
    nx, ny = -uy, ux                       # across them
    offs = [x * nx + y * ny for x, y in poly]
    segs = []
    o = min(offs) + spacing / 2
    while o < max(offs):
        hits = []
        n = len(poly)
        for i in range(n):
            (ax, ay), (bx, by) = poly[i], poly[(i + 1) % n]
            oa, ob = offs[i], offs[(i + 1) % n]
            if (oa > o) != (ob > o):
                t = (o - oa) / (ob - oa)
                px, py = ax + t * (bx - ax), ay + t * (by - ay)
                hits.append(px * ux + py * uy)
        hits.sort()
        for s0, s1 in zip(hits[0::2], hits[1::2]):
            if s1 - s0 > 2 * margin:
                s0, s1 = s0 + margin, s1 - margin
                segs.append(((o * nx + s0 * ux, o * ny + s0 * uy), (o * nx + s1 * ux, o * ny + s1 * uy)))
        o += spacing
    return segs


# ------------------------------------------------------------ colours and patterns

# Icing colours a child can choose, in the order of the colour panels.
COLOURS = [
    ("pink", "#ff9fb5"),
    ("red", "#f4646a"),
    ("orange", "#ffad5c"),
    ("yellow", "#ffe066"),
    ("mint", "#8fe0b0"),
    ("blue", "#8cc8f0"),
    ("purple", "#c3a6ef"),
    ("chocolate", "#9a6544"),
]

# Patterns, in the order of the pattern panels: the icing under it and the motif's colours.
PATTERNS = [
    ("dots", "#ff9fb5", "#ffffff"),
    ("stripes", "#8fe0b0", "#ffffff"),
    ("hearts", "#c3a6ef", "#f4646a"),
    ("stars", "#8cc8f0", "#ffe066"),
    ("checks", "#ffe066", "#ffad5c"),
    ("flowers", "#ffcfa8", "#ffffff"),
]
COLOUR_NAMES = [c for c, _ in COLOURS]
PATTERN_NAMES = [p for p, _, _ in PATTERNS]


@dataclass(frozen=True)
class Fill:
    """How a part is filled: a plain colour, a pattern, the dough, the baked crust or nothing."""
    colour: str = ""
    pattern: str = ""
    dough: str = ""       # "raw", "baked" or "toasted"
    empty: bool = False   # outline only


RAW = Fill(dough="raw")
BAKED = Fill(dough="baked")
# Baked to be tinted by the fruit: a pale crumb under a golden top, so a tint
# colours the cake and leaves the crust toasted (the oven trays and the pots).
TOASTED = Fill(dough="toasted")
OUTLINE_ONLY = Fill(empty=True)


def base_colour(fill):
    if fill.pattern:
        return next(base for name, base, _ in PATTERNS if name == fill.pattern)
    if fill.dough == "raw":
        return "#f8e6c4"
    if fill.dough == "baked":
        return "#dc9c52"
    if fill.dough == "toasted":
        return "#fff3e2"
    return fill.colour


# ------------------------------------------------------------ details


def details(name, w, h, tone):
    """Seams, buttons and trims drawn over the fill, in a shade of it."""
    x0, y0, x1, y1 = PAD, PAD, w - PAD, h - PAD
    line = f'fill="none" stroke="{tone}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round"'
    thin = f'fill="none" stroke="{tone}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"'
    d = ""
    if name == "base":
        rim = y0 + (y1 - y0) * 0.42
        d += f'<path d="M{x0 + 40},{f(rim)} Q{w / 2},{f(rim + 46)} {x1 - 40},{f(rim)}" {line}/>\n'
        for k in range(11):
            cx = x0 + 90 + k * (x1 - x0 - 180) / 10
            d += f'<circle cx="{f(cx)}" cy="{f(y1 - 44)}" r="13" fill="{tone}" fill-opacity="0.7"/>\n'
    elif name == "middle":
        seam = y0 + (y1 - y0) * 0.64
        d += f'<path d="M{x0 + 20},{f(seam)} L{x1 - 20},{f(seam)}" {line}/>\n'
        for row, y in enumerate((y0 + 62, y0 + 142)):
            for k in range(5 + row % 2):
                cx = x0 + 110 + (k + (0.5 if row % 2 == 0 else 0)) * (x1 - x0 - 220) / 5
                if cx < x1 - 90:
                    d += f'<circle cx="{f(cx)}" cy="{f(y)}" r="9" fill="{tone}"/>\n'
        d += f'<path d="M{x0 + 50},{f(seam + 30)} L{x1 - 50},{f(seam + 30)}" {thin} stroke-dasharray="14 12"/>\n'
    elif name == "pillars":
        for cx in (x0 + 46, x1 - 46):
            for y in (y0 + 130, y0 + 150, y1 - 60):
                d += f'<path d="M{f(cx - 28)},{f(y)} L{f(cx + 28)},{f(y)}" {thin}/>\n'
    elif name == "back":
        shoulder = y0 + (y1 - y0) * 0.55
        inner = arch(x0 + 34, y0 + 30, x1 - 34, y1 - 26, shoulder + 8, r=16)
        d += f'<path d="{path_of(inner)}" {thin}/>\n'
        d += heart(w / 2, y0 + 100, 34, tone)
    elif name == "middle_front":
        mid = w / 2
        for a, b in ((x0 + 36, mid - 14), (mid + 14, x1 - 36)):
            d += (f'<rect x="{f(a)}" y="{y0 + 30}" width="{f(b - a)}" height="{f(y1 - y0 - 60)}" rx="22" '
                  f'{thin}/>\n')
            d += f'<circle cx="{f((a + b) / 2)}" cy="{f(h / 2)}" r="12" fill="{tone}"/>\n'
    elif name == "front":
        hem = y0 + 46
        d += f'<path d="M{x0 + 12},{hem} L{x1 - 12},{hem}" {line}/>\n'
        d += f'<path d="M{x0 + 30},{hem + 22} L{x1 - 30},{hem + 22}" {thin} stroke-dasharray="12 12"/>\n'
    elif name == "pillow":
        cx, cy = w / 2, h / 2
        for sx in (-1, 1):
            for sy in (-1, 1):
                ax, ay = cx + sx * (w / 2 - 30), cy + sy * (h / 2 - 26)
                d += (f'<path d="M{f(ax)},{f(ay)} Q{f(ax - sx * 16)},{f(ay - sy * 4)} {f(ax - sx * 26)},'
                      f'{f(ay - sy * 16)}" {thin}/>\n')
    return d


def heart(cx, cy, s, colour, opacity=1.0):
    return (f'<path d="M{f(cx)},{f(cy + s * 0.9)} C{f(cx - s * 1.3)},{f(cy + s * 0.1)} {f(cx - s * 0.9)},'
            f'{f(cy - s * 0.9)} {f(cx)},{f(cy - s * 0.35)} C{f(cx + s * 0.9)},{f(cy - s * 0.9)} '
            f'{f(cx + s * 1.3)},{f(cy + s * 0.1)} {f(cx)},{f(cy + s * 0.9)} Z" fill="{colour}" '
            f'fill-opacity="{opacity}"/>\n')


def star(cx, cy, ro, colour):
    pts = []
    for k in range(10):
        r = ro if k % 2 == 0 else ro * 0.45
        a = math.radians(-90 + k * 36)
        pts.append(f"{f(cx + r * math.cos(a))},{f(cy + r * math.sin(a))}")
    return f'<polygon points="{" ".join(pts)}" fill="{colour}" stroke="{colour}" stroke-width="4" stroke-linejoin="round"/>\n'


def flower(cx, cy, r, petal, middle):
    d = ""
    for k in range(5):
        a = math.radians(-90 + k * 72)
        d += f'<circle cx="{f(cx + r * 0.62 * math.cos(a))}" cy="{f(cy + r * 0.62 * math.sin(a))}" r="{f(r * 0.45)}" fill="{petal}"/>\n'
    return d + f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 0.36)}" fill="{middle}"/>\n'


def grid_points(polys, step, margin, stagger=True):
    xs = [x for poly in polys for x, _ in poly]
    ys = [y for poly in polys for _, y in poly]
    pts = []
    row = 0
    y = min(ys) + step / 2
    while y < max(ys):
        x = min(xs) + step / 2 + (step / 2 if stagger and row % 2 else 0)
        while x < max(xs):
            if any(well_inside(p, x, y, margin) for p in polys):
                pts.append((x, y))
            x += step
        y += step * (0.87 if stagger else 1)
        row += 1
    return pts


def pattern_layer(kind, polys, motif):
    d = ""
    if kind == "dots":
        for x, y in grid_points(polys, 62, 22):
            d += f'<circle cx="{f(x)}" cy="{f(y)}" r="14" fill="{motif}"/>\n'
    elif kind == "stripes":
        for poly in polys:
            for (ax, ay), (bx, by) in chords(poly, -35, 64, 22):
                d += (f'<path d="M{f(ax)},{f(ay)} L{f(bx)},{f(by)}" stroke="{motif}" stroke-width="22" '
                      'stroke-linecap="round" fill="none"/>\n')
    elif kind == "hearts":
        for x, y in grid_points(polys, 74, 30):
            d += heart(x, y, 17, motif)
    elif kind == "stars":
        for x, y in grid_points(polys, 76, 30):
            d += star(x, y, 22, motif)
    elif kind == "checks":
        size = 40
        for poly in polys:
            xs = [x for x, _ in poly]
            ys = [y for _, y in poly]
            # squares centred in the shape, so a small pillow still gets a full board
            x_start = (min(xs) + max(xs)) / 2 - size * math.ceil((max(xs) - min(xs)) / (2 * size))
            y_start = (min(ys) + max(ys)) / 2 - size * math.ceil((max(ys) - min(ys)) / (2 * size))
            y, j = y_start, 0
            while y < max(ys):
                x, i = x_start, 0
                while x < max(xs):
                    corners = [(x, y), (x + size, y), (x, y + size), (x + size, y + size)]
                    if (i + j) % 2 == 0 and all(well_inside(poly, cx, cy, 8) for cx, cy in corners):
                        d += (f'<rect x="{f(x)}" y="{f(y)}" width="{size}" height="{size}" rx="7" '
                              f'fill="{motif}" fill-opacity="0.85"/>\n')
                    x += size
                    i += 1
                y += size
                j += 1
    elif kind == "flowers":
        for x, y in grid_points(polys, 84, 32):
            d += flower(x, y, 26, motif, "#ffd65c")
    return d


# ------------------------------------------------------------ drawing


def draw(name, fill):
    """The SVG text of part `name` drawn with `fill`."""
    p = part(name)
    defs, body = layers(name, fill, "g")
    return svg(p.width, p.height, body, defs)


def draw_group(placed, fill, width, height):
    """Several parts in one picture of width x height, all drawn with `fill`:
    `placed` is a list of (part, x, y, scale), (x, y) where the part's top left
    goes, in the picture's units."""
    defs, body = "", ""
    for k, (name, x, y, scale) in enumerate(placed):
        d, b = layers(name, fill, f"g{k}")
        defs += d
        body += f'<g transform="translate({f(x)} {f(y)}) scale({scale})">\n{b}</g>\n'
    return svg(width, height, body, defs)


def layers(name, fill, gid):
    """(defs, body) of part `name` drawn with `fill`, its gradient named `gid`."""
    p = part(name)
    w, h = p.width, p.height
    polys = outline(name)
    stroke = f'stroke="{INK}" stroke-width="{OUTLINE}" stroke-linejoin="round" stroke-linecap="round"'
    if fill.empty:
        body = "".join(f'<path d="{path_of(poly)}" fill="none" {stroke}/>\n' for poly in polys)
        return "", body
    c = base_colour(fill)
    if fill.dough == "toasted":
        defs = lin(gid, "#f0b86e", c, y2=0.55)
    else:
        defs = lin(gid, lighter(c, 0.3), c if fill.dough != "baked" else "#c98440")
    body = "".join(f'<path d="{path_of(poly)}" fill="url(#{gid})"/>\n' for poly in polys)
    if fill.dough == "raw":
        for x, y in grid_points(polys, 46, 16):
            jitter = math.sin(x * 12.9898 + y * 78.233) * 9
            body += f'<circle cx="{f(x + jitter)}" cy="{f(y - jitter)}" r="3" fill="#e8cfa2"/>\n'
    if fill.dough in ("baked", "toasted"):
        # toasted freckles (a crust along the edge would show outside the outline:
        # nanosvg has no clipping)
        for x, y in grid_points(polys, 70, 24):
            jitter = math.sin(x * 4.1 + y * 7.3) * 14
            body += (f'<circle cx="{f(x + jitter)}" cy="{f(y + jitter / 2)}" r="5" fill="#b8732f" '
                     'fill-opacity="0.35"/>\n')
    if fill.pattern:
        motif = next(m for n, _, m in PATTERNS if n == fill.pattern)
        body += pattern_layer(fill.pattern, polys, motif)
    body += details(name, w, h, darker(c, 0.28))
    # a soft shine on the upper left of the biggest polygon
    main = max(polys, key=lambda q: (max(x for x, _ in q) - min(x for x, _ in q)) * (max(y for _, y in q) - min(y for _, y in q)))
    mx0, my0 = min(x for x, _ in main), min(y for _, y in main)
    mx1, my1 = max(x for x, _ in main), max(y for _, y in main)
    sx, sy = mx0 + (mx1 - mx0) * 0.2, my0 + (my1 - my0) * 0.22
    if well_inside(main, sx, sy, 10):
        rx, ry = min(60, (mx1 - mx0) * 0.1), min(16, (my1 - my0) * 0.07)
        body += (f'<ellipse cx="{f(sx)}" cy="{f(sy)}" rx="{f(rx)}" ry="{f(ry)}" fill="#ffffff" '
                 f'fill-opacity="0.45" transform="rotate(-12 {f(sx)} {f(sy)})"/>\n')
    body += "".join(f'<path d="{path_of(poly)}" fill="none" {stroke}/>\n' for poly in polys)
    return defs, body


def picture_name(name, look):
    """The picture's name under content/pictures/, e.g. "bed/pillow_hearts"."""
    return f"bed/{name}_{look}"


def looks(p):
    """Every look of part p, as (look, Fill)."""
    out = [("outline", OUTLINE_ONLY), ("raw", RAW), ("baked", BAKED), ("toasted", TOASTED)]
    out += [(c, Fill(colour=v)) for c, v in COLOURS]
    if p.patterned:
        out += [(n, Fill(pattern=n)) for n in PATTERN_NAMES]
    return out


def write_all(pictures_dir):
    folder = os.path.join(pictures_dir, "bed")
    os.makedirs(folder, exist_ok=True)
    count = 0
    for p in PARTS:
        for look, fill in looks(p):
            marks.write(os.path.join(pictures_dir, picture_name(p.name, look) + ".svg"),
                        draw(p.name, fill))
            count += 1
    return count
