#!/usr/bin/env python3
"""The oven scene "Scene5_1": its pictures (the oven, its doors and switches,
the trays and their stars, the kitchen table, the pots and skip buttons), the
oven's hum and the scene file (docs/scene5_1.md has the layout).

Sizes are at 100 picture units per world unit. The cakes are the six bed
pieces the child cut, three a tray, drawn from the bed pieces' outlines
(tools/art/lib/bed_pieces.py): pale dough before baking, toasted after, both
tinted by the chosen fruit.

    python3 tools/art/scene5_1.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import bed_pieces as bp  # noqa: E402
from lib import fruits  # noqa: E402
from lib import sounds as ms  # noqa: E402
from lib import svg as mp  # noqa: E402
from lib.kitchen import arrow_button, kitchen, small_pot  # noqa: E402
from lib.scene_json import (camera, celebration, hand, pulse, sounds, sprite,  # noqa: E402
                            world_button, write_json)
from lib.svg import INK, lin, ol, shine, svg  # noqa: E402

PICTURES, picture = mp.registry()


# ------------------------------------------------------------ the oven
# 460 x 470: a round-cornered pink oven; its window (300 x 200) is centred 30
# units below the middle, the control strip runs along the top.

@picture("oven_body")
def oven_body():
    defs = lin("ob", "#ffb3c4", "#f07d98") + lin("oc", "#5a3b48", "#3a2630")
    b = f'<rect x="40" y="430" width="60" height="36" rx="10" fill="#8a5a3b" {ol(5)}/>\n'
    b += f'<rect x="360" y="430" width="60" height="36" rx="10" fill="#8a5a3b" {ol(5)}/>\n'
    b += f'<rect x="8" y="8" width="444" height="432" rx="46" fill="url(#ob)" {ol(7)}/>\n'
    b += f'<rect x="28" y="24" width="404" height="70" rx="24" fill="#fff0f4" {ol(5)}/>\n'
    for x in (70, 130):
        b += f'<circle cx="{x}" cy="59" r="20" fill="#c98b9a" {ol(4)}/>\n'
    b += f'<rect x="72" y="130" width="316" height="216" rx="28" fill="url(#oc)" {ol(6)}/>\n'
    b += f'<path d="M96,320 L364,320" stroke="#ff8a4d" stroke-width="8" stroke-linecap="round"/>\n'
    b += f'<path d="M96,158 L364,158" stroke="#ff8a4d" stroke-width="8" stroke-linecap="round"/>\n'
    b += f'<rect x="150" y="372" width="160" height="30" rx="15" fill="#fff0f4" {ol(4)}/>\n'
    b += shine(90, 60, 30, 9, op=0.5)
    return svg(460, 470, b, defs)


@picture("oven_door_closed")
def oven_door_closed():
    """The closed glass door over the window, 340 x 240: a frame, see-through glass."""
    b = f'<rect x="6" y="6" width="328" height="228" rx="30" fill="none" stroke="#fff0f4" stroke-width="22"/>\n'
    b += f'<rect x="6" y="6" width="328" height="228" rx="30" fill="none" {ol(6)}/>\n'
    b += f'<rect x="24" y="24" width="292" height="192" rx="20" fill="#ffe6b8" fill-opacity="0.28" {ol(4)}/>\n'
    b += '<path d="M60,60 L110,40 M70,110 L160,50" stroke="#ffffff" stroke-opacity="0.7" stroke-width="10" stroke-linecap="round"/>\n'
    b += f'<rect x="120" y="196" width="100" height="22" rx="11" fill="#c98b9a" {ol(4)}/>\n'
    return svg(340, 240, b)


@picture("oven_door_open")
def oven_door_open():
    """The door swung open to the right, seen edge-on: 90 x 250."""
    b = '<path d="M10,20 L78,6 L84,244 L10,230 Z" fill="#fff0f4" ' + ol(6) + '/>\n'
    b += '<path d="M24,40 L66,32 L70,216 L24,210 Z" fill="#ffe6b8" fill-opacity="0.45" ' + ol(4) + '/>\n'
    b += f'<rect x="60" y="100" width="18" height="56" rx="9" fill="#c98b9a" {ol(4)}/>\n'
    return svg(90, 250, b)


def switch(name, c0, c1, mark):
    defs, b = mp.round_button(50, 50, 42, c0, c1, name, width=6)
    return svg(100, 100, b + mark, defs)


@picture("oven_switch_on")
def oven_switch_on():
    """Press to switch on: green with a little flame."""
    mark = (f'<path d="M50,22 C62,38 70,46 68,60 C66,72 58,78 50,78 C42,78 33,72 32,60 '
            f'C31,50 38,44 42,36 C44,46 48,48 50,46 C53,40 52,30 50,22 Z" fill="#ffffff" {ol(4)}/>\n')
    return switch("son", "#a8f0a8", "#3fb45a", mark)


@picture("oven_switch_off")
def oven_switch_off():
    """Press to switch off: red with a white bar."""
    mark = f'<rect x="26" y="42" width="48" height="16" rx="8" fill="#ffffff" {ol(4)}/>\n'
    return switch("soff", "#ffb0a8", "#e5484d", mark)


@picture("baking_tray")
def baking_tray():
    """A metal tray seen from the front, 200 x 80, with two handles."""
    defs = lin("bt", "#eef1f6", "#9aa6ba")
    b = ""
    for x in (4, 176):
        b += f'<rect x="{x}" y="26" width="20" height="30" rx="9" fill="#9aa6ba" {ol(4)}/>\n'
    b += f'<path d="M18,22 L182,22 L170,74 L30,74 Z" fill="url(#bt)" {ol(6)} />\n'
    b += '<path d="M34,34 L166,34" stroke="#ffffff" stroke-opacity="0.8" stroke-width="6" stroke-linecap="round"/>\n'
    return svg(200, 80, b, defs)


def star(fill):
    pts = mp.star_points(40, 42, 34, 15)
    return svg(80, 80, f'<polygon points="{pts}" fill="{fill}" {ol(5)}/>\n')


@picture("tray_star_grey")
def tray_star_grey():
    return star("#d5d9e2")


@picture("tray_star_gold")
def tray_star_gold():
    return star(mp.YELLOW)


# ------------------------------------------------------------ the cakes on the trays
# Each tray carries three of the six cut pieces, at one scale so they keep their
# sizes in the bed: the biggest stands at the back, a little raised, the other two
# in front of its ends, so every shape shows. The picture is drawn at 0.2 on the
# tray with its middle 0.32 above the tray's: feet at LOAD_FEET stand just behind
# the tray's front rim, and the tallest piece stays inside the oven's window.

PIECE_SCALE = 0.8
LOAD_W, LOAD_H, LOAD_FEET = 1100, 520, 340
# (piece, centre x, how far its feet stand above the others'), back to front
TRAY_PIECES = {
    "1": [("base", 550, 30), ("back", 265, 0), ("pillow", 880, 0)],
    "2": [("middle", 550, 40), ("middle_front", 310, 0), ("front", 800, 0)],
}


def tray_load(pieces, fill):
    placed = []
    for name, cx, raised in pieces:
        p = bp.part(name)
        w, h = p.width * PIECE_SCALE, p.height * PIECE_SCALE
        placed.append((name, cx - w / 2, LOAD_FEET - raised - h, PIECE_SCALE))
    return bp.draw_group(placed, fill, LOAD_W, LOAD_H)


for _tray, _pieces in TRAY_PIECES.items():
    PICTURES[f"tray_cakes_{_tray}_raw"] = (lambda p=_pieces: tray_load(p, bp.RAW))
    PICTURES[f"tray_cakes_{_tray}_baked"] = (lambda p=_pieces: tray_load(p, bp.TOASTED))


@picture("kitchen_table")
def kitchen_table():
    """The worktop across the left of the kitchen, 900 x 280."""
    defs = lin("kt", "#f3c79c", "#d99a66")
    b = f'<rect x="6" y="6" width="888" height="60" rx="20" fill="url(#kt)" {ol(6)}/>\n'
    b += f'<rect x="30" y="66" width="840" height="210" rx="10" fill="#e8b184" {ol(6)}/>\n'
    for x in (60, 330, 600):
        b += f'<rect x="{x}" y="96" width="240" height="150" rx="18" fill="#f3c79c" {ol(5)}/>\n'
        b += f'<circle cx="{x + 120}" cy="130" r="10" fill="{INK}"/>\n'
    return svg(900, 280, b, defs)


@picture("pots_button")
def pots_button():
    """On to the pots: a blue button with a pot and an arrow."""
    icon = small_pot(48, 62, 1.0, mp.ORANGE)
    icon += f'<path d="M76,44 L96,60 L76,76 Z" fill="#ffffff" {ol(4)}/>\n'
    return arrow_button("pb", "#a8dcff", "#3f8fe0", icon)


@picture("skip_button")
def skip_button():
    """Skip ahead: two white arrows on yellow."""
    icon = (f'<path d="M34,38 L58,60 L34,82 Z" fill="#ffffff" {ol(4)}/>\n'
            f'<path d="M60,38 L84,60 L60,82 Z" fill="#ffffff" {ol(4)}/>\n')
    return arrow_button("sk", "#fff0a0", "#f0b020", icon)


# ------------------------------------------------------------ the oven's hum

def make_oven_hum():
    """A warm, even hum that loops: low tones with a slow shimmer, one second."""
    rate = ms.RATE
    n = rate
    out = []
    for i in range(n):
        t = i / rate
        # whole cycles in one second, so the loop point is seamless
        v = (0.6 * math.sin(2 * math.pi * 110 * t) + 0.3 * math.sin(2 * math.pi * 220 * t)
             + 0.12 * math.sin(2 * math.pi * 330 * t))
        v *= 0.8 + 0.2 * math.sin(2 * math.pi * 2 * t)
        out.append(v)
    return out


SOUNDS = {
    "oven_hum.wav": (make_oven_hum, 0.3),
}


# ------------------------------------------------------------ Scene5_1
# Trays live in "trays" (scale 1.2), so the tray moves' local numbers put them
# on the table at the left, in the oven at the right, and off the picture when
# they leave.

TRAYS_SCALE = 1.2
OVEN = (2.45, -1.55)          # centre of the oven body (world)
WINDOW = (2.45, -1.58)        # centre of its window
SWITCH = (3.55, 0.21)         # where "on", "off" and "off2" sit
TRAY_SIZE = [2.0, 0.8]


def w(x):
    """A tray-space number in world units."""
    return round(x * TRAYS_SCALE, 3)


FRUIT_TINT = {"class": "FruitTint", "fields": {"colors": fruits.DOUGH_TINTS}}


def tray(name, x, y, n):
    return {"name": name, "position": [x, y],
            "components": {"sprite": sprite("baking_tray", 12, TRAY_SIZE),
                           "box_collider": {"enabled": False, "size": TRAY_SIZE}},
            "scripts": [{"class": "Drag"}],
            "children": [
                {"name": "inside_" + n, "position": [0, 0.32], "scale": [0.2, 0.2],
                 "components": {"sprite": sprite(f"tray_cakes_{n}_raw", 11)},
                 "scripts": [FRUIT_TINT]},
                {"name": "inside_" + n * 2, "position": [0, 0.32], "scale": [0.2, 0.2],
                 "components": {"sprite": sprite(f"tray_cakes_{n}_baked", 11, color=[1, 1, 1, 0])},
                 "scripts": [FRUIT_TINT]},
                {"name": "inside" + n, "position": [0.72, -0.06],
                 "components": {"sprite": sprite("tray_star_grey", 13, [0.36, 0.36])}},
            ]}


def scene5_1():
    controls = [{"class": "scene5_1", "fields": {
        "inside1": "tray_star_gold", "inside2": "tray_star_gold",
        "inside_1": "inside_1", "inside_11": "inside_11",
        "inside_2": "inside_2", "inside_22": "inside_22"}}]
    ox, oy = OVEN
    wx, wy = WINDOW
    sx, sy = SWITCH
    return [
        camera("#ffe9d6"),
        kitchen(),
        {"name": "table", "position": [-3.6, -3.5], "components": {"sprite": sprite("kitchen_table", 2)}},
        {"name": "oven", "position": [ox, oy], "components": {"sprite": sprite("oven_body", 4)}},
        {"name": "oven_particle", "position": [ox, oy + 2.3],
         "components": {"particles": {"sprite": "steam_puff", "color": [1, 1, 1, 0.85], "loop": True,
                                      "rate": 8, "lifetime": 2.0, "speed": 1.0, "size": 0.7,
                                      "spread": 40, "direction": 90, "gravity": -0.2, "order": 16}}},
        {"name": "trays", "scale": [TRAYS_SCALE, TRAYS_SCALE], "children": [
            tray("back1", -8.5, -2.12, "1"),
            tray("back2", -8.5, -2.11, "2"),
        ]},
        {"name": "door_close", "position": [wx, wy],
         "components": {"sprite": sprite("oven_door_closed", 20), "box_collider": {}},
         "scripts": controls},
        {"name": "door_open", "position": [ox + 2.55, wy],
         "components": {"sprite": sprite("oven_door_open", 20, enabled=False),
                        "box_collider": {"enabled": False, "size": [1.2, 2.6]}},
         "scripts": controls},
        {"name": "on", "position": [sx, sy],
         "components": {"sprite": sprite("oven_switch_on", 22, [0.8, 0.8], False),
                        "box_collider": {"enabled": False, "size": [0.9, 0.9]},
                        "animator": pulse(1.0, False)},
         "scripts": controls},
        {"name": "off", "position": [sx, sy],
         "components": {"sprite": sprite("oven_switch_off", 22, [0.8, 0.8], False),
                        "box_collider": {"enabled": False, "size": [0.9, 0.9]},
                        "animator": pulse(1.0, False)},
         "scripts": controls},
        {"name": "off2", "position": [sx, sy],
         "components": {"sprite": sprite("oven_switch_off", 22, [0.8, 0.8], False),
                        "box_collider": {"enabled": False, "size": [0.9, 0.9]},
                        "animator": pulse(1.0, False)},
         "scripts": controls},
        {"name": "collider_baking", "position": [wx, wy],
         "components": {"box_collider": {"enabled": False, "trigger": True, "size": [2.6, 1.6]}},
         "scripts": [{"class": "collider1"}]},
        {"name": "collider_baking2", "position": [-2.6, -2.5],
         "components": {"box_collider": {"enabled": False, "trigger": True, "size": [4.2, 1.6]}},
         "scripts": [{"class": "collider1"}]},
        {"name": "pots corner", "position": [-2.5, 1.3], "children": [
            {"name": "Next_pots", "position": [-7, 0],
             "components": {"sprite": sprite("pots_button", 40, [1.3, 1.3]),
                            "box_collider": {"size": [1.3, 1.3]}, "animator": pulse()},
             "scripts": controls},
        ]},
        {"name": "skip corner", "position": [0, -4.3], "children": [
            world_button("skip_button", "skip_button", 9, 0, 0.8, "next", "door_close"),
        ]},
        world_button("next", "next_button", 9, 2.9, 1.3, "next", "door_close"),
        hand("indicator1", wx + 0.3, wy + 0.5, shown=True),
        hand("indicator3", w(-3.22) + 0.3, -1.6),
        hand("indicator4", ox + 2.75, wy + 0.4),
        hand("indicator5", w(-1.04) + 0.3, -1.6),
        {"name": "Hit2", "position": [wx, wy],
         "components": {"particles": {"sprite": "sparkle", "color": "#fff1a8", "burst": 24, "rate": 0,
                                      "duration": 0.3, "lifetime": 0.9, "speed": 3, "size": 0.35,
                                      "order": 50}}},
        *celebration(wx, wy + 1.2),
        *sounds(("click", "click", False), ("click4", "click4", False),
                ("children voice hey (1)", "cheer", False), ("oven_sound", "oven_hum", True),
                ("particle", "particle", False), ("particle2", "particle2", False)),
        {"name": "back key", "scripts": [{"class": "BackButton", "fields": {"goToScene": "MainScene11"}}]},
    ]


HEADER = """// The oven scene "Scene5_1", from one layout (docs/scene5_1.md). The trays
// live in "trays" (scale 1.2): the moves of the scripts are in its space, so the
// trays rest on the table at the left, go into the oven at the right and leave
// off the left edge.
"""


def main():
    pictures, sounds, scenes = mp.content_folders("pictures", "sounds", "scenes")
    mp.write_pictures(pictures, PICTURES)
    ms.write_sounds(sounds, SOUNDS)
    write_json(os.path.join(scenes, "Scene5_1.json"), HEADER, {"objects": scene5_1()})


if __name__ == "__main__":
    main()
