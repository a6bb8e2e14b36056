#!/usr/bin/env python3
"""Draw the bonus treats table's pictures and write its scene file.

The table ("TreatsTable", opened from the main menu's treats button) holds nine
small activities, one for each of the trigger cases no cooking scene carries:
unwrapping packages with scissors, eggs into a bowl, a dough base under the
roller, a bed puzzle of six cake pieces, candles lit with a match, crumbs
wiped up with a little vacuum, cream spots on a cake, fruit on the cake spot
and pens that draw. The cake pieces are lib/bed_pieces.py's pictures. The layout
is in docs/treats-table.md.

    python3 tools/art/treats_table.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import bed_pieces as bp  # noqa: E402
from lib import svg as mp  # noqa: E402
from lib.svg import INK, ol, svg, lin, shine  # noqa: E402
from lib.scene_json import (camera, celebration, hand, pulse, sounds, sprite,  # noqa: E402
                            write_json)

PICTURES, picture = mp.registry()


@picture("cream_dot")
def cream_dot():
    b = f'<path d="M8,30 Q8,12 20,10 Q22,2 30,8 Q40,10 32,30 Z" fill="#fffaf0" {ol(3)}/>\n'
    return svg(40, 36, b)


@picture("candle")
def candle():
    b = f'<rect x="6" y="4" width="28" height="92" rx="8" fill="#ffffff" {ol(4)}/>\n'
    for y in (20, 44, 68):
        b += f'<path d="M8,{y} L32,{y - 10}" stroke="{mp.ROSE}" stroke-width="7" stroke-linecap="round"/>\n'
    return svg(40, 100, b)


@picture("flame")
def flame():
    b = (f'<path d="M25,4 C38,22 44,34 42,46 C40,58 32,64 25,64 C18,64 10,58 8,46 '
         f'C6,34 14,24 25,4 Z" fill="{mp.ORANGE}" {ol(3)}/>\n'
         f'<path d="M25,30 C31,38 33,46 31,52 C29,58 21,58 19,52 C17,46 20,38 25,30 Z" fill="{mp.YELLOW}"/>\n')
    return svg(50, 68, b)


@picture("match")
def match():
    b = f'<rect x="16" y="26" width="14" height="92" rx="6" fill="#f3c79c" {ol(4)}/>\n'
    b += f'<ellipse cx="23" cy="20" rx="14" ry="17" fill="{mp.RED}" {ol(4)}/>\n'
    b += shine(18, 14, 5, 4, op=0.6)
    return svg(46, 122, b)


@picture("crumb")
def crumb():
    b = f'<path d="M4,12 L10,3 L20,5 L23,15 L14,22 L5,19 Z" fill="#d99a66" {ol(2.5)}/>\n'
    return svg(27, 26, b)


@picture("crumb_vacuum")
def crumb_vacuum():
    """A little hand vacuum, 110 x 150, its nozzle at the bottom."""
    defs = lin("cv", "#a8dcff", "#3f8fe0")
    b = f'<rect x="14" y="8" width="82" height="92" rx="30" fill="url(#cv)" {ol(5)}/>\n'
    b += f'<rect x="34" y="96" width="42" height="34" fill="#5b6b7e" {ol(4)}/>\n'
    b += f'<rect x="22" y="124" width="66" height="20" rx="8" fill="#3a4656" {ol(4)}/>\n'
    b += f'<circle cx="55" cy="46" r="16" fill="#ffffff" fill-opacity="0.6" {ol(3)}/>\n'
    return svg(110, 150, b, defs)


@picture("gift_wrap")
def gift_wrap():
    """Wrapping paper round a package, 130 x 140, with a ribbon and a knot on top."""
    b = f'<rect x="6" y="16" width="118" height="118" rx="14" fill="#ffffff" {ol(5)}/>\n'
    for x in range(16, 120, 26):
        b += f'<circle cx="{x}" cy="{40 + (x % 3) * 24}" r="6" fill="#ffffff" fill-opacity="0.0"/>\n'
    b += f'<rect x="56" y="16" width="18" height="118" fill="{mp.YELLOW}" {ol(3)}/>\n'
    b += f'<path d="M65,18 C40,0 34,22 65,18 C96,0 90,22 65,18 Z" fill="{mp.YELLOW}" {ol(3)}/>\n'
    return svg(130, 140, b)


@picture("scissors")
def scissors():
    b = f'<path d="M40,50 L92,12 M40,30 L92,68" stroke="{INK}" stroke-width="13" stroke-linecap="round"/>\n'
    b += f'<path d="M40,50 L92,12 M40,30 L92,68" stroke="#dfe5ee" stroke-width="7" stroke-linecap="round"/>\n'
    for y in (22, 58):
        b += f'<circle cx="22" cy="{y}" r="15" fill="none" stroke="{INK}" stroke-width="12"/>\n'
        b += f'<circle cx="22" cy="{y}" r="15" fill="none" stroke="{mp.RED}" stroke-width="6"/>\n'
    return svg(100, 80, b)


@picture("home_button")
def home_button():
    defs, b = mp.round_button(50, 50, 44, "#ffe0b0", "#ffad5c", "hb", width=6)
    b += f'<path d="M26,52 L50,28 L74,52 L66,52 L66,74 L34,74 L34,52 Z" fill="#ffffff" {ol(4)}/>\n'
    return svg(100, 100, b, defs)


@picture("treats_button")
def treats_button():
    """The menu's way to the treats table: a pink button with a cupcake and candle."""
    defs, b = mp.round_button(60, 60, 54, "#ffd0dc", "#f7748f", "tb", width=6)
    b += f'<path d="M34,62 L86,62 L80,92 L40,92 Z" fill="{mp.BUTTER}" {ol(4)}/>\n'
    b += f'<path d="M30,64 Q30,40 60,40 Q90,40 90,64 Z" fill="#ffffff" {ol(4)}/>\n'
    b += f'<rect x="56" y="20" width="8" height="20" rx="3" fill="{mp.SKY}" {ol(3)}/>\n'
    b += f'<path d="M60,8 C66,14 66,20 60,22 C54,20 54,14 60,8 Z" fill="{mp.ORANGE}" {ol(2)}/>\n'
    return svg(120, 120, b, defs)


@picture("biscuit")
def biscuit():
    b = f'<circle cx="50" cy="50" r="44" fill="#e8b184" {ol(5)}/>\n'
    for x, y in ((34, 36), (62, 32), (50, 58), (30, 62), (70, 62)):
        b += f'<circle cx="{x}" cy="{y}" r="6" fill="{mp.CHOC}"/>\n'
    return svg(100, 100, b)


@picture("drawing_paper")
def drawing_paper():
    b = f'<rect x="6" y="6" width="348" height="208" rx="16" fill="#ffffff" {ol(5)}/>\n'
    b += f'<circle cx="180" cy="110" r="44" fill="none" stroke="#c9b3f0" stroke-width="5" stroke-dasharray="12 10"/>\n'
    return svg(360, 220, b)


# The six slots of the bed puzzle and the piece each takes, as the triggers name them.
SLOTS = [("base", "part1 (0)", "base", "pink"), ("front", "part1 (1)", "front", "blue"),
         ("front-botom", "part1 (2)", "middle_front", "yellow"),
         ("front-wall", "part1 (3)", "back", "mint"), ("left-side", "part1 (4)", "pillars", "purple"),
         ("side-wall", "part1 (5)", "middle", "orange")]
# Where on its piece each slot takes the part (the pieces overlap, so the
# slots' triggers sit on parts of them that do not), in the bed's own units.
SLOT_SPOTS = {"base": (-2.6, 0), "middle_front": (2.6, 0), "middle": (-2.0, 0.2),
              "front": (1.8, -0.2), "pillars": (-3.3, 2.0), "back": (0.8, 0)}
BED_MID_Y = -0.65   # the middle of the assembled bed's height


@picture("bed_puzzle_outline")
def bed_puzzle_outline():
    """Dashed outlines of the six puzzle pieces where they go, 860 x 860."""
    w = h = 860
    b = ""
    for _, _, piece, _ in SLOTS:
        p = bp.part(piece)
        cx = w / 2 + (p.centre[0] - bp.BED_X) * 100 - p.width / 2
        cy = h / 2 - (p.centre[1] - BED_MID_Y) * 100 - p.height / 2
        for poly in bp.outline(piece):
            d = "M" + " L".join(f"{x + cx:.1f},{y + cy:.1f}" for x, y in poly) + " Z"
            b += f'<path d="{d}" fill="#ffffff" fill-opacity="0.35" stroke="#a08070" stroke-width="8" stroke-dasharray="18 14"/>\n'
    return svg(w, h, b)


# ------------------------------------------------------------ the scene

def obj(name, x, y, **components):
    return {"name": name, "position": [x, y], "components": components}


def draggable(name, x, y, pic, size, order, tag=None, collider=None, extra=None):
    o = obj(name, x, y, sprite=sprite(pic, order, size), box_collider={"size": collider or size})
    o["scripts"] = [{"class": "Drag"}]
    if tag:
        o["tag"] = tag
    if extra:
        o["components"].update(extra)
    return o


def trigger(name, x, y, size, script, sprite_=None, tag=None, fields=None):
    o = obj(name, x, y, box_collider={"trigger": True, "size": size})
    if sprite_:
        o["components"]["sprite"] = sprite_
    o["scripts"] = [{"class": script, **({"fields": fields} if fields else {})}]
    if tag:
        o["tag"] = tag
    return o


def cream_station():
    out = [obj("cream cake", -5.0, 2.75, sprite=sprite("bed/middle_baked", 20, [3.6, 1.85]))]
    k = 0
    for row in range(5):
        for col in range(12):
            x = round(-6.4 + col * 0.255, 3)
            y = round(2.25 + row * 0.25, 3)
            out.append({"name": f"cream spot {k}", "tag": "cream", "position": [x, y],
                        "components": {"sprite": sprite("cream_dot", 22, [0.3, 0.27], False),
                                       "box_collider": {"size": [0.2, 0.2]}}})
            k += 1
    cone = draggable("cone", -2.75, 3.5, "icing_cone", [0.7, 0.9], 40,
                     collider=[0.35, 0.35])
    cone["components"]["box_collider"]["trigger"] = True
    cone["components"]["box_collider"]["offset"] = [0, -0.28]
    cone["components"]["animator"] = {"enabled": False, "states": [{"name": "squeeze", "length": 0.4, "tracks": [
        {"scale": [[0, [1, 1]], [0.2, [1.08, 0.92]], [0.4, [1, 1]]]}]}]}
    cone["scripts"].append({"class": "collider2"})
    out.append(cone)
    out.append({"name": "biscuit corner", "position": [-6.4, 3.55], "children": [
        {"name": "biscuit_button", "position": [15, 0],
         "components": {"sprite": sprite("biscuit", 41, [0.9, 0.9]), "box_collider": {"size": [0.9, 0.9]},
                        "sprite_button": {"on_tap": {"target": "TreatsTable", "method": "biscuit"}},
                        "animator": pulse()}}]})
    return out


def fruit_station():
    out = [obj("fruit cake", 0, 2.55, sprite=sprite("bed/pillow_pink", 20, [2.0, 1.1])),
           trigger("collider_cake_setting", 0, 2.6, [1.4, 0.9], "collider2")]
    # The row starts right of the menu's banner, which stays at the top left.
    for i, fruit in enumerate(("strawberry", "cherry", "blueberry", "kiwi")):
        out.append(draggable(f"fruit {fruit}", round(-0.6 + 0.95 * i, 2), 4.05, f"fruit_{fruit}", [0.7, 0.7], 30, tag="fruits_11"))
    return out


def pen_station():
    out = [obj("drawing paper", 5.0, 2.6, sprite=sprite("drawing_paper", 20, [3.2, 1.95])),
           trigger("collider_55", 5.0, 2.6, [0.9, 0.9], "collider_55")]
    for i in range(3):
        x = 3.9 + i * 1.1
        pen = draggable(f"pen {i + 1}", x, 4.15, f"pen_{i + 1}", [0.8, 0.8], 30 + i, tag="pens",
                        collider=[0.6, 0.6])
        sx, sy = 5.0 + (i - 1) * 0.35, 2.6
        pen["components"]["animator"] = {"enabled": False, "states": [{"name": "draw", "length": 1.2, "tracks": [
            {"position": [[0, [sx, sy]], [0.3, [sx + 0.3, sy + 0.2]], [0.6, [sx - 0.2, sy - 0.15]],
                          [0.9, [sx + 0.2, sy - 0.25]], [1.2, [sx, sy]]]}]}]}
        out.append(pen)
    return out


BED_SCALE = 0.34


def bed_station():
    slots = []
    for slot, _, piece, colour in SLOTS:
        p = bp.part(piece)
        lx = round(p.centre[0] - bp.BED_X, 3)
        ly = round(p.centre[1] - BED_MID_Y, 3)
        slots.append({"name": slot, "position": [lx, ly],
                      "components": {"sprite": sprite(f"bed/{piece}_{colour}", 10 + p.order, enabled=False),
                                     "box_collider": {"trigger": True, "size": [2.0, 1.2],
                                                      "offset": list(SLOT_SPOTS[piece])}},
                      "scripts": [{"class": "ColliderScript", "fields": {"grid1": "grid1"}}]})
    station = {"name": "bed station", "position": [-5.6, 0.1], "scale": [BED_SCALE, BED_SCALE], "children": [
        {"name": "grid", "components": {"sprite": sprite("bed_puzzle_outline", 9)}},
        *slots,
        {"name": "grid1", "active": False, "position": [0, 1.13],
         "components": {"sprite": sprite("bed/pillow_hearts", 19)}},
    ]}
    parts = []
    places = [(-3.05, 1.05), (-1.85, 1.05), (-3.05, 0.0), (-1.85, 0.0), (-3.05, -1.05), (-1.85, -1.05)]
    for (slot, part, piece, colour), (x, y) in zip(SLOTS, places):
        p = bp.part(piece)
        s = 0.13
        size = [round(p.width / 100 * s, 3), round(p.height / 100 * s, 3)]
        parts.append(draggable(part, x, y, f"bed/{piece}_{colour}", size, 30))
    return [station, *parts]


def candle_station():
    out = [obj("candle cake", 0.9, -0.75, sprite=sprite("bed/middle_pink", 20, [3.0, 1.55]))]
    for i in range(5):
        x = round(0.9 - 1.0 + i * 0.5, 3)
        name = f"GameObjectcandle{i + 1}"
        out.append({"name": name, "tag": "candle", "position": [x, 0.35],
                    "components": {"sprite": sprite("candle", 21, [0.22, 0.62]),
                                   "box_collider": {"trigger": True, "size": [0.3, 0.7]}},
                    "scripts": [{"class": "ColliderScript"}]})
        flame_name = "flame1" if i == 0 else f"flame1 ({i})"
        out.append(obj(flame_name, x, 0.85, sprite=sprite("flame", 22, [0.26, 0.36], False)))
    out.append(draggable("match", 2.75, 0.6, "match", [0.3, 0.8], 30))
    return out


def crumb_station():
    rng = random.Random(85)
    out = [obj("crumb mat", 5.0, 0.0, sprite=sprite("cutting_mat", 18, [3.6, 2.6]))]
    spots = [(3.55 + c * 0.36, -1.0 + r * 0.25) for r in range(9) for c in range(9)]
    spots += [(3.7 + c * 0.7, 1.15) for c in range(4)]
    for i, (x, y) in enumerate(spots[:85]):
        jx, jy = rng.uniform(-0.08, 0.08), rng.uniform(-0.06, 0.06)
        out.append({"name": f"crumb {i}", "tag": "dots", "position": [round(x + jx, 3), round(y + jy, 3)],
                    "rotation": rng.randrange(0, 360),
                    "components": {"sprite": sprite("crumb", 19, [0.2, 0.19]),
                                   "box_collider": {"size": [0.16, 0.16]}}})
    pipe = draggable("pipe", 7.05, 0.1, "crumb_vacuum", [0.75, 1.0], 40, collider=[0.45, 0.3])
    pipe["components"]["box_collider"].update({"trigger": True, "offset": [0, -0.38]})
    pipe["scripts"].append({"class": "test"})
    out.append(pipe)
    return out


def unwrap_station():
    children = []
    packs = [("floor", "floorwrap", "scissor", "collide", "flour_bag", "#ff9fb5"),
             ("sugar", "sugarwrap", "scissor1", "collide1", "sugar_pot", "#9be3b9"),
             ("gingerpack", "gingerwrap", "scissor2", "collide2", "ginger_bag", "#8cc8f0")]
    for i, (pack, wrap, sc, trig, pic, tint) in enumerate(packs):
        x = -1.6 + 1.6 * i
        children.append({"name": pack, "position": [x, 0],
                         "components": {"sprite": sprite(pic, 20, [0.95, 1.1]), "box_collider": {"size": [0.95, 1.1]}}})
        children.append({"name": wrap, "position": [x, 0],
                         "components": {"sprite": sprite("gift_wrap", 22, [1.2, 1.3], color=tint),
                                        "box_collider": {"size": [1.2, 1.1]}}})
        children.append({"name": trig, "position": [x, 0.85],
                         "components": {"box_collider": {"trigger": True, "size": [0.5, 0.4]}},
                         "scripts": [{"class": "ColliderScript"}]})
        children.append({"name": sc, "position": [x + 0.15, 1.55],
                         "components": {"sprite": sprite("scissors", 31, [0.8, 0.64]),
                                        "box_collider": {"size": [0.7, 0.5]}},
                         "scripts": [{"class": "Drag"}]})
    return [{"name": "unwrap station", "position": [-5.0, -3.85], "children": children}]


def egg_station():
    out = [trigger("eggcollider", 0.3, -3.75, [1.5, 0.7], "ColliderScript",
                   sprite_=sprite("mixing_bowl_back", 20, [2.2, 1.25]))]
    out.append(obj("eggshell1", 0.0, -2.85, sprite=sprite("egg_cracked", 24, [0.55, 0.45], False)))
    out.append(obj("eggshell2", 0.6, -2.85, sprite=sprite("egg_cracked", 24, [0.55, 0.45], False, flip_x=True)))
    out.append(obj("yolk", 0.3, -3.1, sprite=sprite("egg_yolk", 23, [0.5, 0.3], False)))
    out.append(obj("yolk1", 0.3, -3.45, sprite=sprite("egg_yolk", 21, [0.8, 0.48], False)))
    eggs = [draggable(f"egg {i + 1}", -0.5 + 0.5 * i, 0.25, "egg", [0.36, 0.48], 30) for i in range(3)]
    out.append({"name": "eggbasket", "position": [-1.75, -3.3],
                "components": {"sprite": sprite("egg_tray", 29, [1.6, 0.6])}, "children": eggs})
    return out


def dough_station():
    mat_x, mat_y = 5.05, -3.3
    out = [trigger("collidedough", mat_x, mat_y, [1.0, 0.6], "ColliderScript",
                   sprite_=sprite("cutting_mat", 18, [2.4, 1.3]))]
    out.append({"name": "dough station", "position": [round(mat_x - 1.97, 3), round(mat_y + 1.29, 3)], "children": [
        draggable("dough_base", -0.23, -0.99, "dough_sheet", [1.3, 0.65], 24, collider=[1.1, 0.5]),
    ]})
    out.append({"name": "roller", "position": [mat_x, -2.45],
                "components": {"sprite": sprite("rolling_pin", 30, [2.0, 0.38]), "box_collider": {"size": [2.0, 0.5]},
                               "sprite_button": {"enabled": False, "on_tap": {"target": "TreatsTable", "method": "roll"}},
                               "animator": {"enabled": False, "states": [{"name": "roll", "length": 1.6, "loop": False, "tracks": [
                                   {"position": [[0, [mat_x, -2.45]], [0.5, [mat_x, -3.3]], [1.0, [mat_x, -2.9]],
                                                 [1.3, [mat_x, -3.3]], [1.6, [mat_x, -2.45]]]}]}]}}})
    out.append(hand("hand", mat_x + 0.5, -2.0))
    for name, x in (("Gud1", mat_x - 0.8), ("Gud2", mat_x + 0.8)):
        out.append(obj(name, x, mat_y, particles={"sprite": "sparkle", "color": "#ffe08a", "burst": 12, "rate": 0,
                                                   "duration": 0.3, "lifetime": 1.0, "speed": 2.5, "size": 0.3,
                                                   "order": 50}))
    return out


def scene():
    return [
        camera("#fff4e0"),
        {"name": "bg", "children": [
        ]},
        {"name": "TreatsTable", "scripts": [{"class": "treats_table"}]},
        *cream_station(), *fruit_station(), *pen_station(),
        *bed_station(), *candle_station(), *crumb_station(),
        *unwrap_station(), *egg_station(), *dough_station(),
        {"name": "home", "position": [6.95, -4.45],
         "components": {"sprite": sprite("home_button", 45, [0.85, 0.85]), "box_collider": {"size": [0.85, 0.85]},
                        "sprite_button": {"on_tap": {"target": "TreatsTable", "method": "home"}}}},
        {"name": "EggCanvas", "components": {"canvas": {"reference_size": [800, 533]}}, "children": [
            {"name": "Button (4)", "position": [75, -225],
             "components": {"ui_rect": {"size": [50, 50]}, "ui_image": {"sprite": "sparkle"},
                            "ui_button": {"enabled": False, "on_click": [{"target": "TreatsTable", "method": "eggs_done"}]}}},
        ]},
        {"name": "EventSystem", "components": {"event_system": {}}},
        *celebration(0, 0),
        *sounds(("click", "click", False), ("click4", "click4", False), ("particle", "particle", False),
                ("particle2", "particle2", False), ("eggsound", "egg_crack", False), ("crush", "put_flour", False),
                ("dragging", "pen_scribble", False), ("dragsound", "dough_rolling", False),
                ("particles", "particle", False)),
        {"name": "back key", "scripts": [{"class": "BackButton", "fields": {"goToScene": "MainScene11"}}]},
    ]


HEADER = """// The bonus treats table "TreatsTable", written by tools/art/treats_table.py
// (docs/treats-table.md): nine small activities, each carried by the trigger
// scripts on its own objects.
"""


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = os.path.join(here, "..", "..", "content")
    mp.write_pictures(os.path.join(content, "pictures"), PICTURES, say=False)
    write_json(os.path.join(content, "scenes", "TreatsTable.json"), HEADER, {"objects": scene()})


if __name__ == "__main__":
    main()
