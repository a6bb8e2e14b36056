#!/usr/bin/env python3
"""Write the colouring scene "Scene66": its pictures, the paint tile template
"msk", the scene file and the colouring part of its scenario.

Everything is placed from one layout (the bed of bed_pieces.PARTS), so the
paint grids, the cones' resting places and the scenario's sweeping paths agree.
Run it again after changing the layout:

    python3 tools/art/scene66.py

It prints each part's paint grid (columns x rows = tiles, and the share of them
the cone's threshold asks for). docs/scene66.md explains the layout.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import marks  # noqa: E402
from lib import bed_pieces as bp  # noqa: E402
from lib import fruits  # noqa: E402
from lib.svg import INK, f, lin, ol, shine, svg  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")

STEP = 0.45          # the cone grids' cell
TILE_MASK = 0.66     # each revealed tile's blob of icing, wider than a cell so they join
TIP_SIZE = 0.4       # the cone tip's trigger
CONE_START_X = 2.82  # where a chosen colour brings the cone
CONE_SIZE = (1.4, 1.8)
TIP_OFFSET = (-0.42, -0.76)   # the tip of the cone picture from its centre
GRAB_OFFSET = (0.12, 0.18)    # where a child takes hold of the cone

# Per part, in colouring order: names the game code uses, and the cone's threshold.
PARTS = [
    # part, category button, bar, colour method, confirm, cone, script, colour sprite,
    # placed sprite, part object, drop y, threshold
    ("base", "base_btn", "grid_buttons", "colored_base", "Ok_base", "cone", "m_script1",
     "base_colored", "base_colored_placed", "base", None, 122),
    ("middle", "middle_btn", "grid_buttons", "colored_middle", "Ok_middle", "cone (1)", "m_script2",
     "middle_colored", "middle_colored_placed", "middle", -1.24, 100),
    ("pillars", "pillars_btn", "grid_buttons", "colored_pillar", "Ok_pillars", "cone (2)", "m_script3",
     "pillars_colored", "pillars_colored_placed", "pillars", 0.51, 50),
    ("back", "bed_back", "grid_buttons", "colored_back", "Ok_back", "cone (3)", "m_script4",
     "back_colored", "back_colored_placed", "back", 0.7, 37),
    ("middle_front", "middle_front_btn", "grid_buttons2", "colored_middle_front", "Ok_middle_front",
     "cone (4)", "m_script5", "front_midddle_colored", "front_midddle_colored_placed",
     "front_midddle", -1.59, 40),
    ("front", "front_btn", "grid_buttons2", "colored_front", "Ok_front", "cone (5)", "m_script6",
     "front_colored", "front_colored_placed", "front", -0.82, 44),
    ("pillow", "pillow_btn", "grid_buttons2", "colored_pillow", "Ok_pillow", "cone (6)", "m_script7",
     "pillow_colored", "pillow_colored_placed", "pillow", -0.22, 13),
]
SPRITE_LISTS = {"base": "base_bed", "middle": "middle_bed", "pillars": "pillars", "back": "back_bed",
                "middle_front": "middle_front", "front": "front_bed", "pillow": "pillows"}
# Pattern steps in order: part, method, confirm, panel name, sprite list.
PATTERN_STEPS = [
    ("middle", "middle_textures_fun", "Ok_m_tex", "middle_tex_grid", "middle_tex"),
    ("middle_front", "middle_front_textures_fun", "Ok_mf_tex", "middle_front_tex_grid",
     "middle_front_tex"),
    ("back", "back_textures_fun", "Ok_b_tex", "back_tex_grid", "back_tex"),
    ("front", "front_textures_fun", "Ok_f_tex", "front_tex_grid", "Front_tex"),
    ("pillow", "pilow_textures_fun", "Ok_pillow_tex", "pillow_tex_grid", "pillow_tex"),
]
PANELS = ["Base_Grid", "middle_grid", "pillars_grid", "back_grid", "middle_front_grid", "front_grid",
          "pillow_grid"] + [p[3] for p in PATTERN_STEPS]
CONTROLLER = "Scene66 controller"

# Panels hang at the right edge: their board sits right of the panel's origin, so
# at x 4.14 (4.35 for the base) it is in view and at 6.75 wholly out of it.
PANEL_BOARD_X = 1.96
PANEL_START_X = 11.0
CONFIRM_HOLDER = (4.8, -3.95)  # confirm buttons move to local x 1.31 in it: world 6.11
CONFIRM_START_LOCAL_X = 9.66 - CONFIRM_HOLDER[0]
BAR_OUT_X = -4.0
BUTTON_COLUMN_X = -6.7   # bar and buttons end left of the cake's slab (x -5.83)
BAR_WIDTH = 1.6
BUTTON_SIZE = 1.35
CAKE_START_X = -12.0
DROP_FROM = 10.0     # bed parts wait this far above their place


def r3(v):
    return round(v + 0.0, 3)


# ------------------------------------------------------------ layout


def picture_box(part):
    """The part's drawn area (inside the outline's padding), in world units."""
    p = bp.part(part)
    cx, cy = p.centre
    w, h = (p.width - 2 * bp.PAD) / 100, (p.height - 2 * bp.PAD) / 100
    return cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2


def grid_marks(part):
    """start_point and end_point of the part's paint grid.

    Tiles sit on cell centres inside the picture, the grid grown (or shrunk) a little
    across and up and down so that the cone's threshold is about four fifths
    of the tiles: the cone leaves once most of the part is iced. The posts are
    the exception: their grid spans the gap between them, so the count is reached
    long before the whole grid is painted (the posts themselves take about 50).
    """
    x0, y0, x1, y1 = picture_box(part)
    threshold = next(row[-1] for row in PARTS if row[0] == part)

    def marks(gx, gy):
        return ((r3(x0 + STEP / 2 - gx), r3(y1 - STEP / 2 + gy)), (r3(x1 + gx), r3(y0 - gy)))
    if part == "pillars":
        return marks(0, 0)
    growths = [g / 100 for g in range(-20, 31, 5)]
    best = min((abs(threshold / len(grid_tiles(*marks(gx, gy))) - 0.8), abs(gx) + abs(gy), gx, gy)
               for gx in growths for gy in growths)
    return marks(best[2], best[3])


def grid_tiles(start, end, step=STEP):
    """The tile centres the game makes, in its single-precision order."""
    import struct

    def f32(v):
        return struct.unpack("f", struct.pack("f", v))[0]
    out = []
    y = f32(start[1])
    while y > f32(end[1]):
        x = f32(start[0])
        while x < f32(end[0]):
            out.append((x, y))
            x = f32(x + f32(step))
        y = f32(y - f32(step))
    return out


def cone_rest(part):
    """Where the cone waits: at x 2.82, its tip clear of its own grid."""
    start, end = grid_marks(part)
    tiles = grid_tiles(start, end)
    _, cy = bp.part(part).centre
    y = cy
    reach = TIP_SIZE / 2 + STEP / 2
    tip_x = CONE_START_X + TIP_OFFSET[0]
    def touches(y):
        ty = y + TIP_OFFSET[1]
        return any(abs(tx - tip_x) < reach and abs(tyy - ty) < reach for tx, tyy in tiles)
    while touches(y):
        y += 0.1
    return r3(y)


# ------------------------------------------------------------ pictures


def cone_axis():
    """Where a point t of the way up the bag, `side` picture units off its middle, is."""
    w, h = int(CONE_SIZE[0] * 100), int(CONE_SIZE[1] * 100)
    tip = (w / 2 + TIP_OFFSET[0] * 100, h / 2 - TIP_OFFSET[1] * 100)
    top = (w - 34, 34)
    ax, ay = top[0] - tip[0], top[1] - tip[1]
    length = math.hypot(ax, ay)
    ux, uy = ax / length, ay / length        # from the nozzle up the bag
    nx, ny = -uy, ux                         # across the bag

    def at(t, side):
        return tip[0] + ux * t * length + nx * side, tip[1] + uy * t * length + ny * side
    return w, h, tip, at


def pts(*ps):
    return " ".join(f"{f(x)},{f(y)}" for x, y in ps)


def icing_cone():
    w, h, tip, at = cone_axis()
    defs = lin("bag", "#ffffff", "#d9ecfb", 0, 0, 1, 1) + lin("band", "#ffb3c6", "#f7748f")
    # the bag: a fat cone from the nozzle to a rounded, gathered top
    body = [at(0.16, 9), at(0.86, 44), at(0.97, 30), at(1.0, 0), at(0.97, -30), at(0.86, -44),
            at(0.16, -9)]
    b = f'<polygon points="{pts(*body)}" fill="url(#bag)" {ol(6)}/>\n'
    b += f'<polygon points="{pts(at(0.74, 38), at(0.86, 44), at(0.86, -44), at(0.74, -38))}" fill="url(#band)" {ol(5)}/>\n'
    # the metal nozzle
    b += f'<polygon points="{pts(at(0.19, 12), at(0.04, 5), at(0.04, -5), at(0.19, -12))}" fill="#c9d3dc" {ol(5)}/>\n'
    return svg(w, h, b, defs)


def icing_cone_icing():
    # white, laid over the bag and tinted with the chosen colour: the icing seen
    # through the bag, and a dab at the nozzle
    w, h, tip, at = cone_axis()
    inside = [at(0.21, 9), at(0.68, 31), at(0.7, 0), at(0.68, -31), at(0.21, -9)]
    b = f'<polygon points="{pts(*inside)}" fill="#ffffff" fill-opacity="0.92" stroke="#ffffff" stroke-width="8" stroke-linejoin="round"/>\n'
    b += (f'<path d="M{f(at(0.3, 5)[0])},{f(at(0.3, 5)[1])} L{f(at(0.6, 20)[0])},{f(at(0.6, 20)[1])}" '
          'fill="none" stroke="#000000" stroke-opacity="0.08" stroke-width="7" stroke-linecap="round"/>\n')
    b += f'<circle cx="{f(tip[0])}" cy="{f(tip[1])}" r="10" fill="#ffffff" {ol(4)}/>\n'
    return svg(w, h, b)


def paint_blob():
    # the mask only reads coverage: a soft-edged round dollop
    return svg(100, 100, '<circle cx="50" cy="50" r="49" fill="#ffffff"/>\n')


def paint_swatch():
    # white, so each colour button tints it
    b = (f'<path d="M60,108 C20,108 10,84 22,70 C8,58 20,36 40,40 C40,18 80,18 80,40 '
         f'C100,36 112,58 98,70 C110,84 100,108 60,108 Z" fill="#ffffff" {ol(6)}/>\n')
    b += '<path d="M40,62 Q60,50 80,62" fill="none" stroke="#000000" stroke-opacity="0.12" stroke-width="6" stroke-linecap="round"/>\n'
    b += shine(44, 52, 8, 14, rot=-30, op=0.8)
    return svg(120, 120, b)


def pattern_swatch(pattern):
    # drawn big, so that several motifs fit on the button when it is shown small
    base = next(b for n, b, _ in bp.PATTERNS if n == pattern)
    motif = next(m for n, _, m in bp.PATTERNS if n == pattern)
    disc = bp.circle(130, 130, 118, steps=64)
    b = f'<path d="{bp.path_of(disc)}" fill="{base}"/>\n'
    b += bp.pattern_layer(pattern, [disc], motif)
    b += f'<path d="{bp.path_of(disc)}" fill="none" stroke="{INK}" stroke-width="12" stroke-linejoin="round"/>\n'
    return svg(260, 260, b)


def choice_panel():
    defs = lin("pn", "#fffaf2", "#ffe9d2")
    b = f'<rect x="6" y="6" width="228" height="548" rx="40" fill="url(#pn)" {ol(6)}/>\n'
    b += f'<rect x="22" y="22" width="196" height="516" rx="28" fill="none" stroke="#f3c9a8" stroke-width="5" stroke-dasharray="14 12"/>\n'
    return svg(240, 560, b, defs)


def cake_board():
    defs = lin("cb", "#ffffff", "#dfe9f2")
    b = f'<ellipse cx="500" cy="80" rx="492" ry="72" fill="url(#cb)" {ol(6)}/>\n'
    b += '<ellipse cx="500" cy="70" rx="430" ry="46" fill="#ffffff" fill-opacity="0.6"/>\n'
    return svg(1000, 160, b, defs)


def write_pictures():
    pics = os.path.join(CONTENT, "pictures")
    files = {"icing_cone": icing_cone(), "icing_cone_icing": icing_cone_icing(),
             "paint_blob": paint_blob(), "paint_swatch": paint_swatch(),
             "choice_panel": choice_panel(), "cake_board": cake_board()}
    for pattern in bp.PATTERN_NAMES:
        files[f"bed/swatch_{pattern}"] = pattern_swatch(pattern)
    for name, text in files.items():
        marks.write(os.path.join(pics, name + ".svg"), text)
    bp.write_all(pics)


# ------------------------------------------------------------ scene


def sprite(pic, order, **extra):
    s = {"sprite": pic, "order": order}
    s.update(extra)
    return s


def fit(part, box):
    p = bp.part(part)
    k = min(box / (p.width / 100), box / (p.height / 100))
    return [r3(p.width / 100 * k), r3(p.height / 100 * k)]


PULSE = {"states": [{"name": "pulse", "length": 1.2,
                     "tracks": [{"scale": [[0, [1, 1]], [0.6, [1.1, 1.1]], [1.2, [1, 1]]]}]}]}


def with_scene6(fields=None):
    base = {"grids": PANELS, "cones_Numb": [row[5] for row in PARTS]}
    if fields:
        base.update(fields)
    return [{"class": "scene6", "fields": base}]


FRUIT_TINT = {"class": "FruitTint", "fields": {"colors": fruits.DOUGH_TINTS}}


def bed_object(row):
    part, _, _, _, _, _, _, colour_name, placed_name, obj_name, drop_y, _ = row
    p = bp.part(part)
    cx, cy = p.centre
    rest_y = cy if drop_y is None else drop_y
    start_y = rest_y if drop_y is None else rest_y + DROP_FROM
    local = [r3(cx), r3(cy - rest_y)]
    first = part == "base"
    o = p.order * 10
    return {
        "name": obj_name,
        "position": [0, r3(start_y)],
        "children": [
            # The toasted look in the fruit's colour, as it came out of the oven.
            {"name": f"{obj_name} baked", "position": local,
             "components": {"sprite": sprite(bp.picture_name(part, "toasted"), o)},
             "scripts": [FRUIT_TINT]},
            {"name": colour_name, "position": local,
             "components": {"sprite": sprite(bp.picture_name(part, "pink"), o + 1, mask="inside",
                                             **({} if first else {"enabled": False}))}},
            {"name": placed_name, "position": local,
             "components": {"sprite": sprite(bp.picture_name(part, "pink"), o + 2, enabled=False)}},
        ],
    }


def category_buttons(rows, ys):
    out = []
    for row, y in zip(rows, ys):
        part, button = row[0], row[1]
        first = part == "base"
        comps = {"sprite": sprite("button_round", 41, size=[BUTTON_SIZE, BUTTON_SIZE], color="#ffe6ef"),
                 "box_collider": {} if first else {"enabled": False},
                 "animator": dict(PULSE) if first else dict(PULSE, enabled=False)}
        out.append({"name": button, "position": [BUTTON_COLUMN_X, y], "components": comps,
                    "scripts": with_scene6(),
                    "children": [{"name": f"{button} icon", "components": {
                        "sprite": sprite(bp.picture_name(part, "baked"), 42, size=fit(part, 0.92))}}]})
    return out


def bars():
    bar_pic = {"sprite": sprite("button_bar", 40, size=[BAR_WIDTH, 8.6])}
    first = [r for r in PARTS if r[2] == "grid_buttons"]
    second = [r for r in PARTS if r[2] == "grid_buttons2"]
    return [
        {"name": "grid_buttons", "position": [BAR_OUT_X, 0],
         "children": [{"name": "first bar", "position": [BUTTON_COLUMN_X, 0], "components": bar_pic}]
         + category_buttons(first, [3.0, 1.0, -1.0, -3.0])},
        {"name": "grid_buttons2", "position": [BAR_OUT_X, 0],
         "children": [{"name": "second bar", "position": [BUTTON_COLUMN_X, 0], "components": bar_pic}]
         + category_buttons(second, [2.0, 0.0, -2.0])},
    ]


def panel(name, part, buttons, x_start=PANEL_START_X, active=False):
    kids = [{"name": f"{name} board", "position": [PANEL_BOARD_X, 0],
             "components": {"sprite": sprite("choice_panel", 60, size=[2.4, 5.6])}},
            {"name": f"{name} picture", "position": [PANEL_BOARD_X, 2.05],
             "components": {"sprite": sprite(bp.picture_name(part, "baked"), 61, size=fit(part, 1.3))}}]
    kids += buttons
    return {"name": name, "active": active, "position": [x_start, 0], "children": kids}


def colour_panel(k, row):
    part, method = row[0], row[3]
    name = PANELS[k]
    buttons = []
    for i, (colour, value) in enumerate(bp.COLOURS):
        col, line = i % 2, i // 2
        buttons.append({
            "name": f"{part} colour {colour}",
            "position": [r3(PANEL_BOARD_X - 0.55 + 1.1 * col), r3(1.0 - 1.1 * line)],
            "components": {"sprite": sprite("paint_swatch", 62, size=[0.95, 0.95], color=value),
                           "box_collider": {},
                           "sprite_button": {"on_tap": {"target": CONTROLLER, "method": method, "arg": i}}}})
    return panel(name, part, buttons, active=(k == 0))


def pattern_panel(step):
    part, method, _, name, _ = step
    buttons = []
    for i, pattern in enumerate(bp.PATTERN_NAMES):
        col, line = i % 2, i // 2
        buttons.append({
            "name": f"{part} pattern {pattern}",
            "position": [r3(PANEL_BOARD_X - 0.55 + 1.1 * col), r3(0.85 - 1.3 * line)],
            "components": {"sprite": sprite(f"bed/swatch_{pattern}", 62, size=[1.0, 1.0]),
                           "box_collider": {},
                           "sprite_button": {"on_tap": {"target": CONTROLLER, "method": method, "arg": i}}}})
    return panel(name, part, buttons)


def confirm_buttons():
    names = [r[4] for r in PARTS] + [s[2] for s in PATTERN_STEPS]
    return {"name": "ok buttons", "position": list(CONFIRM_HOLDER), "children": [
        {"name": n, "position": [r3(CONFIRM_START_LOCAL_X), 0],
         "components": {"sprite": sprite("button_yes", 75, size=[1.35, 1.35]), "box_collider": {},
                        "animator": dict(PULSE)},
         "scripts": with_scene6()} for n in names]}


def cones_and_marks():
    objs = []
    for k, row in enumerate(PARTS):
        part, cone, script = row[0], row[5], row[6]
        (sx, sy), (ex, ey) = grid_marks(part)
        objs.append({"name": f"{part} grid start", "position": [sx, sy]})
        objs.append({"name": f"{part} grid end", "position": [ex, ey]})
        body = [[-0.45, -0.62], [-0.2, -0.72], [0.62, 0.35], [0.45, 0.72], [0.1, 0.62]]
        objs.append({
            "name": cone, "tag": "cones11", "active": k == 0,
            "position": [9.2, cone_rest(part)],
            "components": {
                "sprite": sprite("icing_cone", 90),
                "polygon_collider": {"points": body},
                "box_collider": {"size": [TIP_SIZE, TIP_SIZE], "offset": list(TIP_OFFSET), "trigger": True},
            },
            "children": [{"name": "icing", "components": {"sprite": sprite("icing_cone_icing", 91)}}],
            "scripts": [{"class": script, "fields": {
                "start_point": f"{part} grid start", "end_point": f"{part} grid end",
                "Tag_String": "dots", "parent": "Cake_Delicious"}}]})
    return objs


def celebration():
    return [
        {"name": "CompleteParticle", "position": [-1.7, 0.5], "components": {"particles": {
            "sprite": "sparkle", "color": "#ffd34d", "burst": 40, "rate": 0, "duration": 0.5,
            "lifetime": 1.4, "speed": 4, "size": 0.45, "gravity": 2.5, "spread": 360, "order": 95}}},
        {"name": "Spiral_02.1.2 Fairydust2", "position": [-1.7, -0.5], "components": {"particles": {
            "sprite": "sparkle", "color": "#c9a7ff", "burst": 10, "rate": 60, "duration": 1.2,
            "lifetime": 1.6, "speed": 2.5, "size": 0.35, "gravity": -0.5, "spread": 360, "order": 95}}},
    ] + [{"name": n, "components": {"audio": {"clip": c, **({"loop": True} if n == "dragging" else {})}}}
         for n, c in (("particle", "particle"), ("particle2", "particle2"), ("click", "click"),
                      ("click4", "click4"), ("click5", "click5"), ("dragging", "dragging"))]


def scene():
    lists = {SPRITE_LISTS[p]: [bp.picture_name(p, c) for c in bp.COLOUR_NAMES] for p in SPRITE_LISTS}
    lists["icing_colours"] = [v for _, v in bp.COLOURS]
    for part, _, _, _, field in PATTERN_STEPS:
        lists[field] = [bp.picture_name(part, n) for n in bp.PATTERN_NAMES]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": {"camera": {"size": 5, "aspect": 1.5, "background": "#fdeed9"}}},
        {"name": "kitchen background", "components": {
            "sprite": sprite("menu_background", -20, color="#fff7ee")}},
        {"name": "Cake_Delicious", "position": [CAKE_START_X, 0],
         "children": [{"name": "cake board", "position": [r3(bp.BED_X), -4.55],
                       "components": {"sprite": sprite("cake_board", 2, size=[9.2, 1.47])}}]
         + [bed_object(row) for row in PARTS]},
        {"name": CONTROLLER, "scripts": with_scene6(lists)},
    ]
    objects += bars()
    objects += [colour_panel(k, row) for k, row in enumerate(PARTS)]
    objects += [pattern_panel(s) for s in PATTERN_STEPS]
    objects.append(confirm_buttons())
    objects += cones_and_marks()
    objects.append({"name": "next", "position": [9.0, -0.6], "components": {
        "sprite": sprite("next_button", 80, size=[1.6, 1.6]), "box_collider": {},
        "animator": dict(PULSE),
        "sprite_button": {"on_tap": {"target": CONTROLLER, "method": "next"}}}})
    objects += celebration()
    objects.append({"name": "back key", "scripts": [{"class": "BackButton",
                                                      "fields": {"goToScene": "MainScene11"}}]})
    return {"objects": objects}


HEADER = """// The colouring scene: the seven bed parts are painted with icing cones, then five
// get a pattern. Written by tools/art/scene66.py from the bed's layout
// (docs/bed-pieces.md, docs/scene66.md): edit the generator, not this file.
"""


def write_scene():
    marks.write(os.path.join(CONTENT, "scenes", "Scene66.json"),
                HEADER + json.dumps(scene(), indent=1) + "\n")
    tile = {"tag": "dots", "components": {
        "box_collider": {"size": [STEP, STEP]},
        "sprite_mask": {"sprite": "paint_blob", "size": [TILE_MASK, TILE_MASK], "enabled": False}}}
    marks.write(os.path.join(CONTENT, "templates", "msk.json"),
                "// A paint tile of the colouring scene: a cell the icing cone's tip reveals.\n"
                + json.dumps(tile, indent=1) + "\n")


# ------------------------------------------------------------ scenario


def sweep(part):
    """Points the cone's tip passes: the rows of the grid, to and fro (the posts: up and down)."""
    start, end = grid_marks(part)
    tiles = grid_tiles(start, end)
    rows = sorted({y for _, y in tiles}, reverse=True)
    xs = sorted({x for x, _ in tiles})
    if part == "pillars":
        p = bp.part(part)
        x0, _, x1, _ = picture_box(part)
        ball = 0.46
        # down the post near the cone, back up beside the grid and over its top, then
        # down the other: the tiles of the gap between them count too, so the cone
        # leaves near the foot of the second post, behind the mattress
        right, left = x1 - ball, x0 + ball
        tip_x = CONE_START_X + TIP_OFFSET[0]
        above = rows[0] + 1.0
        return [(tip_x, rows[0]), (right, rows[0]), (right, rows[-1]), (tip_x, rows[-1]),
                (tip_x, above), (left, above), (left, rows[0]), (left, rows[-1])]
    # first up or down beside the part, clear of its tiles, then each row from the
    # cone's side across and back
    tip_x = CONE_START_X + TIP_OFFSET[0]
    pts = [(tip_x, rows[0])]
    for i, y in enumerate(rows):
        a, b = (xs[-1], xs[0]) if i % 2 == 0 else (xs[0], xs[-1])
        pts += [(a, y), (b, y)]
    return pts


def pointer_path(part):
    """Where the finger goes so that the tip of the cone it holds sweeps the part."""
    rest = (CONE_START_X, cone_rest(part))
    press = (rest[0] + GRAB_OFFSET[0], rest[1] + GRAB_OFFSET[1])
    tip_rest = (rest[0] + TIP_OFFSET[0], rest[1] + TIP_OFFSET[1])
    shift = (press[0] - tip_rest[0], press[1] - tip_rest[1])
    return [press] + [(x + shift[0], y + shift[1]) for x, y in sweep(part)]


def held_moves(pts, share, step=0.1):
    """press-at and move-at lines along the first `share` of a path, one frame each."""
    lines = [f"press-at {r3(pts[0][0])} {r3(pts[0][1])}"]
    total = sum(math.dist(a, b) for a, b in zip(pts, pts[1:])) * share
    for a, b in zip(pts, pts[1:]):
        d = math.dist(a, b)
        n = max(1, int(d / step))
        for i in range(1, n + 1):
            if total <= 0:
                return lines
            t = i / n
            lines.append(f"move-at {r3(a[0] + (b[0] - a[0]) * t)} {r3(a[1] + (b[1] - a[1]) * t)}")
            total -= d / n
    return lines


def drag_line(part, speed=6.0):
    pts = pointer_path(part)
    length = sum(math.dist(a, b) for a, b in zip(pts, pts[1:]))
    nums = " ".join(f"{r3(x)} {r3(y)}" for x, y in pts)
    return f"drag-path {nums} {r3(length / speed)}"


def scenario_body(colours, patterns):
    lines = ["# The colouring scene, after the scenes before it, to the assembly scene.",
             "# Written by tools/art/scene66.py with the layout of the scene.",
             "# Each part: its category button, a colour, the cone swept over the part",
             "# until it flies off, then the confirm button.", ""]
    lines += ["# From the game's start through the baking belt, then the loading screen.",
              "include Scene6.txt", "until-scene Scene66 10", ""]
    lines.append("wait 3.2")
    for k, row in enumerate(PARTS):
        part, button, confirm, cone = row[0], row[1], row[4], row[5]
        colour = bp.COLOUR_NAMES[colours[k] % len(bp.COLOUR_NAMES)]
        lines += [f"# {part.replace('_', ' ')}: {colour}",
                  f'tap "{button}"', "wait 0.8",
                  f'tap "{part} colour {colour}"', "wait 0.6",
                  drag_line(part), "wait 3",
                  f'expect "{cone}" hidden', f'expect "{confirm}" shown live',
                  f'tap "{confirm}"', "wait 1.5", f'expect "{confirm}" hidden', ""]
        if k == 0:
            lines.insert(len(lines) - 1, "")
    for j, step in enumerate(PATTERN_STEPS):
        part, confirm = step[0], step[2]
        pattern = bp.PATTERN_NAMES[patterns[j] % len(bp.PATTERN_NAMES)]
        lines += [f"# {part.replace('_', ' ')}: {pattern}", "wait 1",
                  f'tap "{part} pattern {pattern}"', "wait 0.5", f'tap "{confirm}"', ""]
    lines += ["wait 2", "print Cake_Delicious", "expect Cake_Delicious alive",
              "expect next shown live", "tap next", "until-scene Scene7 8"]
    return "\n".join(lines) + "\n"


COLOURS_PLAYED = [0, 5, 6, 4, 3, 2, 1]
PATTERNS_PLAYED = [0, 1, 2, 3, 2]


def write_scenario():
    body = scenario_body(COLOURS_PLAYED, PATTERNS_PLAYED)
    marks.write(os.path.join(CONTENT, "scenarios", "Scene66.txt"), body)
    # The picture of docs/scene66.md: the base done, the mattress half iced, the
    # cone still held where the finger is.
    lines = body.splitlines()
    own = lines.index("until-scene Scene66 10") + 1  # the scene's own part, without the way in
    drags = [i for i, l in enumerate(lines) if l.startswith("drag-path")]
    shot = ["open-scene Scene66"] + lines[own:drags[1]] + held_moves(pointer_path("middle"), 0.45) + [
        "shot docs/screenshots/scene66.png", "release"]
    # A picture, not a scene's scenario: it lives beside this generator.
    marks.write(os.path.join(os.path.dirname(os.path.abspath(__file__)), "Scene66_halfway.txt"),
                "# Scene66 up to the mattress half iced, the cone still held; then a picture.\n"
                "# Run from the repository's top: "
                "crumb --headless --render --script tools/art/Scene66_halfway.txt\n"
                + "\n".join(shot) + "\n")


def report():
    for row in PARTS:
        part, threshold = row[0], row[-1]
        start, end = grid_marks(part)
        tiles = grid_tiles(start, end)
        cols = len({x for x, _ in tiles})
        rows = len({y for _, y in tiles})
        print(f"{part:13s} {cols:2d} x {rows:2d} = {len(tiles):3d} tiles, threshold {threshold:3d} "
              f"({100 * threshold / len(tiles):.0f} %), cone rests at y {cone_rest(part)}")


def main():
    write_pictures()
    write_scene()
    write_scenario()
    report()


if __name__ == "__main__":
    main()
