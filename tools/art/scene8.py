#!/usr/bin/env python3
"""Write the decoration scene "Scene8": its pictures, the decoration templates
"f1 (n)" (fruits), "b1 (n)" (bunting toppers) and "j1 (n)" (cream swirls), the
scene file and its scenario.

Each tap on a design drops a copy of its template on the cake's top: the game
draws a random spot and lays it over the blanket, keeping the decoration's
whole picture where the serving scene takes bites (src/game/scenes/serving/
cake_top.hpp). A template's picture is centred on its origin and its collider
is the picture's rectangle, which is what the game keeps inside.

    python3 tools/art/scene8.py

docs/scene8.md explains the layout.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import decorations as dp  # noqa: E402
from lib import fruits  # noqa: E402
from lib import marks  # noqa: E402
from lib import svg as mp  # noqa: E402
import scene7 as s7  # noqa: E402
from lib.svg import INK, f, ol, rad, shine, svg  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")

CONTROLLER = "Scene8 controller"
ORDERS = {"f1": 106, "b1": 108, "j1": 104}   # creams under fruit, toppers over both

# ------------------------------------------------------------ drawings
# Each returns (width, height, svg body) in picture units, 100 to a world unit.


def embedded(svg_text, scale):
    """Another picture's drawing, scaled, as a body."""
    w = float(svg_text.split('width="')[1].split('"')[0])
    h = float(svg_text.split('height="')[1].split('"')[0])
    return w * scale, h * scale, f'<g transform="scale({scale})">\n{dp.body_of(svg_text)}</g>\n'


def scaled(draw, k):
    def drawn():
        w, h, body = draw()
        return w * k, h * k, f'<g transform="scale({k})">\n{body}</g>\n'
    return drawn


def strawberry():
    return embedded(fruits.fruit_strawberry(), 0.68)


def cherries():
    return embedded(fruits.fruit_cherry(), 0.68)


def kiwi():
    return embedded(fruits.fruit_kiwi(), 0.6)


def blueberries():
    return embedded(fruits.fruit_blueberry(), 0.58)


def grapes():
    return embedded(fruits.fruit_grapes(), 0.62)


def orange_slice():
    d = rad("os", "#ffd08a", "#ff9a3c")
    b = f'<circle cx="34" cy="34" r="30" fill="#ff9a3c" {ol(4)}/>\n'
    b += '<circle cx="34" cy="34" r="24" fill="#fff1d6"/>\n'
    for k in range(8):
        a0, a1 = math.radians(k * 45 + 5), math.radians(k * 45 + 40)
        b += (f'<path d="M34,34 L{f(34 + 21 * math.cos(a0))},{f(34 + 21 * math.sin(a0))} '
              f'A21,21 0 0 1 {f(34 + 21 * math.cos(a1))},{f(34 + 21 * math.sin(a1))} Z" fill="url(#os)"/>\n')
    b += shine(24, 22, 6, 4)
    return 68, 68, f"<defs>{d}</defs>\n" + b


def raspberry():
    d = rad("rb", "#ff7aa8", "#d0305f")
    b = f'<path d="M32,10 Q44,4 50,14" fill="none" stroke="{mp.LEAF}" stroke-width="6" stroke-linecap="round"/>\n'
    for x, y in ((22, 30), (36, 28), (50, 30), (16, 44), (30, 44), (44, 44), (56, 44), (24, 58),
                 (38, 58), (50, 56), (32, 70), (44, 68)):
        b += f'<circle cx="{x}" cy="{y}" r="9" fill="url(#rb)" {ol(3)}/>\n'
        b += f'<circle cx="{x - 3}" cy="{y - 3}" r="2.5" fill="#ffffff" fill-opacity="0.7"/>\n'
    return 72, 82, f"<defs>{d}</defs>\n" + b


def banana_slices():
    b = ""
    for cx, cy in ((26, 34), (52, 28)):
        b += f'<ellipse cx="{cx}" cy="{cy}" rx="22" ry="18" fill="#fff3b8" {ol(4)}/>\n'
        b += f'<ellipse cx="{cx}" cy="{cy}" rx="12" ry="9" fill="#fde58a"/>\n'
        for k in range(5):
            x, y = mp.polar(cx, cy, 6, k * 72)
            b += f'<circle cx="{f(x)}" cy="{f(y)}" r="1.8" fill="#9a7a3a"/>\n'
    return 78, 56, b


FRUITS = [("strawberry", strawberry), ("cherries", cherries), ("kiwi", kiwi),
          ("blueberries", blueberries), ("orange", scaled(orange_slice, 1.35)),
          ("raspberry", scaled(raspberry, 1.25)), ("banana", scaled(banana_slices, 1.3)),
          ("grapes", grapes)]


def bunting(colours, shape):
    """A cake topper: two sticks with a string of little flags between them."""
    w, h = 130, 120
    b = ""
    for x in (12, 118):
        b += f'<rect x="{x - 4}" y="14" width="8" height="104" rx="4" fill="#f3d7a8" {ol(3)}/>\n'
        b += f'<circle cx="{x}" cy="12" r="8" fill="{colours[0]}" {ol(3)}/>\n'
    b += f'<path d="M12,26 Q65,48 118,26" fill="none" stroke="{INK}" stroke-width="3"/>\n'
    for k in range(5):
        t = (k + 0.5) / 5
        x = (1 - t) ** 2 * 12 + 2 * (1 - t) * t * 65 + t * t * 118
        y = (1 - t) ** 2 * 26 + 2 * (1 - t) * t * 48 + t * t * 26
        c = colours[k % len(colours)]
        if shape == "triangle":
            pts = [(x - 10, y - 1), (x + 10, y - 1), (x, y + 26)]
        elif shape == "swallow":
            pts = [(x - 10, y - 1), (x + 10, y - 1), (x + 10, y + 26), (x, y + 17), (x - 10, y + 26)]
        else:  # round
            pts = [(x - 10, y - 1), (x + 10, y - 1)] + [
                (x + 10 * math.cos(math.radians(a)), y + 12 + 12 * math.sin(math.radians(a)))
                for a in range(0, 181, 30)]
        b += f'<polygon points="{" ".join(f"{f(px)},{f(py)}" for px, py in pts)}" fill="{c}" {ol(3)}/>\n'
    return w * 1.15, h * 1.15, f'<g transform="scale(1.15)">\n{b}</g>\n'


BUNTING = [
    ("rainbow", lambda: bunting(["#f4646a", "#ffad5c", "#ffe066", "#8fe0b0", "#8cc8f0"], "triangle")),
    ("pink", lambda: bunting(["#ff8fb1", "#ffffff", "#ffc2d4"], "swallow")),
    ("sea", lambda: bunting(["#8cc8f0", "#ffffff", "#5fb0e8"], "triangle")),
    ("sunny", lambda: bunting(["#ffe066", "#ffad5c", "#ffffff"], "round")),
    ("mint", lambda: bunting(["#8fe0b0", "#c3a6ef", "#ffffff"], "swallow")),
    ("party", lambda: bunting(["#c3a6ef", "#f4646a", "#ffe066"], "round")),
]


def cream(colour, topping):
    """A piped rosette of cream seen from a little above, with something on top."""
    w, h = 100, 96
    dark = mp.darker(colour, 0.18)
    cx, cy = 50, 54
    b = f'<ellipse cx="{cx}" cy="{cy + 22}" rx="40" ry="12" fill="{dark}" {ol(4)}/>\n'
    petals = 9
    for k in range(petals):
        a = math.radians(k * 360 / petals)
        x, y = cx + 28 * math.cos(a), cy + 6 + 18 * math.sin(a)
        b += f'<ellipse cx="{f(x)}" cy="{f(y)}" rx="17" ry="14" fill="{colour}" {ol(4)}/>\n'
    b += f'<ellipse cx="{cx}" cy="{cy}" rx="26" ry="20" fill="{colour}" {ol(4)}/>\n'
    b += (f'<path d="M{cx - 14},{cy + 2} Q{cx},{cy + 14} {cx + 14},{cy + 2} Q{cx + 4},{cy - 12} '
          f'{cx - 6},{cy - 2}" fill="none" stroke="{dark}" stroke-width="4" stroke-linecap="round"/>\n')
    b += shine(cx - 14, cy - 8, 7, 4)
    if topping == "cherry":
        b += f'<path d="M{cx + 2},{cy - 20} Q{cx + 8},{cy - 38} {cx + 20},{cy - 42}" fill="none" stroke="#7fae4a" stroke-width="5" stroke-linecap="round"/>\n'
        b += f'<circle cx="{cx}" cy="{cy - 14}" r="12" fill="#e8404f" {ol(4)}/>\n' + shine(cx - 4, cy - 19, 4, 3, op=0.8)
    elif topping == "sprinkles":
        for k, (x, y, a) in enumerate(((-22, 14, 30), (18, 20, -20), (-8, -6, 70), (14, -4, 10),
                                        (-30, -2, -40), (30, 6, 50), (0, 12, -60))):
            b += dp.capsule(cx + x, cy + y, 11, a, dp.CANDY[k % len(dp.CANDY)], 5)
    elif topping == "berry":
        b += dp.heart(cx, cy - 10, 14, "#f4646a")
        for x, y in ((-24, 12), (22, 14), (0, 18)):
            b += f'<circle cx="{cx + x}" cy="{cy + y}" r="4" fill="#ffffff" {ol(2)}/>\n'
    elif topping == "star":
        b += dp.star(cx, cy - 12, 15, "#ffe066", 3)
    elif topping == "heart":
        b += dp.heart(cx, cy - 10, 13, "#ff8fb1")
    return w, h, b


CREAMS = [
    ("vanilla cherry", lambda: cream("#fffaf0", "cherry")),
    ("strawberry", lambda: cream("#ffc2d4", "sprinkles")),
    ("chocolate", lambda: cream("#c08a62", "berry")),
    ("mint", lambda: cream("#bfeed2", "star")),
    ("lemon", lambda: cream("#fff0a0", "heart")),
    ("blueberry", lambda: cream("#d6c8f5", "sprinkles")),
]

# kind: template prefix, its designs, category button, confirm, panel, method, icon
KINDS = [
    ("f1", FRUITS, "fruit_btn", "Ok_fruits", "fruits_grid", "fruit_func", "fruits"),
    ("b1", BUNTING, "bunties_btn", "Ok_bunties", "bunting_grid", "bunties_func", "bunting"),
    ("j1", CREAMS, "cream_btn", "Ok_creams", "creams_grid", "cream_func", "creams"),
]
PANELS = [k[4] for k in KINDS]


def picture_name(kind_label, design):
    return f"decor/{kind_label}_{design.replace(' ', '_')}"


def write_pictures():
    pics = os.path.join(CONTENT, "pictures")
    os.makedirs(os.path.join(pics, "decor"), exist_ok=True)
    files = {}
    for _, designs, *_, label in KINDS:
        for design, draw in designs:
            w, h, body = draw()
            files[picture_name(label, design) + "_icon"] = svg(f(w), f(h), body)
            files[picture_name(label, design)] = svg(f(w), f(h), body)
    files["decor/basket"] = basket()
    for name, text in files.items():
        marks.write(os.path.join(pics, name + ".svg"), text)
    return len(files)


def basket():
    w, h = 220, 170
    b = f'<path d="M30,70 Q110,-20 190,70" fill="none" {ol(14)}/>\n'
    b += f'<path d="M30,70 Q110,-20 190,70" fill="none" stroke="#d9a066" stroke-width="8"/>\n'
    _, _, straw = strawberry()
    _, _, kiwi_b = kiwi()
    _, _, berries = blueberries()
    b += f'<g transform="translate(40 30)">{straw}</g>\n<g transform="translate(100 26)">{kiwi_b}</g>\n'
    b += f'<g transform="translate(70 40)">{berries}</g>\n'
    b += f'<path d="M16,78 L204,78 L184,160 L36,160 Z" fill="#e0a96a" {ol(5)}/>\n'
    for y in (100, 122, 144):
        b += f'<path d="M{24 + (y - 78) * 0.2},{y} L{196 - (y - 78) * 0.2},{y}" stroke="#b97a3f" stroke-width="5"/>\n'
    for x in range(50, 180, 26):
        b += f'<path d="M{x},82 L{x + (110 - x) * 0.1},156" stroke="#b97a3f" stroke-width="4"/>\n'
    b += f'<rect x="10" y="70" width="200" height="18" rx="9" fill="#f0c08a" {ol(5)}/>\n'
    return svg(w, h, b)


# ------------------------------------------------------------ templates


def template(prefix, label, n, design, draw):
    w, h, _ = draw()
    ww, hh = w / 100, h / 100
    points = [[s7.r3(-ww / 2), s7.r3(-hh / 2)], [s7.r3(ww / 2), s7.r3(-hh / 2)],
              [s7.r3(ww / 2), s7.r3(hh / 2)], [s7.r3(-ww / 2), s7.r3(hh / 2)]]
    return {"tag": "fruits_11", "components": {
        "sprite": {"sprite": picture_name(label, design), "order": ORDERS[prefix]},
        "polygon_collider": {"points": points}}}


def write_templates():
    count = 0
    for prefix, designs, *_, label in KINDS:
        for n, (design, draw) in enumerate(designs):
            path = os.path.join(CONTENT, "templates", f"{prefix} ({n}).json")
            marks.write(path, f"// A decoration of the decoration scene: {label}, {design}.\n"
                        + json.dumps(template(prefix, label, n, design, draw), indent=1) + "\n")
            count += 1
    return count


# ------------------------------------------------------------ scene

BUTTON_Y = [2.2, 0.0, -2.2]
BAR_IN_X = -0.29   # where the script brings the bar: the buttons stand as in the assembly scene
BUTTON_LOCAL_X = round(s7.BUTTON_WORLD_X - BAR_IN_X, 3)
BASKET_AT = (5.1, -4.05)   # between the small tree and the confirm buttons
NEXT_AT = (9.0, -0.55)  # clear of the shelf
CONFIRM_HOLDER = (4.3, -3.9)   # confirm buttons come to local x 2.3: world 6.6


def category_button(name, icon, y, first, fields):
    _, draw = icon
    w, h, _ = draw()
    return s7.category_button(name, picture_name_of_icon(name, icon), s7.fit(w / 100, h / 100, 0.92),
                              y, first, fields, BUTTON_LOCAL_X) | {
        "scripts": s7.with_script("scene8", fields)}


def picture_name_of_icon(button, icon):
    label = next(k[6] for k in KINDS if k[2] == button)
    return picture_name(label, icon[0]) + "_icon"


def decoration_panel(kind):
    prefix, designs, _, _, panel_name, method, label = kind
    buttons = []
    rows = (len(designs) + 1) // 2
    step = 1.25 if rows > 3 else 1.45
    top = step * (rows - 1) / 2
    for i, (design, draw) in enumerate(designs):
        w, h, _ = draw()
        col, line = i % 2, i // 2
        at = (s7.PANEL_BOARD_X - 0.55 + 1.1 * col, top - step * line)
        buttons.append(s7.design_button(f"{label} {design}", picture_name(label, design) + "_icon",
                                        s7.fit(w / 100, h / 100, 0.95), at, method, i, CONTROLLER))
    return s7.panel(panel_name, buttons)


def confirm_buttons(fields):
    start = s7.r3(s7.CONFIRM_START_WORLD_X - CONFIRM_HOLDER[0])
    return {"name": "ok buttons", "position": list(CONFIRM_HOLDER), "children": [
        {"name": k[3], "position": [start, 0],
         "components": {"sprite": s7.sprite("button_yes", 75, size=[s7.CONFIRM_SIZE, s7.CONFIRM_SIZE]),
                        "box_collider": {}},
         "scripts": s7.with_script("scene8", fields)} for k in KINDS]}


def scene():
    fields = {"grids": PANELS}
    icons = [KINDS[0][1][0], KINDS[1][1][0], KINDS[2][1][0]]
    buttons = [category_button(k[2], icon, y, i == 0, fields)
               for i, (k, icon, y) in enumerate(zip(KINDS, icons, BUTTON_Y))]
    bar_pic = {"sprite": s7.sprite("button_bar", 40, size=[s7.BAR_WIDTH, 6.6])}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": {"camera": {"size": 5, "aspect": 1.5, "background": "#fdeed9"}}},
        {"name": "kitchen background", "components": {
            "sprite": s7.sprite("menu_background", -20, color="#f2fbff")}},
        {"name": CONTROLLER, "scripts": s7.with_script("scene8", fields)},
        {"name": "grid_buttons", "position": [s7.BAR_START_X, 0],
         "children": [{"name": "decoration bar", "position": [BUTTON_LOCAL_X, 0],
                       "components": bar_pic}] + buttons},
    ]
    objects += [decoration_panel(k) for k in KINDS]
    objects.append(confirm_buttons(fields))
    objects.append({"name": "basket", "position": list(BASKET_AT),
                    "components": {"sprite": s7.sprite("decor/basket", 70, size=[1.8, 1.39])}})
    objects.append({"name": "next", "position": list(NEXT_AT), "components": {
        "sprite": s7.sprite("next_button", 80, size=[1.6, 1.6]), "box_collider": {},
        "animator": dict(s7.PULSE),
        "sprite_button": {"on_tap": {"target": CONTROLLER, "method": "next"}}}})
    objects += s7.celebration()
    objects.append({"name": "back key", "scripts": [{"class": "BackButton",
                                                      "fields": {"goToScene": "MainScene11"}}]})
    return {"objects": objects}


HEADER = """// The decoration scene: fruits, bunting toppers and cream swirls dropped onto the
// cake. Written by tools/art/scene8.py (docs/scene8.md): edit the generator,
// not this file.
"""


def write_scene():
    marks.write(os.path.join(CONTENT, "scenes", "Scene8.json"),
                HEADER + json.dumps(scene(), indent=1) + "\n")


# ------------------------------------------------------------ scenario

# What a child taps on each panel (a few of each, some twice).
PLAYED = {
    "fruits": ["strawberry", "kiwi", "cherries", "blueberries", "strawberry", "orange", "raspberry",
               "banana", "grapes", "cherries"],
    "bunting": ["rainbow", "pink", "sunny"],
    "creams": ["vanilla cherry", "strawberry", "chocolate", "mint", "lemon", "blueberry"],
}


def scenario():
    lines = ["# The decoration scene, from the main menu (through the assembly scene) to the",
             "# serving scene. Written by tools/art/scene8.py.",
             "# Each kind: its category button, its panel sliding in, a few designs (each tap",
             "# drops one more at a random spot on the cake), then the confirm button; the",
             "# creams' confirmation makes every decoration a piece to eat.",
             "# Lines worth looking for: \"info: innn\" at each tap, the print of #eat after",
             "# the creams, \"scene: Scene10\" after the loading screen.",
             "", "include Scene7.txt", "wait 1", ""]
    for prefix, _, button, confirm, _, _, label in KINDS:
        lines += [f"# {label}", f'tap "{button}"', "wait 1.3"]
        for design in PLAYED[label]:
            lines += [f'tap "{label} {design}"', "wait 0.7"]
        lines += ["wait 0.5", f'tap "{confirm}"', "wait 1.5", ""]
    lines += ["wait 1", "print #eat", "expect #eat live", "expect next shown live", "tap next",
              "until-scene LoadingScene 2",
              "until-scene Scene10 7"]
    return "\n".join(lines) + "\n"


def write_scenario():
    text = scenario()
    marks.write(os.path.join(CONTENT, "scenarios", "Scene8.txt"), text)
    s7.picture_script(text, "Scene7.txt", "Scene8", 6)


def main():
    n = write_pictures()
    t = write_templates()
    write_scene()
    write_scenario()
    print(f"{n} pictures, {t} templates, content/scenes/Scene8.json and "
          "content/scenarios/Scene8.txt written")


if __name__ == "__main__":
    main()
