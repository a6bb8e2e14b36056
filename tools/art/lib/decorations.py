"""Draw the bed's design pieces for the assembly scene "Scene7".

Each design is a trim laid over one bed piece (pillars, back, front, base),
drawn in the piece's own picture space from its outline in bed_pieces, so it
fits whatever colour the child iced the piece with. Three little cake trees
stand beside the bed. Every design has two pictures:

    decor/<piece>_<design>        the trim alone, on a canvas whose centre is
                                  where the scene drops the piece (see PLACED)
    decor/<piece>_<design>_icon   the trim on a cream piece, for the panels

`write_all` writes them (the assembly scene's generator, tools/art/scene7.py,
calls it); `trim(piece, design)` gives the trim's SVG body in picture units.
"""
import math
import os

from lib import bed_pieces as bp
from lib import marks
from lib.svg import INK, f, ol, shine, svg

WHITE = "#ffffff"
PEARL = "#fff6ee"
GOLD = "#ffd65c"
RED = "#f4646a"
PINK = "#ff8fb1"
MINT = "#8fe0b0"
SKY = "#8cc8f0"
LEAF = "#6cc96c"
CANDY = ["#f4646a", "#ffad5c", "#ffe066", "#8fe0b0", "#8cc8f0", "#c3a6ef", "#ff9fb5"]

# The designs of each piece, in panel order.
DESIGNS = {
    "pillars": ["candy", "pearls", "bows", "flowers"],
    "back": ["crown", "pearls", "rainbow", "hearts"],
    "front": ["lace", "ribbon", "sprinkles", "stars"],
    "base": ["frill", "candies", "rope", "berries"],
}

# Where a placed piece comes to rest (y, in the bed's space, as the scene drops it).
PLACED = {"pillars": 0.62, "back": 0.97, "front": -0.71, "base": -2.57}


def ring(poly, spacing, inset=0.0, keep=lambda x, y: True):
    """Points every `spacing` units along a polygon, pulled `inset` towards its middle."""
    cx = sum(x for x, _ in poly) / len(poly)
    cy = sum(y for _, y in poly) / len(poly)
    out, carry = [], 0.0
    for i in range(len(poly)):
        (ax, ay), (bx, by) = poly[i], poly[(i + 1) % len(poly)]
        d = math.hypot(bx - ax, by - ay)
        t = carry
        while t < d:
            x, y = ax + (bx - ax) * t / d, ay + (by - ay) * t / d
            k = math.hypot(x - cx, y - cy) or 1
            px, py = x + (cx - x) / k * inset, y + (cy - y) / k * inset
            if keep(px, py):
                out.append((px, py))
            t += spacing
        carry = t - d
    return out


def pearl(x, y, r, colour=PEARL):
    return (f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{colour}" {ol(3)}/>\n'
            f'<circle cx="{f(x - r * 0.35)}" cy="{f(y - r * 0.35)}" r="{f(r * 0.3)}" fill="#ffffff"/>\n')


def heart(cx, cy, s, colour):
    return (f'<path d="M{f(cx)},{f(cy + s * 0.9)} C{f(cx - s * 1.3)},{f(cy + s * 0.1)} {f(cx - s * 0.9)},'
            f'{f(cy - s * 0.9)} {f(cx)},{f(cy - s * 0.35)} C{f(cx + s * 0.9)},{f(cy - s * 0.9)} '
            f'{f(cx + s * 1.3)},{f(cy + s * 0.1)} {f(cx)},{f(cy + s * 0.9)} Z" fill="{colour}" {ol(4)}/>\n')


def star(cx, cy, ro, colour, width=4):
    pts = []
    for k in range(10):
        r = ro if k % 2 == 0 else ro * 0.48
        a = math.radians(-90 + k * 36)
        pts.append(f"{f(cx + r * math.cos(a))},{f(cy + r * math.sin(a))}")
    return f'<polygon points="{" ".join(pts)}" fill="{colour}" {ol(width)}/>\n'


def flower(cx, cy, r, petal, middle=GOLD):
    d = ""
    for k in range(5):
        a = math.radians(-90 + k * 72)
        d += (f'<circle cx="{f(cx + r * 0.6 * math.cos(a))}" cy="{f(cy + r * 0.6 * math.sin(a))}" '
              f'r="{f(r * 0.46)}" fill="{petal}" {ol(3)}/>\n')
    return d + f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r * 0.36)}" fill="{middle}" {ol(3)}/>\n'


def bow(cx, cy, s, colour):
    d = (f'<path d="M{f(cx)},{f(cy)} C{f(cx - s * 1.4)},{f(cy - s * 1.1)} {f(cx - s * 1.6)},{f(cy + s * 0.9)} '
         f'{f(cx)},{f(cy)} Z" fill="{colour}" {ol(4)}/>\n')
    d += (f'<path d="M{f(cx)},{f(cy)} C{f(cx + s * 1.4)},{f(cy - s * 1.1)} {f(cx + s * 1.6)},{f(cy + s * 0.9)} '
          f'{f(cx)},{f(cy)} Z" fill="{colour}" {ol(4)}/>\n')
    d += (f'<path d="M{f(cx - s * 0.15)},{f(cy + s * 0.1)} L{f(cx - s * 0.55)},{f(cy + s * 1.2)} '
          f'L{f(cx - s * 0.2)},{f(cy + s * 1.05)} Z" fill="{colour}" {ol(3)}/>\n')
    d += (f'<path d="M{f(cx + s * 0.15)},{f(cy + s * 0.1)} L{f(cx + s * 0.55)},{f(cy + s * 1.2)} '
          f'L{f(cx + s * 0.2)},{f(cy + s * 1.05)} Z" fill="{colour}" {ol(3)}/>\n')
    return d + f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(s * 0.28)}" fill="{colour}" {ol(4)}/>\n'


def capsule(x, y, length, angle, colour, width=11):
    a = math.radians(angle)
    dx, dy = math.cos(a) * length / 2, math.sin(a) * length / 2
    return (f'<path d="M{f(x - dx)},{f(y - dy)} L{f(x + dx)},{f(y + dy)}" stroke="{INK}" '
            f'stroke-width="{width + 5}" stroke-linecap="round"/>\n'
            f'<path d="M{f(x - dx)},{f(y - dy)} L{f(x + dx)},{f(y + dy)}" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="round"/>\n')


def wavy(x0, x1, y, amp, waves, colour, width, outline=True):
    pts = []
    n = waves * 12
    for k in range(n + 1):
        x = x0 + (x1 - x0) * k / n
        pts.append(f"{f(x)},{f(y + amp * math.sin(2 * math.pi * waves * k / n))}")
    d = "M" + " L".join(pts)
    out = ""
    if outline:
        out += (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{width + 6}" '
                'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return out + (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
                  'stroke-linecap="round" stroke-linejoin="round"/>\n')


# ------------------------------------------------------------ the trims


def pillars_trim(design):
    left, right, ball_l, ball_r = bp.outline("pillars")
    posts, balls = (left, right), (ball_l, ball_r)
    centres = [(sum(x for x, _ in b) / len(b), sum(y for _, y in b) / len(b)) for b in balls]
    d = ""
    if design == "candy":
        for post in posts:
            for (ax, ay), (bx, by) in bp.chords(post, -35, 46, 4):
                d += (f'<path d="M{f(ax)},{f(ay)} L{f(bx)},{f(by)}" stroke="{RED}" stroke-width="18" '
                      'stroke-linecap="round"/>\n')
        for cx, cy in centres:
            d += f'<circle cx="{f(cx)}" cy="{f(cy)}" r="40" fill="{WHITE}" {ol(4)}/>\n'
            for k in range(3):
                a = 120 * k
                d += (f'<path d="M{f(cx)},{f(cy)} Q{f(cx + 30 * math.cos(math.radians(a)))},'
                      f'{f(cy + 30 * math.sin(math.radians(a)))} {f(cx + 40 * math.cos(math.radians(a + 60)))},'
                      f'{f(cy + 40 * math.sin(math.radians(a + 60)))}" fill="none" stroke="{RED}" '
                      'stroke-width="12" stroke-linecap="round"/>\n')
            d += shine(cx - 14, cy - 16, 9, 6)
    elif design == "pearls":
        for post in posts:
            xs = [x for x, _ in post]
            ys = [y for _, y in post]
            for x in (min(xs) + 12, max(xs) - 12):
                y = min(ys) + 22
                while y < max(ys) - 16:
                    d += pearl(x, y, 10)
                    y += 26
        for cx, cy in centres:
            d += f'<circle cx="{f(cx)}" cy="{f(cy)}" r="38" fill="{GOLD}" {ol(4)}/>\n'
            d += star(cx, cy, 22, "#fff3b0", 3) + shine(cx - 14, cy - 14, 9, 6)
    elif design == "bows":
        for post in posts:
            xs = [x for x, _ in post]
            ys = [y for _, y in post]
            cx = (min(xs) + max(xs)) / 2
            for y in (min(ys) + 60, min(ys) + 190):
                d += bow(cx, y, 30, PINK)
        for cx, cy in centres:
            d += heart(cx, cy + 4, 40, RED) + shine(cx - 16, cy - 12, 8, 5)
    elif design == "flowers":
        for post in posts:
            xs = [x for x, _ in post]
            ys = [y for _, y in post]
            cx = (min(xs) + max(xs)) / 2
            pts, y, side = [], min(ys) + 10, 1
            while y < max(ys) - 10:
                pts.append((cx + side * 20, y))
                y += 40
                side = -side
            path = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts)
            d += (f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="11" stroke-linejoin="round"/>\n'
                  f'<path d="{path}" fill="none" stroke="{LEAF}" stroke-width="6" stroke-linejoin="round"/>\n')
            for i, (x, y) in enumerate(pts[1::2]):
                d += flower(x, y, 22, [PINK, WHITE, "#c3a6ef"][i % 3])
        for cx, cy in centres:
            d += star(cx, cy - 4, 46, GOLD) + shine(cx - 10, cy - 14, 7, 5)
    return d


def back_trim(design):
    p = bp.part("back")
    (arch,) = bp.outline("back")
    w, h = p.width, p.height
    x0, y0, x1, y1 = bp.PAD, bp.PAD, w - bp.PAD, h - bp.PAD
    shoulder = y0 + (y1 - y0) * 0.55
    d = ""
    if design == "crown":
        cx, base = w / 2, y0 + 74
        pts = [(cx - 90, base), (cx - 104, base - 62), (cx - 52, base - 28), (cx, base - 78),
               (cx + 52, base - 28), (cx + 104, base - 62), (cx + 90, base)]
        d += f'<polygon points="{" ".join(f"{f(x)},{f(y)}" for x, y in pts)}" fill="{GOLD}" {ol(5)}/>\n'
        d += f'<rect x="{f(cx - 92)}" y="{f(base - 6)}" width="184" height="26" rx="10" fill="#ffc23d" {ol(5)}/>\n'
        for x, c in ((cx - 104, RED), (cx, SKY), (cx + 104, MINT)):
            d += f'<circle cx="{f(x)}" cy="{f(base - 68 if x != cx else base - 84)}" r="11" fill="{c}" {ol(3)}/>\n'
        for x, c in ((cx - 50, RED), (cx, MINT), (cx + 50, SKY)):
            d += f'<circle cx="{f(x)}" cy="{f(base + 7)}" r="8" fill="{c}" {ol(3)}/>\n'
        d += shine(cx - 40, base - 30, 10, 5)
    elif design == "pearls":
        for x, y in ring(arch, 27, 16, keep=lambda x, y: y < shoulder + 40):
            d += pearl(x, y, 11)
    elif design == "rainbow":
        for i, c in enumerate(["#f4646a", "#ffad5c", "#ffe066", "#8fe0b0", "#8cc8f0", "#c3a6ef"]):
            inset = 30 + i * 15
            rx, ry = (x1 - x0) / 2 - inset, shoulder - y0 - inset
            cx = w / 2
            path = (f"M{f(cx - rx)},{f(shoulder + 30)} L{f(cx - rx)},{f(shoulder)} "
                    f"A{f(rx)},{f(ry)} 0 0 1 {f(cx + rx)},{f(shoulder)} L{f(cx + rx)},{f(shoulder + 30)}")
            d += f'<path d="{path}" fill="none" stroke="{c}" stroke-width="15" stroke-linecap="round"/>\n'
        d += f'<ellipse cx="{f(x0 + 60)}" cy="{f(shoulder + 34)}" rx="40" ry="22" fill="{WHITE}" {ol(4)}/>\n'
        d += f'<ellipse cx="{f(x1 - 60)}" cy="{f(shoulder + 34)}" rx="40" ry="22" fill="{WHITE}" {ol(4)}/>\n'
    elif design == "hearts":
        cx = w / 2
        path = (f"M{f(x0 + 40)},{f(y0 + 96)} Q{f(cx)},{f(y0 + 200)} {f(x1 - 40)},{f(y0 + 96)}")
        d += f'<path d="{path}" fill="none" stroke="{INK}" stroke-width="5"/>\n'
        for k in range(7):
            t = k / 6
            x = (1 - t) ** 2 * (x0 + 40) + 2 * (1 - t) * t * cx + t * t * (x1 - 40)
            y = (1 - t) ** 2 * (y0 + 96) + 2 * (1 - t) * t * (y0 + 200) + t * t * (y0 + 96)
            d += heart(x, y + 10, 20, [RED, PINK, "#c3a6ef"][k % 3])
        d += bow(cx, y0 + 52, 30, PINK)
    return d


def front_trim(design):
    p = bp.part("front")
    (blanket,) = bp.outline("front")
    w, h = p.width, p.height
    x0, y0, x1, y1 = bp.PAD, bp.PAD, w - bp.PAD, h - bp.PAD
    d = ""
    if design == "lace":
        for x, y in ring(blanket, 30, 14, keep=lambda x, y: y > y0 + 90):
            d += f'<circle cx="{f(x)}" cy="{f(y)}" r="12" fill="{WHITE}" {ol(3)}/>\n'
            d += f'<circle cx="{f(x)}" cy="{f(y)}" r="4" fill="#f3c9d6"/>\n'
        for k in range(8):
            x = x0 + 50 + k * (x1 - x0 - 100) / 7
            d += flower(x, y0 + 80, 14, WHITE, "#ffc2d4")
    elif design == "ribbon":
        cx = w / 2
        d += f'<rect x="{f(cx - 24)}" y="{y0 + 4}" width="48" height="{f(y1 - y0 - 34)}" fill="{SKY}" {ol(4)}/>\n'
        d += f'<rect x="{x0 + 6}" y="{y0 + 88}" width="{f(x1 - x0 - 12)}" height="34" fill="{SKY}" {ol(4)}/>\n'
        d += bow(cx, y0 + 104, 46, "#5fb0e8")
    elif design == "sprinkles":
        for i, (x, y) in enumerate(bp.grid_points([blanket], 46, 20)):
            jitter = math.sin(x * 12.9898 + y * 78.233)
            d += capsule(x + jitter * 8, y - jitter * 6, 24, jitter * 90, CANDY[i % len(CANDY)], 9)
    elif design == "stars":
        mx, my = x0 + 110, y0 + 84
        d += (f'<path d="M{f(mx)},{f(my - 52)} A52,52 0 1 0 {f(mx + 40)},{f(my + 34)} '
              f'A42,42 0 1 1 {f(mx)},{f(my - 52)} Z" fill="{GOLD}" {ol(4)}/>\n')
        for k, (sx, sy, r) in enumerate([(240, 60, 26), (320, 120, 20), (400, 64, 28), (480, 118, 20),
                                         (180, 140, 16), (520, 52, 16)]):
            d += star(sx, sy, r, [GOLD, WHITE, "#ffe066"][k % 3])
    return d


def base_trim(design):
    p = bp.part("base")
    (slab,) = bp.outline("base")
    w, h = p.width, p.height
    x0, y0, x1, y1 = bp.PAD, bp.PAD, w - bp.PAD, h - bp.PAD
    low = y1 - 60          # the strip of the slab that shows under the drawers
    d = ""
    if design == "frill":
        n = 14
        span = (x1 - x0 - 150) / n
        for k in range(n):
            cx = x0 + 75 + span * (k + 0.5)
            d += (f'<path d="M{f(cx - span / 2)},{f(low - 14)} Q{f(cx)},{f(low + 70)} {f(cx + span / 2)},'
                  f'{f(low - 14)} Z" fill="#ffc2d4" {ol(4)}/>\n')
        d += wavy(x0 + 70, x1 - 70, low - 16, 5, 14, PINK, 10)
    elif design == "candies":
        n = 12
        for k in range(n):
            cx = x0 + 100 + k * (x1 - x0 - 200) / (n - 1)
            c = CANDY[k % len(CANDY)]
            d += f'<ellipse cx="{f(cx)}" cy="{f(low + 8)}" rx="22" ry="16" fill="{c}" {ol(4)}/>\n'
            d += shine(cx - 7, low + 2, 7, 4)
    elif design == "rope":
        d += wavy(x0 + 70, x1 - 70, low - 20, 9, 22, PEARL, 12)
        d += wavy(x0 + 100, x1 - 100, low + 24, 8, 20, "#ffe3ec", 11)
    elif design == "berries":
        n = 10
        for k in range(n):
            cx = x0 + 110 + k * (x1 - x0 - 220) / (n - 1)
            cy = low + 6
            d += (f'<path d="M{f(cx - 20)},{f(cy - 10)} Q{f(cx - 22)},{f(cy + 22)} {f(cx)},{f(cy + 30)} '
                  f'Q{f(cx + 22)},{f(cy + 22)} {f(cx + 20)},{f(cy - 10)} Q{f(cx)},{f(cy - 20)} '
                  f'{f(cx - 20)},{f(cy - 10)} Z" fill="{RED}" {ol(4)}/>\n')
            for sx, sy in ((-8, 2), (6, 6), (-2, 16), (9, -4)):
                d += f'<ellipse cx="{f(cx + sx)}" cy="{f(cy + sy)}" rx="2" ry="3" fill="#ffe6a0"/>\n'
            d += (f'<path d="M{f(cx - 14)},{f(cy - 12)} L{f(cx)},{f(cy - 24)} L{f(cx + 14)},{f(cy - 12)} '
                  f'L{f(cx)},{f(cy - 6)} Z" fill="{LEAF}" {ol(3)}/>\n')
    return d


TRIMS = {"pillars": pillars_trim, "back": back_trim, "front": front_trim, "base": base_trim}


def trim(piece, design):
    return TRIMS[piece](design)


# ------------------------------------------------------------ trees


def lollipop_tree():
    w, h = 150, 250
    d = (f'<rect x="66" y="120" width="18" height="124" rx="8" fill="{WHITE}" {ol(4)}/>\n')
    for y in range(130, 240, 24):
        d += f'<path d="M67,{y} L83,{y + 12}" stroke="{RED}" stroke-width="7"/>\n'
    d += f'<circle cx="75" cy="72" r="64" fill="{LEAF}" {ol(5)}/>\n'
    d += f'<circle cx="75" cy="72" r="46" fill="#8fdc78"/>\n'
    for k, (x, y) in enumerate([(50, 50), (96, 46), (74, 84), (44, 96), (106, 92), (80, 30)]):
        d += f'<circle cx="{x}" cy="{y}" r="9" fill="{CANDY[k % len(CANDY)]}" {ol(3)}/>\n'
    d += shine(50, 34, 14, 8)
    return w, h, d


def meringue_tree():
    w, h = 170, 300
    d = f'<rect x="72" y="250" width="26" height="44" rx="6" fill="#c98b5e" {ol(4)}/>\n'
    for i, (y, r) in enumerate([(222, 78), (166, 64), (114, 50), (70, 36)]):
        c = ["#5fc27a", "#74cf86", "#8fdc98", "#a8e8ae"][i]
        d += (f'<path d="M{85 - r},{y + 30} Q85,{y - 60} {85 + r},{y + 30} '
              f'Q{85 + r * 0.5},{y + 18} 85,{y + 34} Q{85 - r * 0.5},{y + 18} {85 - r},{y + 30} Z" '
              f'fill="{c}" {ol(5)}/>\n')
        for k in range(3):
            x = 85 - r * 0.55 + k * r * 0.55
            d += f'<circle cx="{f(x)}" cy="{y + 22}" r="6" fill="{[WHITE, RED, GOLD][(i + k) % 3]}" {ol(2)}/>\n'
    d += star(85, 30, 26, GOLD)
    return w, h, d


def blossom_tree():
    w, h = 150, 190
    d = (f'<path d="M66,188 L70,120 Q62,104 48,98 L56,92 Q70,100 75,110 Q82,96 96,90 L102,96 '
         f'Q86,106 82,122 L86,188 Z" fill="#b07a52" {ol(4)}/>\n')
    for x, y, r in ((45, 70, 36), (105, 70, 36), (75, 48, 42), (75, 86, 34)):
        d += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffb3cf" {ol(5)}/>\n'
    d += '<circle cx="75" cy="64" r="40" fill="#ffc6da"/>\n'
    for x, y in ((50, 60), (92, 50), (74, 84), (100, 82), (60, 38)):
        d += flower(x, y, 14, WHITE, GOLD)
    d += shine(56, 34, 12, 7)
    return w, h, d


# name, drawing, where it rests (x, its foot's y) and the y the scene drops it to
TREES = [
    ("tree_placed", "lollipop", lollipop_tree, (-5.2, -4.25), -1.2),
    ("tree_placed2", "meringue", meringue_tree, (2.45, -4.3), -0.99),
    ("tree_placed3", "blossom", blossom_tree, (3.5, -4.45), -1.69),
]


# ------------------------------------------------------------ pictures


def body_of(svg_text):
    """The inside of an <svg> element (its defs and drawing)."""
    start = svg_text.index(">", svg_text.index("<svg")) + 1
    return svg_text[start:svg_text.rindex("</svg>")]


def placed_picture(piece, body):
    """The trim on a canvas centred where the scene drops the piece."""
    p = bp.part(piece)
    shift = round((PLACED[piece] - p.centre[1]) * 100)   # picture units, world up
    height = p.height + 2 * abs(shift)
    top = 2 * shift if shift > 0 else 0
    return svg(p.width, height, f'<g transform="translate(0 {top})">\n{body}</g>\n')


# The posts stand far apart: their icon shows the two upper halves side by side.
POSTS_ICON = (240, 380)


def icon_picture(piece, body):
    drawn = body_of(bp.draw(piece, bp.Fill(colour="#fff1e0"))) + body
    if piece == "pillars":
        w = bp.part(piece).width
        return svg(*POSTS_ICON, f'<g transform="translate(6 0)">{drawn}</g>\n'
                                f'<g transform="translate({POSTS_ICON[0] - 6 - w} 0)">{drawn}</g>\n')
    return svg(bp.part(piece).width, bp.part(piece).height, drawn)


def icon_size(piece):
    """The icon's size in picture units."""
    if piece == "pillars":
        return POSTS_ICON
    return bp.part(piece).width, bp.part(piece).height


def tree_pictures(draw, foot_y, rest_y):
    w, h, body = draw()
    canvas = round(2 * (rest_y - foot_y) * 100)
    placed = svg(w, canvas, f'<g transform="translate(0 {canvas - h})">\n{body}</g>\n')
    return placed, svg(w, h, body)


def write_all(pictures_dir):
    folder = os.path.join(pictures_dir, "decor")
    os.makedirs(folder, exist_ok=True)
    files = {}
    for piece, designs in DESIGNS.items():
        for design in designs:
            body = trim(piece, design)
            files[f"decor/{piece}_{design}"] = placed_picture(piece, body)
            files[f"decor/{piece}_{design}_icon"] = icon_picture(piece, body)
    for _, look, draw, (_, foot), rest in TREES:
        placed, icon = tree_pictures(draw, foot, rest)
        files[f"decor/tree_{look}"] = placed
        files[f"decor/tree_{look}_icon"] = icon
    for name, text in files.items():
        marks.write(os.path.join(pictures_dir, name + ".svg"), text)
    return len(files)
