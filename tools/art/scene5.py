#!/usr/bin/env python3
"""Draw the shape cutting scene's pictures, synthesise its sound and write its
scene file, all from one layout.

The six shapes are six pieces of the bed (lib/bed_pieces.py): their outlines,
dough and cutters come from the shared outlines, so the cut shapes are the
pieces that are baked and iced later. The pens' drawing clips follow those
outlines too: each pen's nib traces its shape while sprite masks laid along
the outline grow behind it, so the outline ("sketch" N, visible only inside
masks) appears where the pen has been. That is why the scene file is written
here rather than by hand (docs/scene5.md).

    python3 tools/art/scene5.py [pictures_dir sounds_dir scenes_dir]
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import bed_pieces as bp  # noqa: E402
from lib import marks  # noqa: E402
from lib import svg as mp  # noqa: E402
from lib import sounds as ms  # noqa: E402
from lib.svg import INK, ol, f, svg, lin, shine  # noqa: E402

# ------------------------------------------------------------ the layout (world units)

SHAPES = ["base", "middle", "back", "middle_front", "front", "pillow"]   # shape 1 to 6
FRUIT_TINTS = ["#ffd2c9", "#fff1b3", "#ffc9d6", "#ffd9ad", "#e4d0f7", "#ffc7cf",
               "#fff0a6", "#ffbcc6", "#ffdd9e", "#daf0b3", "#c3b5fb"]   # as in Scene4_1

# Everything that slides on the cutting table is its child, so that the moves the
# scene script makes in local units end off screen: x 8 (the sheet) is world 10.69,
# 7.84 (a pen) 10.48, 10 (the buttons) 13.29, 15 (a cut shape) 19.79.
TABLE_X, TABLE_Y, TABLE_SCALE = 0.29, -1.0, 1.3
SHEET_LOCAL_X = 0.7                      # the sheet's place once in
SHEET_W, SHEET_H = 5.8, 3.0              # world
SHAPE_SCALE = 0.6                        # world scale of a bed piece on the sheet
PEN_IN_X, PEN_OUT_X = 3.28, 7.84         # local
BUTTON_IN_X, BUTTON_OUT_X, BUTTON_Y = 3.93, 10.0, -0.2
CUT_Y = {1: -3.19}                       # where each machine comes down to (others -3.12)
CUTTER_REST_Y = 2.6                      # world y of a cutter's centre before it comes down
# The stand's beam stands just inside the picture's top (5); the press rod runs up
# behind it and on out of the picture, as a press's screw does.
STAND_TOP = 4.85

# The shape panel: two columns of three buttons; "grid" leaves to local -7.39 and
# "grid (1)" takes its place at -4.39 after the third shape.
PANEL_X, PANEL_Y, PANEL_SCALE = -4.2, -0.6, 0.55
GRID_X = {"grid": -4.39, "grid (1)": -1.39}
BUTTON_ROWS = [2.75, 0.0, -2.75]         # panel-local

# The pen's clip: it arrives 1.8 s after its button; the nib goes to the outline,
# traces it at an even speed and lifts back.
DRAW_START = 2.2
NIB_SPEED = 4.5                          # world units a second
DAB_SPACING, DAB_SIZE = 0.14, 0.36       # world


def table_to_world(x, y):
    return TABLE_X + TABLE_SCALE * x, TABLE_Y + TABLE_SCALE * y


SHEET_CX, SHEET_CY = table_to_world(SHEET_LOCAL_X, 0)
PEN_WX, PEN_WY = table_to_world(PEN_IN_X, 0)


def piece_world_points(name):
    """The outline of piece `name` on the sheet, in world units, resampled evenly."""
    p = bp.part(name)
    poly = bp.outline(name)[0]
    pts = [(SHEET_CX + (x - p.width / 2) * SHAPE_SCALE / 100,
            SHEET_CY - (y - p.height / 2) * SHAPE_SCALE / 100) for x, y in poly]
    pts.append(pts[0])
    out = [pts[0]]
    carry = 0.0
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        seg = math.hypot(bx - ax, by - ay)
        d = DAB_SPACING - carry
        while d <= seg:
            t = d / seg
            out.append((ax + t * (bx - ax), ay + t * (by - ay)))
            d += DAB_SPACING
        carry = seg - (d - DAB_SPACING)
    out.append(pts[0])
    return out


def r3(v):
    return round(v, 3)


# ------------------------------------------------------------ pictures

PICTURES, picture = mp.registry()


PEN_COLOURS = ["#f7748f", "#ffad5c", "#6cc96c", "#8cc8f0", "#c9b3f0", "#ffd65c"]


def pen_svg(colour):
    """A fat felt pen leaning right, its nib at the picture's bottom left (14, 186)."""
    defs = lin("pb", "#ffffff", colour, x2=1, y2=0)
    b = '<g transform="rotate(-40 60 140)">\n'
    b += f'<path d="M44,150 L76,150 L66,186 Q60,196 54,186 Z" fill="#fff4e0" {ol(5)}/>\n'
    b += f'<path d="M54,184 Q60,198 66,184 L62,196 L58,196 Z" fill="{colour}" {ol(3)}/>\n'
    b += f'<rect x="36" y="30" width="48" height="124" rx="18" fill="url(#pb)" {ol(5)}/>\n'
    b += f'<rect x="34" y="2" width="52" height="40" rx="14" fill="{colour}" {ol(5)}/>\n'
    b += f'<circle cx="60" cy="96" r="11" fill="#ffffff" fill-opacity="0.8"/>\n'
    b += shine(46, 80, 4, 28, rot=0, op=0.6)
    b += '</g>\n'
    return svg(200, 200, b, defs)


for i, c in enumerate(PEN_COLOURS, start=1):
    PICTURES[f"pen_{i}"] = (lambda c=c: pen_svg(c))

# the pen picture's nib, in world units from its centre, at the size the scene draws it
PEN_PICTURE = 1.9                      # world size of the 200-unit picture
_nib_x, _nib_y = 60 + (60 - 60) * 0, 196  # before the turn, about (60, 140)
_a = math.radians(-40)
_nx = 60 + (60 - 60) * math.cos(_a) - (196 - 140) * math.sin(_a)
_ny = 140 + (60 - 60) * math.sin(_a) + (196 - 140) * math.cos(_a)
NIB_OFFSET = ((100 - _nx) * PEN_PICTURE / 200, -(100 - _ny) * PEN_PICTURE / 200)


@picture("brush_dab")
def brush_dab():
    return svg(40, 40, '<circle cx="20" cy="20" r="20" fill="#ffffff"/>\n')


@picture("mask_block")
def mask_block():
    return svg(40, 40, '<rect x="0" y="0" width="40" height="40" fill="#ffffff"/>\n')


@picture("guide_dot")
def guide_dot():
    return svg(20, 20, f'<circle cx="10" cy="10" r="8" fill="#c98b5e" fill-opacity="0.75"/>\n')


def cutter_svg(name):
    """A cookie cutter: the piece's outline as a shiny metal band, on the same
    picture units as the bed picture, so it fits round the cut shape."""
    p = bp.part(name)
    d = bp.path_of(bp.outline(name)[0])
    b = f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="30" stroke-linejoin="round"/>\n'
    b += f'<path d="{d}" fill="none" stroke="#c7ced9" stroke-width="20" stroke-linejoin="round"/>\n'
    b += f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="5" stroke-opacity="0.8" stroke-linejoin="round"/>\n'
    pad = 14
    return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{p.width + 2 * pad}" '
            f'height="{p.height + 2 * pad}" viewBox="{-pad} {-pad} {p.width + 2 * pad} {p.height + 2 * pad}">\n'
            f'{b}</svg>\n')


for _name in SHAPES:
    PICTURES[f"cutter_{_name}"] = (lambda n=_name: cutter_svg(n))


@picture("press_plate")
def press_plate():
    defs = lin("pp", "#ffb3c4", "#f7748f")
    b = f'<rect x="6" y="10" width="228" height="44" rx="20" fill="url(#pp)" {ol(6)}/>\n'
    b += f'<rect x="22" y="18" width="150" height="10" rx="5" fill="#ffffff" fill-opacity="0.5"/>\n'
    return svg(240, 60, b, defs)


@picture("press_rod")
def press_rod():
    defs = lin("pr", "#eef1f6", "#aab3c2", x2=1, y2=0)
    b = f'<rect x="4" y="0" width="32" height="600" fill="url(#pr)" {ol(5)}/>\n'
    return svg(40, 600, b, defs)


@picture("cutter_stand")
def cutter_stand():
    """Two posts and a top beam, 700 x 720, the beam's middle where the rod comes out."""
    defs = lin("cs", "#e3d8fb", "#b49de8") + lin("cb", "#ffe3a3", "#ffc35c")
    b = ""
    for x in (14, 640):
        b += f'<rect x="{x}" y="60" width="46" height="650" rx="20" fill="url(#cs)" {ol(6)}/>\n'
        b += f'<rect x="{x - 14}" y="680" width="74" height="34" rx="14" fill="#b49de8" {ol(6)}/>\n'
    b += f'<rect x="6" y="8" width="688" height="84" rx="36" fill="url(#cb)" {ol(6)}/>\n'
    b += f'<rect x="310" y="60" width="80" height="50" rx="14" fill="#d9dde6" {ol(6)}/>\n'
    for x in (70, 630):
        b += f'<circle cx="{x}" cy="50" r="9" fill="#ffffff" fill-opacity="0.8" {ol(3)}/>\n'
    b += f'<rect x="40" y="22" width="300" height="12" rx="6" fill="#ffffff" fill-opacity="0.5"/>\n'
    return svg(700, 720, b, defs)


@picture("press_button")
def press_button():
    """The machine button: a big red push button with a down arrow."""
    defs, b = mp.round_button(110, 110, 96, "#ff8a8a", "#e8434d", "pb", width=7)
    b += (f'<path d="M92,56 L128,56 L128,110 L154,110 L110,162 L66,110 L92,110 Z" fill="#ffffff" '
          f'{ol(6)}/>\n')
    return svg(220, 220, b, defs)


@picture("ok_button")
def ok_button():
    defs, b = mp.round_button(110, 110, 96, "#a6ecb0", "#48b86a", "ok", width=7)
    b += f'<path d="M62,114 L96,148 L160,76" fill="none" stroke="{INK}" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>\n'
    b += f'<path d="M62,114 L96,148 L160,76" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>\n'
    return svg(220, 220, b, defs)


@picture("shape_button")
def shape_button():
    defs, b = mp.round_button(110, 110, 100, "#fff8ea", "#ffd9a8", "sb", width=7)
    return svg(220, 220, b, defs)


@picture("panel_card")
def panel_card():
    defs = lin("pc", "#e2aa78", "#c98b5e", x2=1, y2=0)
    b = f'<rect x="6" y="6" width="278" height="828" rx="60" fill="url(#pc)" {ol(6)}/>\n'
    b += f'<rect x="22" y="22" width="246" height="796" rx="48" fill="#fff4e0" fill-opacity="0.55"/>\n'
    return svg(290, 840, b, defs)


@picture("cutting_mat")
def cutting_mat():
    """A green cutting mat with a grid, 680 x 400."""
    defs = lin("cm", "#a6e8c0", "#6cc996")
    b = f'<rect x="8" y="8" width="664" height="384" rx="36" fill="url(#cm)" {ol(6)}/>\n'
    for x in range(60, 640, 40):
        b += f'<path d="M{x},24 L{x},376" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"/>\n'
    for y in range(48, 380, 40):
        b += f'<path d="M24,{y} L656,{y}" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"/>\n'
    b += f'<rect x="30" y="22" width="240" height="10" rx="5" fill="#ffffff" fill-opacity="0.4"/>\n'
    return svg(680, 400, b, defs)


# ------------------------------------------------------------ the sound

def make_pen_scribble():
    """A felt pen on dough: soft scratchy strokes, looping while the pen draws."""
    seconds = 0.7
    n = int(seconds * ms.RATE)
    raw = ms.noise(seconds)
    low = ms.lowpass(raw, 3200.0)
    band = [a - b for a, b in zip(low, ms.lowpass(low, 900.0))]
    out = []
    for i in range(n):
        x = i / n
        env = 0.3 + 0.7 * abs(math.sin(3 * math.pi * x)) ** 1.5
        out.append(band[i] * env)
    return ms.fade(out, 0.01, 0.01)


SOUNDS = {"pen_scribble.wav": (make_pen_scribble, 0.5)}


# ------------------------------------------------------------ the scene file

def sprite(pic, order, size=None, **extra):
    s = {"sprite": pic, "order": order}
    if size:
        s["size"] = [r3(size[0]), r3(size[1])]
    s.update(extra)
    return s


def pulse():
    return {"states": [{"name": "pulse", "length": 1.2,
                        "tracks": [{"scale": [[0, [1, 1]], [0.6, [1.1, 1.1]], [1.2, [1, 1]]]}]}]}


def fruit_tint():
    return {"class": "FruitTint", "fields": {"colors": FRUIT_TINTS}}


def drawing_time(name):
    """Seconds the nib takes round the outline: an even speed, within bounds."""
    pts = piece_world_points(name)
    length = sum(math.hypot(bx - ax, by - ay) for (ax, ay), (bx, by) in zip(pts, pts[1:]))
    return max(1.6, min(3.2, length / NIB_SPEED))


def clip_length(name):
    return r3(DRAW_START + drawing_time(name) + 0.3)


def pen_object(n, name):
    pts = piece_world_points(name)
    duration = drawing_time(name)
    t_end = DRAW_START + duration
    # nib keys and dabs, in the pen's local units (the table's)
    local = [((x - PEN_WX) / TABLE_SCALE, (y - PEN_WY) / TABLE_SCALE) for x, y in pts]
    times = [DRAW_START + duration * k / (len(local) - 1) for k in range(len(local))]
    nib = [[0, [0, 0]], [DRAW_START - 0.35, [0, 0]]]
    nib += [[r3(t), [r3(x), r3(y)]] for t, (x, y) in zip(times, local)]
    nib.append([r3(t_end + 0.3), [0, 0]])
    tracks = [{"target": "nib", "position": nib}]
    children = [{"name": "nib", "children": [
        {"name": "pen picture", "position": [r3(NIB_OFFSET[0] / TABLE_SCALE), r3(NIB_OFFSET[1] / TABLE_SCALE)],
         "components": {"sprite": sprite(f"pen_{n}", 9, (PEN_PICTURE / TABLE_SCALE, PEN_PICTURE / TABLE_SCALE))}}]}]
    dab = DAB_SIZE / TABLE_SCALE
    for k, ((x, y), t) in enumerate(zip(local[:-1], times[:-1])):
        children.append({"name": f"dab {k}", "position": [r3(x), r3(y)], "scale": [0, 0],
                         "components": {"sprite_mask": {"sprite": "brush_dab", "size": [r3(dab), r3(dab)]}}})
        tracks.append({"target": f"dab {k}", "scale": [[0, [0, 0]], [r3(t), [0, 0]], [r3(t + 0.06), [1, 1]]]})
    # Once drawn the outline must stay whole while the pen leaves (its masks go with
    # it): one block covers the sheet from where it is to the pen's way out.
    sheet_x = (SHEET_CX - PEN_WX) / TABLE_SCALE
    half_w, half_h = SHEET_W / 2 / TABLE_SCALE, SHEET_H / 2 / TABLE_SCALE
    span = PEN_OUT_X - PEN_IN_X
    left, right = sheet_x - half_w - span, sheet_x + half_w
    children.append({"name": "cover", "position": [r3((left + right) / 2), 0], "scale": [0, 0],
                     "components": {"sprite_mask": {"sprite": "mask_block",
                                                    "size": [r3(right - left), r3(2 * half_h)]}}})
    tracks.append({"target": "cover", "scale": [[0, [0, 0]], [r3(t_end), [0, 0]], [r3(t_end + 0.05), [1, 1]]]})
    clip_end = r3(t_end + 0.3)
    return {
        "name": f"pen{n}", "active": False, "position": [PEN_OUT_X, 0],
        "components": {"animator": {"states": [{
            "name": "draw", "length": clip_end, "loop": False, "tracks": tracks,
            "events": [{"time": DRAW_START, "method": "PlaySound"},
                       {"time": clip_end, "method": "AnimCompleteFunc"}]}]}},
        "scripts": [{"class": "AnimComplete"}, {"class": "SoundCue", "fields": {"sound": "dragging"}}],
        "children": children,
    }


def machine_objects(n, name):
    p = bp.part(name)
    cut_y = CUT_Y.get(n, -3.12)
    # the head's origin rests so that the cutter hangs CUTTER_REST_Y high; coming
    # down to cut_y puts the cutter right over the shape
    cutter_local = -cut_y
    rest_local = (CUTTER_REST_Y - SHEET_CY) / TABLE_SCALE - cutter_local
    shape_local = SHAPE_SCALE / TABLE_SCALE
    half_h = p.height / 2 * SHAPE_SCALE / 100 / TABLE_SCALE
    plate_y = cutter_local + half_h + 0.12
    rod_len = 6.4
    head = {
        "name": f"machine{n}", "position": [0, r3(rest_local)],
        "children": [
            {"name": "press rod", "position": [0, r3(plate_y + rod_len / 2)],
             "components": {"sprite": sprite("press_rod", 5, (0.26, rod_len))}},
            {"name": "press plate", "position": [0, r3(plate_y)],
             "components": {"sprite": sprite("press_plate", 7, (min(2.0, p.width * SHAPE_SCALE / 100 / TABLE_SCALE * 0.6), 0.42))}},
            {"name": "cutter", "position": [0, r3(cutter_local)], "scale": [r3(shape_local), r3(shape_local)],
             "components": {"sprite": sprite(f"cutter_{name}", 6)}},
        ],
    }
    stand_h = (STAND_TOP - (SHEET_CY - SHEET_H / 2 - 0.3)) / TABLE_SCALE
    stand_w = (SHEET_W + 1.2) / TABLE_SCALE
    stand_cy = ((STAND_TOP + SHEET_CY - SHEET_H / 2 - 0.3) / 2 - SHEET_CY) / TABLE_SCALE
    return {
        "name": f"machine stand {n}", "active": False, "position": [SHEET_LOCAL_X, 0],
        "children": [
            {"name": "stand", "position": [0, r3(stand_cy)],
             "components": {"sprite": sprite("cutter_stand", 8, (stand_w, stand_h))}},
            head,
        ],
    }


def shape_button(n, name, column_y):
    p = bp.part(name)
    fit = 1.85 / max(p.width / 100, p.height / 100)
    live = n == 1
    return {
        "name": f"btn_Shape{n}", "position": [0, column_y],
        "components": {
            "sprite": sprite("shape_button", 11, (2.4, 2.4)),
            "box_collider": {"size": [2.4, 2.4], "enabled": live},
            "animator": dict(pulse(), enabled=live),
        },
        "scripts": [{"class": "Scene5"}],
        "children": [{"name": f"shape icon {n}", "scale": [r3(fit), r3(fit)],
                      "components": {"sprite": sprite(f"bed/{name}_raw", 12)},
                      "scripts": [fruit_tint()]}],
    }


def scene():
    shape_local = SHAPE_SCALE / TABLE_SCALE
    sheet_size = (SHEET_W / TABLE_SCALE, SHEET_H / TABLE_SCALE)
    # guide dots along the first shape, on the sheet
    dots = []
    base_pts = piece_world_points(SHAPES[0])
    step = max(1, round(0.32 / DAB_SPACING))
    for k, (x, y) in enumerate(base_pts[:-1:step]):
        dots.append({"name": f"dot {k}", "tag": "dots",
                     "position": [r3((x - SHEET_CX) / TABLE_SCALE), r3((y - SHEET_CY) / TABLE_SCALE)],
                     "components": {"sprite": sprite("guide_dot", 4, (0.1, 0.1))}})
    sketches = [{"name": f"sketch{n}", "scale": [r3(shape_local), r3(shape_local)],
                 "components": {"sprite": sprite(f"bed/{name}_outline", 5, None, mask="inside",
                                                 enabled=(n == 1))}}
                for n, name in enumerate(SHAPES, start=1)]
    main_object = {"name": "main_object", "position": [8, 0],
                   "components": {"sprite": sprite("dough_sheet", 2, sheet_size, enabled=False)},
                   "scripts": [fruit_tint()], "children": dots + sketches}
    cut_shapes = [{"name": f"cut {name}", "active": False, "position": [SHEET_LOCAL_X, 0],
                   "scale": [r3(shape_local), r3(shape_local)],
                   "components": {"sprite": sprite(f"bed/{name}_raw", 4)}, "scripts": [fruit_tint()]}
                  for name in SHAPES]
    machines = [machine_objects(n, name) for n, name in enumerate(SHAPES, start=1)]
    pens = [pen_object(n, name) for n, name in enumerate(SHAPES, start=1)]
    lists = {"machines": [m["name"] for m in machines],
             "shapes": [s["name"] for s in cut_shapes],
             "pens": [p["name"] for p in pens]}
    scene5 = {"class": "Scene5", "fields": lists}
    machine_btn = {"name": "machine_btn", "position": [BUTTON_OUT_X, BUTTON_Y],
                   "components": {"sprite": sprite("press_button", 11, (1.35, 1.35)),
                                  "box_collider": {"size": [1.35, 1.35]}, "animator": pulse()},
                   "scripts": [scene5]}
    ok = {"name": "Ok1", "position": [BUTTON_OUT_X, BUTTON_Y],
          "components": {"sprite": sprite("ok_button", 11, (1.35, 1.35)),
                         "box_collider": {"size": [1.35, 1.35], "enabled": False},
                         "animator": dict(pulse(), enabled=False)},
          "scripts": [scene5]}
    table = {"name": "cutting table", "position": [TABLE_X, TABLE_Y], "scale": [TABLE_SCALE] * 2,
             "children": [
                 {"name": "cutting mat", "position": [SHEET_LOCAL_X, 0],
                  "components": {"sprite": sprite("cutting_mat", 1, ((SHEET_W + 0.9) / TABLE_SCALE, (SHEET_H + 0.8) / TABLE_SCALE))}},
                 main_object, *cut_shapes, *machines, *pens, machine_btn, ok]}
    buttons = []
    for g, (grid, x) in enumerate(GRID_X.items()):
        column = [shape_button(3 * g + k + 1, SHAPES[3 * g + k], y) for k, y in enumerate(BUTTON_ROWS)]
        for b in column:
            b["scripts"] = [scene5]
        buttons.append({"name": grid, "position": [x, 0], "children": [
            {"name": "card", "components": {"sprite": sprite("panel_card", 10, (2.9, 8.4))}}, *column]})
    panel = {"name": "shape panel", "position": [PANEL_X, PANEL_Y], "scale": [PANEL_SCALE] * 2,
             "children": buttons}
    fx = [
        {"name": "Gud", "position": [r3(SHEET_CX), r3(SHEET_CY + 1.6)], "components": {"particles": {"sprite": "confetti", "color": "#ff7fa8", "burst": 45, "rate": 0, "duration": 0.4, "lifetime": 1.8, "speed": 5, "size": 0.3, "gravity": 6, "direction": 90, "spread": 140, "order": 50}}},
        {"name": "CompleteParticle", "position": [r3(SHEET_CX), r3(SHEET_CY + 0.4)], "components": {"particles": {"sprite": "sparkle", "color": "#ffd34d", "burst": 40, "rate": 0, "duration": 0.5, "lifetime": 1.4, "speed": 4, "size": 0.45, "gravity": 2.5, "spread": 360, "order": 50}}},
        {"name": "Spiral_02.1.2 Fairydust2", "position": [r3(SHEET_CX), r3(SHEET_CY - 0.6)], "components": {"particles": {"sprite": "sparkle", "color": "#c9a7ff", "burst": 10, "rate": 60, "duration": 1.2, "lifetime": 1.6, "speed": 2.5, "size": 0.35, "gravity": -0.5, "spread": 360, "order": 50}}},
    ]
    sounds = [
        {"name": "particle", "components": {"audio": {"clip": "particle"}}},
        {"name": "particle2", "components": {"audio": {"clip": "particle2"}}},
        {"name": "click", "components": {"audio": {"clip": "click"}}},
        {"name": "click4", "components": {"audio": {"clip": "click4"}}},
        {"name": "dragging", "components": {"audio": {"clip": "pen_scribble", "loop": True, "volume": 0.6}}},
    ]
    canvas = {"name": "UI Canvas", "components": {"canvas": {"reference_size": [800, 533]}},
              "children": [{"name": "next corner", "position": [-50, -190], "children": [{
                  "name": "next", "position": [520, 0],
                  "components": {"ui_rect": {"size": [96, 96]}, "ui_image": {"sprite": "next_button"},
                                 "ui_button": {"on_click": [{"target": "Ok1", "method": "next"}]},
                                 "animator": pulse()}}]}]}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": {"camera": {"size": 5, "aspect": 1.5, "background": "#fdeed9"}}},
        {"name": "kitchen background", "components": {"sprite": {"sprite": "menu_background", "order": -20, "color": "#fff7ee"}}},
        table, panel, *fx, *sounds, canvas,
        {"name": "back key", "scripts": [{"class": "BackButton", "fields": {"goToScene": "MainScene11"}}]},
    ]
    header = ("// The shape cutting scene, written by tools/art/scene5.py from its layout\n"
              "// (edit the generator, not this file; docs/scene5.md explains the layout). Six bed\n"
              "// pieces are cut in order: " + ", ".join(SHAPES) + ".\n")
    return header + compact_json({"objects": objects}) + "\n"


def compact_json(value, indent=0):
    """JSON with one object or list a line where it fits, so the file stays readable."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) <= 110 - indent or not isinstance(value, (dict, list)):
        return flat
    pad, inner = " " * indent, " " * (indent + 2)
    if isinstance(value, dict):
        items = [f"{inner}{json.dumps(k)}: {compact_json(v, indent + 2)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [inner + compact_json(v, indent + 2) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"


def pass_lines(n, name, expects=False):
    # the pen's clip, then the machine button's 1 s wait and 0.8 s slide, a moment to look
    drawn = clip_length(name) + 1.8 + 0.5
    lines = ["", f"# shape {n}: {name.replace('_', ' ')}", f"tap btn_Shape{n}",
             f"wait {r3(drawn)}", "tap machine_btn",
             # the cut 2 s later, Ok slides in 2 s after that and wakes 4 s later
             "wait 8.4", f"print sketch{n}", "tap Ok1", "wait 1.9"]
    if expects:
        # what the child sees: the sheet under the pen, the cut shape with its outline
        lines[4:4] = ["expect main_object shown", "expect machine_btn shown live"]
        lines[9:9] = [f"expect sketch{n} shown", "expect Ok1 shown live"]
    return lines


def halfway():
    """Three shapes cut, the panel scrolled, the fourth half drawn: the docs' picture."""
    lines = ["# Scene5 with three shapes cut and the fourth half drawn by its pen; then a picture.",
             "# Written by tools/art/scene5.py. Run from the repository's top:",
             "#   crumb --headless --render --script tools/art/Scene5_halfway.txt",
             "open-scene Scene5", "wait 1.5"]
    for n, name in enumerate(SHAPES[:3], start=1):
        lines += pass_lines(n, name)
    lines += ["", "tap btn_Shape4", f"wait {r3(DRAW_START + drawing_time(SHAPES[3]) * 0.55)}",
              "shot docs/screenshots/scene5.png", "# the drawing ends, and its scribble with it", "wait 3", ""]
    return "\n".join(lines)


def scenario():
    """The scene played as a child would, with the waits its clips and moves take."""
    lines = ["# The shape cutting scene as a child plays it, after the dough sheets: each",
             "# shape's button, the pen's drawing, the machine button, the cut, Ok; then",
             "# \"next\" to the baking belt. Written by tools/art/scene5.py with the",
             "# scene's timings.",
             "#   crumb --headless --script content/scenarios/Scene5.txt",
             "", "include Scene4_1.txt", "wait 1.5"]
    for n, name in enumerate(SHAPES, start=1):
        lines += pass_lines(n, name, expects=True)
    lines += ["", "print next", "expect next shown live", "tap next", "until-scene Scene6 10", ""]
    return "\n".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pictures, sounds, scenes = mp.content_folders("pictures", "sounds", "scenes")
    for d in (pictures, sounds, scenes):
        os.makedirs(d, exist_ok=True)
    mp.write_pictures(pictures, PICTURES, say=False)
    print(f"wrote {len(PICTURES)} pictures")
    ms.write_sounds(sounds, SOUNDS, say=False)
    scenarios = os.path.join(scenes, "..", "scenarios")
    marks.write(os.path.join(scenarios, "Scene5.txt"), scenario())
    marks.write(os.path.join(here, "Scene5_halfway.txt"), halfway())
    path = os.path.join(scenes, "Scene5.json")
    marks.write(path, scene())
    print(f"wrote {os.path.normpath(path)} ({os.path.getsize(path)} bytes)")


if __name__ == "__main__":
    main()
