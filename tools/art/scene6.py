#!/usr/bin/env python3
"""Draw the baking belt scene's pictures, synthesise its sounds, and write its
scene file and the board of ways to bake it opens with.

Pictures go to content/pictures/, sounds to content/sounds/ (or the two
folders given), drawn with shell.py's helpers and palette so the
scene matches the others. Sizes are at 100 picture units per world unit; the
scene places them in the background's own space (docs/scene6.md has the
layout). The cake pieces on the grills are not drawn here: they are the
pictures of lib/bed_pieces.py ("bed/<piece>_raw" and "bed/<piece>_baked").

    python3 tools/art/scene6.py [pictures_dir sounds_dir]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import fruits  # noqa: E402
from lib import marks  # noqa: E402
from lib import svg as mp  # noqa: E402
from lib import sounds as ms  # noqa: E402
from lib.kitchen import arrow_button, small_pot  # noqa: E402
from lib.scene_json import pulse, sprite, write_json  # noqa: E402
from lib.svg import INK, ol, f, svg, lin, rad, shine  # noqa: E402

PICTURES, picture = mp.registry()


# ------------------------------------------------------------ the wall
# 2200 x 1020, centred on the background's local x -1.7: it covers the view both
# while the oven's entry side is shown and after the background slides left.
# The oven and pots scenes hang the same wall at 0.75 with its middle at world
# (0, 0.6) (lib/kitchen.py), with its furniture placed for them: the pots button
# comes in left of the window, and their "next" buttons stop in the gap between
# the clock and the shelves.

# (the window's left edge, the clock's centre, the shelves' centres), picture units
BELT_WALL = (700, 1385, (1620, 1900))
KITCHEN_WALL = (760, 1170, (1790, 2060))


@picture("bakery_wall")
def bakery_wall():
    return wall(*BELT_WALL)


@picture("kitchen_wall")
def kitchen_wall():
    return wall(*KITCHEN_WALL)


def wall(window_x, clock_x, shelves_x):
    w, h = 2200, 1020
    defs = lin("wall", "#ffe9d6", "#ffd9c2") + lin("floor", "#e7b48a", "#c98b5e")
    b = f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#wall)"/>\n'
    # soft wallpaper stripes
    for x in range(0, w, 80):
        b += f'<rect x="{x}" y="0" width="40" height="{h - 210}" fill="#ffffff" fill-opacity="0.28"/>\n'
    # a tiled band behind the belt
    b += f'<rect x="0" y="560" width="{w}" height="250" fill="#fff8ef"/>\n'
    for x in range(0, w, 50):
        for y in range(560, 810, 50):
            b += f'<rect x="{x + 3}" y="{y + 3}" width="44" height="44" rx="8" fill="#e9f4ff" stroke="#cfe2f2" stroke-width="3"/>\n'
    b += f'<rect x="0" y="550" width="{w}" height="14" fill="#f7c6a3" {ol(3)}/>\n'
    # the floor
    b += f'<rect x="0" y="{h - 210}" width="{w}" height="210" fill="url(#floor)"/>\n'
    for x in range(0, w, 110):
        b += f'<path d="M{x},{h - 210} L{x - 60},{h}" stroke="#b97a50" stroke-width="4"/>\n'
    b += f'<rect x="0" y="{h - 214}" width="{w}" height="10" fill="#a86b45"/>\n'
    # bunting along the top
    b += f'<path d="M0,40 Q550,110 1100,40 Q1650,110 2200,40" fill="none" stroke="{INK}" stroke-width="4"/>\n'
    colours = [mp.PINK, mp.YELLOW, mp.MINT, mp.SKY, mp.LAVENDER, mp.ORANGE]
    for i in range(22):
        x = 50 + i * 100
        t = (x % 1100) / 1100
        y = 40 + 70 * 4 * t * (1 - t)
        b += (f'<polygon points="{f(x - 30)},{f(y)} {f(x + 30)},{f(y)} {f(x)},{f(y + 60)}" '
              f'fill="{colours[i % len(colours)]}" {ol(3)}/>\n')
    # a sunny window on the left part, a round clock right of it and shelves with jars
    # on the right (the top left of the wall is where the board of ways to bake hangs
    # as the belt scene opens)
    wx0, wx1, wy0, wy1 = window_x, window_x + 300, 170, 430
    b += f'<rect x="{wx0}" y="{wy0}" width="{wx1 - wx0}" height="{wy1 - wy0}" rx="24" fill="#bfe6ff" {ol(8)}/>\n'
    b += f'<circle cx="{wx1 - 70}" cy="240" r="40" fill="{mp.YELLOW}" {ol(4)}/>\n'
    mx, my = (wx0 + wx1) / 2, (wy0 + wy1) / 2
    b += f'<path d="M{f(mx)},{wy0} L{f(mx)},{wy1} M{wx0},{f(my)} L{wx1},{f(my)}" fill="none" {ol(8)}/>\n'
    b += shine(wx0 + 70, 230, 18, 40, rot=20, op=0.6)
    b += mp.keep_clear("window", wx0 - 4, wy0 - 4, wx1 + 4, wy1 + 4)
    cx, cy, cr = clock_x, 300, 85
    b += f'<circle cx="{cx}" cy="{cy}" r="{cr}" fill="#ffffff" {ol(7)}/>\n'
    for k in range(12):
        a = math.radians(k * 30)
        b += f'<circle cx="{f(cx + 64 * math.sin(a))}" cy="{f(cy - 64 * math.cos(a))}" r="7" fill="{INK}"/>\n'
    b += f'<path d="M{cx},{cy} L{cx},{cy - 54} M{cx},{cy} L{cx + 40},{cy + 18}" fill="none" {ol(8)}/>\n'
    b += mp.keep_clear("clock", cx - cr - 4, cy - cr - 4, cx + cr + 4, cy + cr + 4)
    for sx in shelves_x:
        b += f'<rect x="{sx - 130}" y="330" width="260" height="22" rx="8" fill="{mp.BROWN}" {ol(5)}/>\n'
        for j, c in enumerate((mp.PINK, mp.BUTTER, mp.MINT)):
            x = sx - 90 + j * 90
            b += f'<rect x="{x - 30}" y="250" width="60" height="80" rx="16" fill="#ffffff" fill-opacity="0.85" {ol(5)}/>\n'
            b += f'<rect x="{x - 24}" y="280" width="48" height="44" rx="10" fill="{c}"/>\n'
            b += f'<rect x="{x - 34}" y="238" width="68" height="18" rx="6" fill="{mp.ROSE}" {ol(4)}/>\n'
        b += mp.keep_clear("shelf with jars", sx - 134, 234, sx + 134, 356)
    return svg(w, h, b, defs)


# ------------------------------------------------------------ the belt
# The rubber strip is 850 x 60; four frames of its stripes, each a quarter of a
# stripe further right, played in a loop make the belt run to the right.
BELT_W, BELT_H, STRIPE = 850, 60, 48


def belt_frame(shift):
    defs = lin("rub", "#6b6f7d", "#45485a")
    b = f'<rect x="3" y="3" width="{BELT_W - 6}" height="{BELT_H - 6}" rx="26" fill="url(#rub)" {ol(5)}/>\n'
    x = -STRIPE + shift
    while x < BELT_W:
        x0, x1 = x, x + 18
        if x1 > 26 and x0 < BELT_W - 26:
            b += (f'<polygon points="{f(x0)},12 {f(x1)},12 {f(x1 + 12)},{BELT_H - 12} {f(x0 + 12)},{BELT_H - 12}" '
                  'fill="#ffd65c" fill-opacity="0.85"/>\n')
        x += STRIPE
    b += f'<rect x="30" y="9" width="{BELT_W - 60}" height="6" rx="3" fill="#ffffff" fill-opacity="0.25"/>\n'
    return svg(BELT_W, BELT_H, b, defs)


for _k in range(4):
    PICTURES[f"belt_{_k}"] = (lambda s=_k * STRIPE / 4: belt_frame(s))


@picture("belt_side")
def belt_side():
    """The frame under the strip, 850 x 170: a rail with room for the rollers and three legs."""
    defs = lin("rail", "#bfe6ff", "#7fb8e0") + lin("leg", "#9fb0c4", "#6f8198")
    b = ""
    for x in (90, 425, 760):
        b += f'<rect x="{x - 18}" y="40" width="36" height="122" rx="10" fill="url(#leg)" {ol(5)}/>\n'
        b += f'<rect x="{x - 36}" y="148" width="72" height="18" rx="8" fill="#6f8198" {ol(4)}/>\n'
    b += f'<rect x="6" y="4" width="{BELT_W - 12}" height="64" rx="24" fill="url(#rail)" {ol(5)}/>\n'
    return svg(BELT_W, 170, b, defs)


@picture("belt_roller")
def belt_roller():
    b = f'<circle cx="26" cy="26" r="22" fill="#e4e9f2" {ol(4)}/>\n'
    b += f'<path d="M26,8 L26,44 M8,26 L44,26" fill="none" stroke="#8d98ab" stroke-width="6" stroke-linecap="round"/>\n'
    b += f'<circle cx="26" cy="26" r="6" fill="{INK}"/>\n'
    return svg(52, 52, b)


# ------------------------------------------------------------ the oven
# 480 x 660, drawn around the oven's centre at the background's local (-2.1, -0.6),
# so a point (x, y) of the scene is at picture (100 (x + 4.5), 100 (2.7 - y)):
# the tunnel the grills pass through spans y -3.3 to -0.9 (picture 360 to 600),
# the timer's screen is centred at (-2.6, 0) and the lights at y 1.4.

def at(x, y):
    return 100 * (x + 4.5), 100 * (2.7 - y)


@picture("tunnel_oven")
def tunnel_oven():
    defs = (lin("ob", "#ffb3c4", "#f7748f") + lin("ot", "#ffd2dc", "#ff9fb5")
            + lin("cav", "#7a3f33", "#c2703f") + lin("scr", "#2b2340", "#3e3358"))
    b = ""
    # feet
    for x in (70, 410):
        b += f'<rect x="{x - 30}" y="610" width="60" height="44" rx="14" fill="{mp.CHOC}" {ol(5)}/>\n'
    # chimney (the steam comes out of it)
    b += f'<rect x="318" y="8" width="84" height="70" rx="12" fill="#d9dde6" {ol(6)}/>\n'
    b += f'<rect x="308" y="4" width="104" height="24" rx="10" fill="#eef1f6" {ol(5)}/>\n'
    # body and its dome top
    b += f'<rect x="24" y="60" width="432" height="566" rx="56" fill="url(#ob)" {ol(7)}/>\n'
    b += f'<path d="M60,74 L420,74" stroke="#ffffff" stroke-opacity="0.5" stroke-width="12" stroke-linecap="round"/>\n'
    # the light sockets
    for x in (-3.3, -2.1, -0.9):
        cx, cy = at(x, 1.4)
        b += f'<circle cx="{f(cx)}" cy="{f(cy)}" r="30" fill="#8f6a78" {ol(5)}/>\n'
        b += f'<circle cx="{f(cx - 8)}" cy="{f(cy - 8)}" r="7" fill="#ffffff" fill-opacity="0.35"/>\n'
    # control panel with the timer's screen and the button's ring
    b += f'<rect x="44" y="200" width="392" height="140" rx="30" fill="url(#ot)" {ol(6)}/>\n'
    x0, y0 = at(-3.85, 0.47)
    b += f'<rect x="{f(x0)}" y="{f(y0)}" width="250" height="94" rx="18" fill="url(#scr)" {ol(6)}/>\n'
    b += f'<rect x="{f(x0 + 14)}" y="{f(y0 + 10)}" width="120" height="10" rx="5" fill="#ffffff" fill-opacity="0.18"/>\n'
    bx, by = at(-0.75, 0)
    b += f'<circle cx="{f(bx)}" cy="{f(by)}" r="54" fill="#d9dde6" {ol(6)}/>\n'
    # the tunnel through the oven, open at both ends
    b += f'<rect x="6" y="352" width="468" height="256" rx="20" fill="url(#cav)" {ol(7)}/>\n'
    for y in (560, 586):
        b += f'<path d="M20,{y} L460,{y}" stroke="#c98b5e" stroke-width="5" stroke-opacity="0.6"/>\n'
    # a warm glow inside
    b += f'<ellipse cx="240" cy="560" rx="180" ry="40" fill="{mp.ORANGE}" fill-opacity="0.35"/>\n'
    b += shine(70, 140, 14, 40, rot=15, op=0.45)
    return svg(480, 660, b, defs)


@picture("oven_glass")
def oven_glass():
    """The window over the middle of the tunnel, 360 x 256: a clear pane in a frame."""
    b = f'<rect x="6" y="6" width="348" height="244" rx="22" fill="#cfeeff" fill-opacity="0.1" stroke="#f7748f" stroke-width="12"/>\n'
    b += f'<rect x="6" y="6" width="348" height="244" rx="22" fill="none" {ol(5)}/>\n'
    b += f'<path d="M60,40 L110,40 L50,120 L20,120 Z" fill="#ffffff" fill-opacity="0.3"/>\n'
    b += f'<path d="M140,40 L160,40 L90,140 L72,140 Z" fill="#ffffff" fill-opacity="0.22"/>\n'
    return svg(360, 256, b)


@picture("oven_door")
def oven_door():
    """A side shutter, 50 x 256: shown, the tunnel's end is closed."""
    defs = lin("dr", "#eef1f6", "#b9c2d3", 0, 0, 1, 0)
    b = f'<rect x="4" y="4" width="42" height="248" rx="12" fill="url(#dr)" {ol(5)}/>\n'
    for y in range(36, 240, 34):
        b += f'<path d="M12,{y} L38,{y}" stroke="#8d98ab" stroke-width="5" stroke-linecap="round"/>\n'
    b += f'<circle cx="25" cy="128" r="8" fill="{mp.ROSE}" {ol(3)}/>\n'
    return svg(50, 256, b, defs)


def bulb(c0, c1, name):
    defs = rad(name, c0, c1, 0.4, 0.35, 0.7)
    b = f'<circle cx="40" cy="40" r="36" fill="{c1}" fill-opacity="0.35"/>\n'
    b += f'<circle cx="40" cy="40" r="26" fill="url(#{name})" {ol(5)}/>\n'
    b += shine(32, 31, 6, 9, rot=-30, op=0.8)
    return svg(80, 80, b, defs)


PICTURES["oven_light_green"] = lambda: bulb("#d9ffd9", "#42c56b", "lg")
PICTURES["oven_light_orange"] = lambda: bulb("#fff1c2", "#ff9a3c", "lo")
PICTURES["oven_light_red"] = lambda: bulb("#ffd2d2", "#f25c5c", "lr")


@picture("oven_start_button")
def oven_start_button():
    """The oven's start button, 100 x 100: green, with a little flame."""
    defs, b = mp.round_button(50, 50, 44, "#a8f0a8", "#3fb45a", "sb", width=6)
    b += (f'<path d="M50,22 C62,38 70,46 68,60 C66,72 58,78 50,78 C42,78 33,72 32,60 '
          f'C31,50 38,44 42,36 C44,46 48,48 50,46 C53,40 52,30 50,22 Z" fill="#ffffff" {ol(4)}/>\n')
    b += f'<path d="M50,56 C56,62 56,70 50,72 C44,70 44,62 50,56 Z" fill="{mp.ORANGE}"/>\n'
    return svg(100, 100, b, defs)


# ------------------------------------------------------------ the grill
# 420 x 230, seen from above: a wire rack in a rounded frame with two handles;
# the cake piece lies on it, centred.
GRILL_W, GRILL_H = 420, 230


@picture("baking_grill")
def baking_grill():
    w, h = GRILL_W, GRILL_H
    defs = lin("gf", "#eef1f6", "#aab4c6")
    b = ""
    for x in (10, w - 54):
        b += f'<rect x="{x}" y="{h / 2 - 34}" width="44" height="68" rx="18" fill="{mp.ROSE}" {ol(5)}/>\n'
    b += f'<rect x="34" y="10" width="{w - 68}" height="{h - 20}" rx="26" fill="url(#gf)" {ol(6)}/>\n'
    b += f'<rect x="54" y="30" width="{w - 108}" height="{h - 60}" rx="14" fill="#7a869c" fill-opacity="0.35" {ol(4)}/>\n'
    for x in range(76, w - 60, 26):
        b += f'<path d="M{x},32 L{x},{h - 32}" stroke="#eef1f6" stroke-width="6" stroke-linecap="round"/>\n'
    for y in (h / 3, 2 * h / 3):
        b += f'<path d="M56,{f(y)} L{w - 56},{f(y)}" stroke="#eef1f6" stroke-width="6" stroke-linecap="round"/>\n'
    return svg(w, h, b, defs)


# ------------------------------------------------------------ steam

@picture("steam_puff")
def steam_puff():
    b = ""
    for cx, cy, r in ((30, 44, 22), (56, 34, 26), (82, 46, 20), (56, 54, 22)):
        b += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#ffffff"/>\n'
    return svg(110, 80, b)


# ------------------------------------------------------------ sounds

def make_oven_steam():
    """A soft hiss that loops: filtered noise, cross-faded over its loop point."""
    seconds = 1.2
    n = int(seconds * ms.RATE)
    extra = int(0.15 * ms.RATE)
    raw = ms.noise(seconds + 0.15)
    high = [a - b for a, b in zip(raw, ms.lowpass(raw, 1800.0))]
    band = ms.lowpass(high, 6000.0)
    body = ms.loop_crossfade(band, n, extra)
    out = []
    for i in range(n):
        x = i / n
        out.append(body[i] * (0.7 + 0.3 * math.sin(2 * math.pi * 2 * x) ** 2))
    return out


def make_oven_ding():
    """The bake is done: two bright bell notes."""
    first = ms.bell(1568.0, 0.9, decay_rate=4.0)
    second = ms.bell(2093.0, 1.1, decay_rate=3.5)
    out = ms.silence(1.35)
    ms.mix_into(out, first, 0)
    ms.mix_into(out, second, int(0.22 * ms.RATE))
    return ms.fade(out, 0.002, 0.05)


SOUNDS = {
    "oven_steam.wav": (make_oven_steam, 0.35),
    "oven_ding.wav": (make_oven_ding, 0.8),
}


# ------------------------------------------------------------ the scene file
# Written from one layout so the pictures, the objects and the tween targets of
# the scripts agree. Everything that slides with the background is its child, in
# its space: the background rests at x 4.38 (the oven's entry side in view) and
# slides to -0.53 after each bake (the exit side in view).
BG_REST = 4.38
BELT_Y = -1.93            # a grill's centre on the belt
OFF_LEFT = -14.0          # where the grills wait, beyond the left edge
TINTS = fruits.DOUGH_TINTS
# The pieces in the order they are cut: (piece, raw object, baked object).
PIECES = [("base", "1 (0)", "base (0)"), ("middle", "2 (0)", "base1 (0)"),
          ("back", "3 (0)", "base2 (0)"), ("middle_front", "4 (0)", "base3 (0)"),
          ("front", "5 (0)", "base4 (0)"), ("pillow", "6 (0)", "base5 (0)")]
PIECE_BOX = (3.5, 1.75)    # a piece is scaled to fit on its grill
TIMER_AT = (-2.6, 0.0)    # the timer's screen on the oven
CANVAS_PER_WORLD = 800 / 15


def piece_scale(piece):
    from lib import bed_pieces as bp
    part = bp.part(piece)
    w, h = part.width / 100, part.height / 100
    return round(min(PIECE_BOX[0] / w, PIECE_BOX[1] / h, 0.85), 3)


def sprite_obj(name, pos, picture, order, **extra):
    comp = {"sprite": {"sprite": picture, "order": order}}
    obj = {"name": name, "position": list(pos), "components": comp}
    for k, v in extra.items():
        if k == "sprite_enabled":
            comp["sprite"]["enabled"] = v
        elif k == "size":
            comp["sprite"]["size"] = v
        else:
            obj[k] = v
    return obj


def belt(name, x):
    rollers = [{"name": f"{name} roller {i + 1}", "position": [round(x - 3.6 + i * 1.44, 3), -3.56],
                "components": {"sprite": {"sprite": "belt_roller", "order": 2}},
                "scripts": [{"class": "SpinForever", "fields": {"turnSeconds": 1.2}}]}
               for i in range(6)]
    frames = [[round(i * 0.06, 2), f"belt_{i}"] for i in range(4)]
    return [
        sprite_obj(f"{name} frame", (x, -4.05), "belt_side", 1),
        *rollers,
        {"name": name, "position": [x, -3.1],
         "components": {"sprite": {"sprite": "belt_0", "order": 3},
                        "animator": {"states": [{"name": "run", "length": 0.24,
                                                 "tracks": [{"sprite": frames}]}]}}},
    ]


def grill(k, piece, raw, baked):
    s = piece_scale(piece)
    return {
        "name": f"gril{k}", "position": [OFF_LEFT, BELT_Y],
        "components": {"sprite": {"sprite": "baking_grill", "order": 4}, "box_collider": {}},
        "children": [
            {"name": baked, "scale": [s, s], "components": {"sprite": {"sprite": f"bed/{piece}_toasted", "order": 5}},
             "scripts": [{"class": "FruitTint", "fields": {"colors": TINTS}}]},
            {"name": raw, "scale": [s, s], "components": {"sprite": {"sprite": f"bed/{piece}_raw", "order": 5}},
             "scripts": [{"class": "FruitTint", "fields": {"colors": TINTS}}]},
        ],
    }


def scene():
    oven = [
        sprite_obj("oven", (-2.1, -0.6), "tunnel_oven", 2),
        sprite_obj("oven glass", (-2.1, -2.1), "oven_glass", 10),
        # Shown, a door closes its end of the tunnel: the entry starts open.
        sprite_obj("sidedoor", (-4.15, -2.1), "oven_door", 11, sprite_enabled=False),
        sprite_obj("sidedoor1", (-0.05, -2.1), "oven_door", 11),
        # The green light is on until the first bake; orange and red take turns.
        sprite_obj("light1", (-3.3, 1.4), "oven_light_green", 12),
        sprite_obj("light2", (-2.1, 1.4), "oven_light_orange", 12, active=False),
        sprite_obj("light3", (-0.9, 1.4), "oven_light_red", 12, active=False),
        {"name": "btn", "position": [-0.75, 0],
         "components": {"sprite": {"sprite": "oven_start_button", "order": 12, "size": [0.9, 0.9]},
                        "box_collider": {"size": [1.0, 1.0]},
                        "sprite_button": {"enabled": False, "on_tap": {"target": "Scene6", "method": "onbtn"}}}},
        {"name": "hand", "position": [-0.09, -0.62],
         "components": {"sprite": {"sprite": "hint_hand", "size": [1.3, 1.3], "order": 13, "enabled": False},
                        "animator": {"states": [{"name": "point", "length": 1.0, "tracks": [
                            {"position": [[0, [-0.09, -0.62]], [0.5, [0.03, -0.74]], [1.0, [-0.09, -0.62]]]}]}]}}},
        {"name": "steam1", "position": [-1.1, 2.75],
         "components": {"particles": {"sprite": "steam_puff", "color": [1, 1, 1, 0.85], "loop": True,
                                      "rate": 16, "lifetime": 2.4, "speed": 1.2, "size": 0.95,
                                      "spread": 60, "direction": 90, "gravity": -0.2, "order": 14}}},
        # The oven's mouth takes a grill in; the exit lies on the far belt, out of
        # reach until the background has slid to show it.
        {"name": "collidebake", "position": [-3.4, -1.9],
         "components": {"box_collider": {"size": [2.2, 3.2], "trigger": True}},
         "scripts": [{"class": "ColliderScript"}]},
        {"name": "collidebake1", "position": [4.4, -1.9],
         "components": {"box_collider": {"size": [2.4, 3.2], "trigger": True}},
         "scripts": [{"class": "ColliderScript"}]},
    ]
    bg_children = ([sprite_obj("bakery wall", (-1.7, 0), "bakery_wall", -20)]
                   + belt("belt in", -8.5) + belt("belt out", 4.6) + oven
                   + [grill(k + 1, *p) for k, p in enumerate(PIECES)])
    tx, ty = (BG_REST + TIMER_AT[0]) * CANVAS_PER_WORLD, TIMER_AT[1] * CANVAS_PER_WORLD
    sounds = [("clicksound", "button_press", False), ("steamsound", "oven_steam", True),
              ("timersound", "oven_ding", False), ("particle", "particle", False),
              ("particle2", "particle2", False), ("click", "click", False), ("click4", "click4", False)]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": {"camera": {"size": 5, "aspect": 1.5, "background": "#ffe9d6"}}},
        {"name": "bg", "position": [BG_REST, 0], "children": bg_children},
        {"name": "Scene6", "scripts": [{"class": "Scene66", "fields": {
            "light1": "light1", "light2": "light2", "light3": "light3", "tm1": "timer label"}}]},
        {"name": "CompleteParticle", "position": [2.1, -1.9],
         "components": {"particles": {"sprite": "sparkle", "color": "#ffd34d", "burst": 40, "rate": 0,
                                      "duration": 0.5, "lifetime": 1.4, "speed": 4, "size": 0.45,
                                      "gravity": 2.5, "spread": 360, "order": 50}}},
        {"name": "Spiral_02.1.2 Fairydust2", "position": [2.1, -2.9],
         "components": {"particles": {"sprite": "sparkle", "color": "#c9a7ff", "burst": 10, "rate": 60,
                                      "duration": 1.2, "lifetime": 1.6, "speed": 2.5, "size": 0.35,
                                      "gravity": -0.5, "spread": 360, "order": 50}}},
        *[{"name": n, "components": {"audio": {"clip": c, **({"loop": True, "volume": 0.6} if loop else {})}}}
          for n, c, loop in sounds],
        {"name": "UI Canvas", "components": {"canvas": {"reference_size": [800, 533]}}, "children": [
            # On the oven's screen while the oven's entry side is in view.
            {"name": "timer label", "position": [round(tx, 1), round(ty, 1)],
             "components": {"ui_rect": {"size": [130, 44]},
                            "ui_text": {"text": "00 : 10", "size": 30, "color": "#ffe45c"}}},
            {"name": "next corner", "position": [-60, -190], "children": [
                {"name": "next", "position": [520, 0],
                 "components": {"ui_rect": {"size": [96, 96]}, "ui_image": {"sprite": "next_button"},
                                "ui_button": {"on_click": [{"target": "Scene6", "method": "play"}]},
                                "animator": {"states": [{"name": "pulse", "length": 1.2, "tracks": [
                                    {"scale": [[0, [1, 1]], [0.6, [1.1, 1.1]], [1.2, [1, 1]]]}]}]}}}]}]},
        # The choice of ways to bake (belt, oven, pots): its board is a template.
        {"name": "baking ways", "scripts": [{"class": "BakingWays"}]},
        {"name": "back key", "scripts": [{"class": "BackButton", "fields": {"goToScene": "MainScene11"}}]},
    ]
    return objects

# ------------------------------------------------------------ the ways to bake
# The board the scene opens with: the belt, the oven or the pots (BakingWays).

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


WAYS_HEADER = """// The board of ways to bake that the baking belt scene opens with (BakingWays).
"""


SCENE_HEADER = """// The baking belt scene "Scene6", from one layout (docs/scene6.md). Six grills
// ride in along the belt, are dragged into the tunnel oven, bake for ten seconds
// and are dragged out onto the far belt. Everything that slides with the
// background "bg" is its child, in its space: "bg" rests at x 4.38 and slides to
// -0.53 to show the oven's exit side.
"""


def write_scene(path):
    import json
    text = json.dumps({"objects": scene()}, indent=1)
    marks.write(path, SCENE_HEADER + text + "\n")
    print(f"wrote {os.path.normpath(path)} ({os.path.getsize(path)} bytes)")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pictures, sounds = mp.content_folders("pictures", "sounds")
    mp.write_pictures(pictures, PICTURES)
    ms.write_sounds(sounds, SOUNDS)
    write_scene(os.path.join(here, "..", "..", "content", "scenes", "Scene6.json"))
    write_json(os.path.join(here, "..", "..", "content", "templates", "baking_ways.json"), WAYS_HEADER,
               baking_ways())


if __name__ == "__main__":
    main()
