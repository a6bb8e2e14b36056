"""What the kitchen scenes share: the round arrow buttons, the little pot drawn
on them, and the kitchen wall behind the oven and the pots (drawn by
tools/art/scene6.py with the belt scene's wall).
"""
from lib.scene_json import sprite
from lib.svg import ol, round_button, svg


def arrow_button(gid, c0, c1, icon):
    defs, b = round_button(60, 60, 54, c0, c1, gid, width=6)
    return svg(120, 120, b + icon, defs)


def small_pot(cx, cy, s, colour):
    return (f'<path d="M{cx - 26 * s},{cy - 14 * s} L{cx + 26 * s},{cy - 14 * s} L{cx + 20 * s},{cy + 22 * s} '
            f'L{cx - 20 * s},{cy + 22 * s} Z" fill="{colour}" {ol(4)}/>\n'
            f'<rect x="{cx - 30 * s}" y="{cy - 22 * s}" width="{60 * s}" height="{10 * s}" rx="{5 * s}" '
            f'fill="{colour}" {ol(4)}/>\n')


def kitchen():
    return {"name": "bg", "children": [
        {"name": "wall", "position": [0, 0.6], "scale": [0.75, 0.75],
         "components": {"sprite": sprite("kitchen_wall", -10)}},
    ]}
