#!/usr/bin/env python3
"""Draw the oven scene's and the pot take-out scene's pictures, synthesise the
oven's hum, and write both scene files and the baking-ways board template.

Pictures go to content/pictures/, sounds to content/sounds/, drawn with
make_pictures.py's helpers and palette. Sizes are at 100 picture units per
world unit. The cakes are the bed pieces of bed_pieces.py ("bed/<piece>_raw"
and "bed/<piece>_baked"), drawn smaller. docs/scene5_1.md and docs/scene5_2.md
have the layouts.

    python3 tools/art/make_oven_art.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_pictures as mp  # noqa: E402
import make_sounds as ms  # noqa: E402
from make_pictures import INK, ol, svg, lin, shine  # noqa: E402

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


def arrow_button(gid, c0, c1, icon):
    defs, b = mp.round_button(60, 60, 54, c0, c1, gid, width=6)
    return svg(120, 120, b + icon, defs)


def small_pot(cx, cy, s, colour):
    return (f'<path d="M{cx - 26 * s},{cy - 14 * s} L{cx + 26 * s},{cy - 14 * s} L{cx + 20 * s},{cy + 22 * s} '
            f'L{cx - 20 * s},{cy + 22 * s} Z" fill="{colour}" {ol(4)}/>\n'
            f'<rect x="{cx - 30 * s}" y="{cy - 22 * s}" width="{60 * s}" height="{10 * s}" rx="{5 * s}" '
            f'fill="{colour}" {ol(4)}/>\n')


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


# ------------------------------------------------------------ the pots

@picture("cake_pot")
def cake_pot():
    """A deep baking pot, 200 x 170, open at the top."""
    defs = lin("cp", "#ffd08a", "#e08a3a")
    b = f'<path d="M14,20 L186,20 L168,160 L32,160 Z" fill="url(#cp)" {ol(6)}/>\n'
    b += f'<ellipse cx="100" cy="22" rx="86" ry="14" fill="#7a4a2a" {ol(5)}/>\n'
    return svg(200, 170, b, defs)


@picture("cake_pot_front")
def cake_pot_front():
    """The pot's front rim, drawn over the cake inside, 200 x 60."""
    b = f'<path d="M12,14 Q100,52 188,14 L184,44 Q100,66 16,44 Z" fill="#ffb45c" {ol(5)}/>\n'
    b += shine(50, 30, 20, 6, op=0.5)
    return svg(200, 60, b)


@picture("cake_lifter")
def cake_lifter():
    """A cake lifter, 240 x 60: a wide flat blade on the left, handle on the right."""
    b = f'<path d="M6,20 L110,14 L110,46 L6,40 Z" fill="#e6ebf3" {ol(5)}/>\n'
    b += f'<rect x="106" y="24" width="40" height="12" fill="#aab4c6" {ol(4)}/>\n'
    b += f'<rect x="140" y="14" width="94" height="32" rx="16" fill="{mp.ROSE}" {ol(5)}/>\n'
    b += shine(180, 22, 24, 5, rot=0, op=0.5)
    return svg(240, 60, b)


@picture("pot_turned_down")
def pot_turned_down():
    """The second pot upside down on the board, 200 x 170."""
    defs = lin("pt", "#ffd08a", "#e08a3a")
    b = f'<path d="M32,10 L168,10 L186,150 L14,150 Z" fill="url(#pt)" {ol(6)}/>\n'
    b += f'<rect x="6" y="146" width="188" height="18" rx="9" fill="#e08a3a" {ol(5)}/>\n'
    b += f'<rect x="80" y="0" width="40" height="14" rx="7" fill="#7a4a2a" {ol(4)}/>\n'
    return svg(200, 170, b, defs)


@picture("cake_plate")
def cake_plate():
    """A round plate seen from the side, 280 x 60."""
    b = f'<ellipse cx="140" cy="30" rx="132" ry="24" fill="#ffffff" {ol(6)}/>\n'
    b += f'<ellipse cx="140" cy="26" rx="96" ry="14" fill="#e4f2ff" {ol(3)}/>\n'
    return svg(280, 60, b)


@picture("wooden_board")
def wooden_board():
    """A round wooden board, 300 x 70."""
    b = f'<ellipse cx="150" cy="36" rx="142" ry="28" fill="#d99a66" {ol(6)}/>\n'
    b += f'<ellipse cx="150" cy="30" rx="110" ry="16" fill="#f3c79c"/>\n'
    return svg(300, 70, b)


# ------------------------------------------------------------ the ways to bake

@picture("ways_board")
def ways_board():
    """The board that holds the three ways, 480 x 190."""
    b = f'<rect x="6" y="6" width="468" height="178" rx="40" fill="#fff4e0" fill-opacity="0.94" {ol(6)}/>\n'
    return svg(480, 190, b)


@picture("way_belt")
def way_belt():
    icon = (f'<rect x="22" y="58" width="76" height="18" rx="9" fill="#5b6b7e" {ol(4)}/>\n'
            f'<circle cx="34" cy="67" r="5" fill="#ffe45c"/><circle cx="60" cy="67" r="5" fill="#ffe45c"/>'
            f'<circle cx="86" cy="67" r="5" fill="#ffe45c"/>\n'
            f'<rect x="40" y="34" width="40" height="22" rx="8" fill="#f3c79c" {ol(4)}/>\n')
    return arrow_button("wb", "#c9f5d2", "#5cc97a", icon)


@picture("way_oven")
def way_oven():
    icon = (f'<rect x="28" y="28" width="64" height="64" rx="14" fill="#ff9fb5" {ol(4)}/>\n'
            f'<rect x="38" y="48" width="44" height="32" rx="8" fill="#5a3b48" {ol(3)}/>\n'
            f'<circle cx="44" cy="38" r="4" fill="{INK}"/><circle cx="58" cy="38" r="4" fill="{INK}"/>\n')
    return arrow_button("wo", "#ffe0b0", "#ffad5c", icon)


@picture("way_pots")
def way_pots():
    icon = small_pot(60, 62, 1.25, mp.ORANGE)
    icon += f'<ellipse cx="60" cy="36" rx="22" ry="9" fill="#f3c79c" {ol(3)}/>\n'
    return arrow_button("wp", "#d9ccff", "#9b7ff0", icon)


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


# ------------------------------------------------------------ shared objects

def sprite(pic, order, size=None, enabled=True, **more):
    s = {"sprite": pic, "order": order}
    if size:
        s["size"] = size
    if not enabled:
        s["enabled"] = False
    s.update(more)
    return s


def hand(name, x, y, shown=False):
    return {"name": name, "position": [x, y],
            "components": {"sprite": sprite("hint_hand", 30, [1.0, 1.0], shown),
                           "animator": {"states": [{"name": "point", "length": 1.0, "tracks": [
                               {"position": [[0, [x, y]], [0.5, [x + 0.12, y - 0.18]], [1.0, [x, y]]]}]}]}}}


def pulse(scale=1.0, enabled=True):
    a = {"states": [{"name": "pulse", "length": 1.2, "tracks": [
        {"scale": [[0, [scale, scale]], [0.6, [scale * 1.1, scale * 1.1]], [1.2, [scale, scale]]]}]}]}
    if not enabled:
        a["enabled"] = False
    return a


def celebration(at_x, at_y):
    return [
        {"name": "CompleteParticle", "position": [at_x, at_y],
         "components": {"particles": {"sprite": "sparkle", "color": "#ffd34d", "burst": 40, "rate": 0,
                                      "duration": 0.5, "lifetime": 1.4, "speed": 4, "size": 0.45,
                                      "gravity": 2.5, "spread": 360, "order": 50}}},
        {"name": "Spiral_02.1.2 Fairydust2", "position": [-4.8, 1.2],
         "components": {"particles": {"sprite": "sparkle", "color": "#c9a7ff", "burst": 10, "rate": 60,
                                      "duration": 1.2, "lifetime": 1.6, "speed": 2.5, "size": 0.35,
                                      "gravity": -0.5, "spread": 360, "order": 50}}},
        {"name": "Gud", "position": [at_x, at_y + 0.5],
         "components": {"particles": {"sprite": "heart", "color": "#ff7aa2", "burst": 14, "rate": 0,
                                      "duration": 0.3, "lifetime": 1.2, "speed": 3, "size": 0.4,
                                      "gravity": 1.5, "order": 50}}},
    ]


def sounds(*pairs):
    out = []
    for name, clip, loop in pairs:
        audio = {"clip": clip}
        if loop:
            audio.update({"loop": True, "volume": 0.6})
        out.append({"name": name, "components": {"audio": audio}})
    return out


def world_button(name, pic, x, y, size, method, target, order=40, scripts=None, scale=1.0):
    o = {"name": name, "position": [x, y],
         "components": {"sprite": sprite(pic, order, [size, size]),
                        "box_collider": {"size": [size, size]},
                        "animator": pulse(scale)}}
    if method:
        o["components"]["sprite_button"] = {"on_tap": {"target": target, "method": method}}
    if scripts:
        o["scripts"] = scripts
    return o


def camera(colour):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
            "components": {"camera": {"size": 5, "aspect": 1.5, "background": colour}}}


def kitchen():
    return {"name": "bg", "children": [
        {"name": "wall", "position": [0, 0.6], "scale": [0.75, 0.75],
         "components": {"sprite": sprite("bakery_wall", -10)}},
    ]}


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


def tray(name, x, y, piece):
    return {"name": name, "position": [x, y],
            "components": {"sprite": sprite("baking_tray", 12, TRAY_SIZE),
                           "box_collider": {"enabled": False, "size": TRAY_SIZE}},
            "scripts": [{"class": "Drag"}],
            "children": [
                {"name": "inside_" + piece[0], "position": [0, 0.32], "scale": [0.2, 0.2],
                 "components": {"sprite": sprite(f"bed/{piece[1]}_raw", 11)}},
                {"name": "inside_" + piece[0] * 2, "position": [0, 0.32], "scale": [0.2, 0.2],
                 "components": {"sprite": sprite(f"bed/{piece[1]}_baked", 11, color=[1, 1, 1, 0])}},
                {"name": "inside" + piece[0], "position": [0.72, -0.06],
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
            tray("back1", -8.5, -2.12, ("1", "base")),
            tray("back2", -8.5, -2.11, ("2", "middle")),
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


# ------------------------------------------------------------ Scene5_2
# Pot and tool live in "counter" (scale 1.3), so their slides in and out and the
# tool's lift keep the proportions of the moves and still leave the picture.

COUNTER_SCALE = 1.3


def c(x):
    return round(x * COUNTER_SCALE, 3)


BOARD_X = 0.0   # the wooden board where the second pot is turned over


def scene5_2():
    controls = [{"class": "scene5_2"}]
    pot_y = -1.3
    return [
        camera("#fff0e0"),
        kitchen(),
        {"name": "table", "position": [0, -3.65], "scale": [1.7, 1], "components": {"sprite": sprite("kitchen_table", 2)}},
        {"name": "plate", "position": [2.68, -1.5], "components": {"sprite": sprite("cake_plate", 3, [2.4, 0.5])}},
        {"name": "board", "position": [BOARD_X, -2.35], "components": {"sprite": sprite("wooden_board", 3, [2.6, 0.6])}},
        {"name": "counter", "scale": [COUNTER_SCALE, COUNTER_SCALE], "children": [
            {"name": "pot_1", "position": [-7, pot_y],
             "components": {"sprite": sprite("cake_pot", 4, [1.6, 1.36])},
             "children": [
                 {"name": "inside1", "position": [0, 0.47], "scale": [0.3, 0.3],
                  "components": {"sprite": sprite("bed/pillow_baked", 11)}},
                 {"name": "front1", "position": [0, 0.48],
                  "components": {"sprite": sprite("cake_pot_front", 6, [1.6, 0.48])}},
             ]},
            {"name": "tool", "position": [7.5, -0.9],
             "components": {"sprite": sprite("cake_lifter", 7, [2.4, 0.5]),
                            "box_collider": {"size": [2.4, 0.5]}},
             "scripts": [{"class": "Drag"}]},
            {"name": "pot_2", "position": [-7, pot_y],
             "components": {"sprite": sprite("cake_pot", 4, [1.6, 1.36]),
                            "box_collider": {"size": [1.6, 1.36]}},
             "scripts": [{"class": "Drag"}],
             "children": [
                 {"name": "pot_2 cake", "position": [0, 0.62], "scale": [0.3, 0.3],
                  "components": {"sprite": sprite("bed/pillow_baked", 5)}},
                 {"name": "pot_2 front", "position": [0, 0.48],
                  "components": {"sprite": sprite("cake_pot_front", 6, [1.6, 0.48])}},
             ]},
        ]},
        {"name": "Layer_Out", "position": [BOARD_X, -1.75], "scale": [0.42, 0.42],
         "components": {"sprite": sprite("bed/pillow_baked", 8, enabled=False)}},
        {"name": "pot_turned_down", "position": [BOARD_X, -1.5],
         "components": {"sprite": sprite("pot_turned_down", 9, [2.0, 1.7], False),
                        "box_collider": {"enabled": False, "size": [2.0, 1.7]}},
         "scripts": controls},
        {"name": "collider_takingOut", "position": [c(-0.93) + 0.3, c(pot_y) + 0.5],
         "components": {"box_collider": {"trigger": True, "size": [1.4, 1.4]}},
         "scripts": [{"class": "collider2"}]},
        {"name": "collider_placing", "position": [c(2.05) + 0.9, c(-1.3)],
         "components": {"box_collider": {"enabled": False, "trigger": True, "size": [1.4, 1.2]}},
         "scripts": [{"class": "collider2"}]},
        {"name": "collider_takingOut2", "position": [BOARD_X, -1.4],
         "components": {"box_collider": {"enabled": False, "trigger": True, "size": [1.6, 1.6]}},
         "scripts": [{"class": "collider2"}]},
        # Parked at local x -6 once pressed: -8.6, clear of the picture even at the
        # pulse's largest.
        {"name": "pots corner", "position": [-2.6, 2.0], "children": [
            {"name": "Next_pots", "position": [-7, 0],
             "components": {"sprite": sprite("pots_button", 40, [1.3, 1.3]),
                            "box_collider": {"size": [1.3, 1.3]}, "animator": pulse()},
             "scripts": controls},
        ]},
        world_button("next", "next_button", 9, 2.6, 1.3, "next", "Next_pots"),
        hand("indicator1", BOARD_X + 0.2, -0.4),
        hand("indicator2", c(-2.05) + 0.2, -0.5),
        *celebration(0.5, 0.5),
        *sounds(("click", "click", False), ("click4", "click4", False), ("dragging", "dragging", True),
                ("particle", "particle", False), ("particle2", "particle2", False)),
        {"name": "back key", "scripts": [{"class": "BackButton", "fields": {"goToScene": "MainScene11"}}]},
    ]


# ------------------------------------------------------------ the ways board

def baking_ways():
    way = [{"class": "BakingWays"}]
    buttons = []
    for i, name in enumerate(("way_belt", "way_oven", "way_pots")):
        buttons.append({"name": name, "position": [-1.45 + 1.45 * i, 0],
                        "components": {"sprite": sprite(name, 61, [1.2, 1.2]),
                                       "box_collider": {"size": [1.2, 1.2]}, "animator": pulse()},
                        "scripts": way})
    return {"name": "baking ways board", "position": [-4.6, 2.55],
            "components": {"sprite": sprite("ways_board", 60, [4.6, 1.8])},
            "children": buttons}


HEADERS = {
    "Scene5_1": """// The oven scene "Scene5_1", written by tools/art/make_oven_art.py from one
// layout (docs/scene5_1.md). The trays live in "trays" (scale 1.2): the moves of
// the scripts are in its space, so the trays rest on the table at the left, go
// into the oven at the right and leave off the left edge.
""",
    "Scene5_2": """// The pot take-out scene "Scene5_2", written by tools/art/make_oven_art.py from
// one layout (docs/scene5_2.md). Pots and the tool live in "counter" (scale
// 1.3): the moves of the scripts are in its space.
""",
    "baking_ways": """// The board of ways to bake that the baking belt scene opens with (BakingWays),
// written by tools/art/make_oven_art.py.
""",
}


def write_json(path, header, data):
    text = json.dumps(data, indent=1)
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(header + text + "\n")
    print(f"wrote {os.path.normpath(path)} ({os.path.getsize(path)} bytes)")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    content = os.path.join(here, "..", "..", "content")
    mp.write_pictures(os.path.join(content, "pictures"), PICTURES)
    ms.write_sounds(os.path.join(content, "sounds"), SOUNDS)
    write_json(os.path.join(content, "scenes", "Scene5_1.json"), HEADERS["Scene5_1"], {"objects": scene5_1()})
    write_json(os.path.join(content, "scenes", "Scene5_2.json"), HEADERS["Scene5_2"], {"objects": scene5_2()})
    write_json(os.path.join(content, "templates", "baking_ways.json"), HEADERS["baking_ways"], baking_ways())


if __name__ == "__main__":
    main()
