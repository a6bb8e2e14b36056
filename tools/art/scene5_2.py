#!/usr/bin/env python3
"""The pot take-out scene "Scene5_2": its pictures (the pots, the lifter, the
plate and the board) and the scene file (docs/scene5_2.md has the layout). The
kitchen table, the pots button and the cakes of the two passes (three cut bed
pieces each, "tray_cakes_N_baked") are the oven scene's; the second pot's cake is
the pillow ("bed/pillow_toasted"). All are baked and tinted by the chosen fruit.

    python3 tools/art/scene5_2.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import fruits  # noqa: E402
from lib import svg as mp  # noqa: E402
from lib.kitchen import kitchen  # noqa: E402
from lib.scene_json import (camera, celebration, hand, pulse, sounds, sprite,  # noqa: E402
                            world_button, write_json)
from lib.svg import lin, ol, shine, svg  # noqa: E402

PICTURES, picture = mp.registry()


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


# ------------------------------------------------------------ Scene5_2
# Pot and tool live in "counter" (scale 1.3), so their slides in and out and the
# tool's lift keep the proportions of the moves and still leave the picture.

COUNTER_SCALE = 1.3


def c(x):
    return round(x * COUNTER_SCALE, 3)


BOARD_X = 0.0   # the wooden board where the second pot is turned over
FRUIT_TINT = {"class": "FruitTint", "fields": {"colors": fruits.DOUGH_TINTS}}
# The first pot's cake, one set of pieces a pass; the picture's feet (0.11 below
# its middle at this scale) stand in the pot's mouth.
PASS_CAKES = ["tray_cakes_1_baked", "tray_cakes_2_baked"]
POT_CAKE_SCALE = 0.136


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
                 {"name": "inside1", "position": [0, 0.56], "scale": [POT_CAKE_SCALE, POT_CAKE_SCALE],
                  "components": {"sprite": sprite(PASS_CAKES[0], 11)},
                  "scripts": [{"class": "PassCake", "fields": {"pictures": PASS_CAKES}}, FRUIT_TINT]},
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
                  "components": {"sprite": sprite("bed/pillow_toasted", 5)},
                  "scripts": [FRUIT_TINT]},
                 {"name": "pot_2 front", "position": [0, 0.48],
                  "components": {"sprite": sprite("cake_pot_front", 6, [1.6, 0.48])}},
             ]},
        ]},
        {"name": "Layer_Out", "position": [BOARD_X, -1.85], "scale": [0.42, 0.42],
         "components": {"sprite": sprite("bed/pillow_toasted", 8, enabled=False)},
         "scripts": [FRUIT_TINT]},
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
        world_button("next", "next_button", 9, 1.0, 1.3, "next", "Next_pots"),
        hand("indicator1", BOARD_X + 0.2, -0.4),
        hand("indicator2", c(-2.05) + 0.2, -0.5),
        *celebration(0.5, 0.5),
        *sounds(("click", "click", False), ("click4", "click4", False), ("dragging", "dragging", True),
                ("particle", "particle", False), ("particle2", "particle2", False)),
        {"name": "back key", "scripts": [{"class": "BackButton", "fields": {"goToScene": "MainScene11"}}]},
    ]


HEADER = """// The pot take-out scene "Scene5_2", from one layout (docs/scene5_2.md). Pots
// and the tool live in "counter" (scale 1.3): the moves of the scripts are in
// its space.
"""


def main():
    pictures, scenes = mp.content_folders("pictures", "scenes")
    mp.write_pictures(pictures, PICTURES)
    write_json(os.path.join(scenes, "Scene5_2.json"), HEADER, {"objects": scene5_2()})


if __name__ == "__main__":
    main()
