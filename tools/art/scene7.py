#!/usr/bin/env python3
"""Write the assembly scene "Scene7": its pictures, the scene file and its scenario.

The coloured bed arrives from the colouring scene as "Cake_Delicious" (its
pieces where docs/bed-pieces.md puts them). This scene adds a design to four of
its pieces (pillars, back, front, base) and up to three cake trees beside it;
the designs are drawn by lib/decorations.py over the pieces' own outlines.
Everything is placed from the constants below; run it again after changing them:

    python3 tools/art/scene7.py

docs/scene7.md explains the layout.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import marks  # noqa: E402
from lib import bed_pieces as bp  # noqa: E402
from lib import decorations as dp  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
CONTENT = os.path.join(ROOT, "content")

CONTROLLER = "Scene7 controller"

# Panels hang at the right edge: their board sits right of the panel's origin, so
# at x 4.2 (where the script brings them) it is in view and at 8.2 wholly out of it.
PANEL_BOARD_X = 1.96
PANEL_START_X = 11.0
# The bars keep their buttons at the left edge: local x -6.5, world -6.7 at the
# bar's x -0.2; out at -4 (start) and -7 (leaving) the buttons are off screen.
# Bar and buttons are narrow enough to stand clear of the cake's left edge (the
# slab at x -5.83, docs/bed-pieces.md): the bar ends at -5.9.
BAR_START_X = -4.0
BAR_IN_X = -0.2
BUTTON_WORLD_X = -6.7
BUTTON_LOCAL_X = round(BUTTON_WORLD_X - BAR_IN_X, 3)
BAR_WIDTH = 1.6
BUTTON_SIZE = 1.35
BUTTON_TILT = 8       # category buttons lean until pressed; the press straightens them
# Confirm buttons slide to local x 2.2 in their holder (world 6.6) and leave to
# world 8: small enough (1 unit) to be out of view there.
CONFIRM_HOLDER = (4.4, -3.9)
CONFIRM_START_WORLD_X = 9.5
CONFIRM_SIZE = 1.0
NEXT_AT = (9.0, -0.55)  # slides to x 3.22, clear of the shelf
VIEW_TOP = 5.0

# The kinds in the order of play: kind, category button, confirm, panel, method,
# placed object, picture list field, drawing order of the placed design.
KINDS = [
    ("pillars", "pillar_btn", "Ok_pillars", "pillars_grid", "pillars_Func", "pillars_placed",
     "pillar_s", 35),
    ("back", "back_btn", "Ok_back", "back_grid", "back_Func", "back_placed", "back_s", 25),
    ("front", "front_btn", "Ok_front", "front_grid", "front_Func", "front_placed", "front_s", 75),
    ("base", "base_btn", "Ok_base", "base_grid", "base_Func", "base_placed", "base_s", 15),
]
TREE_BUTTON, TREE_CONFIRM, TREE_PANEL = "tree_btn", "Ok_tree", "trees_grid"
TREE_METHODS = ["tree1", "tree2", "tree3"]
PANELS = [k[3] for k in KINDS] + [TREE_PANEL]


def r3(v):
    return round(v + 0.0, 3)


def sprite(pic, order, **extra):
    s = {"sprite": pic, "order": order}
    s.update(extra)
    return s


PULSE = {"states": [{"name": "pulse", "length": 1.2,
                     "tracks": [{"scale": [[0, [1, 1]], [0.6, [1.1, 1.1]], [1.2, [1, 1]]]}]}]}


def fit(w, h, box):
    k = min(box / w, box / h)
    return [r3(w * k), r3(h * k)]


def with_script(cls, fields):
    return [{"class": cls, "fields": fields}]


def off_top(height):
    """The y at which a picture of that height (world units) hangs wholly above the view."""
    return r3(VIEW_TOP + height / 2 + 0.1)


# ------------------------------------------------------------ objects


def placed_pieces():
    kids = []
    for kind, *_, placed, _, order in KINDS:
        p = bp.part(kind)
        shift = abs(dp.PLACED[kind] - p.centre[1])
        kids.append({"name": placed, "position": [bp.BED_X, off_top(p.height / 100 + 2 * shift)],
                     "components": {"sprite": sprite(None, order)}})
    for i, (name, look, draw, (x, foot), rest) in enumerate(dp.TREES):
        height = 2 * (rest - foot)
        kids.append({"name": name, "position": [x, off_top(height)],
                     "components": {"sprite": sprite(f"decor/tree_{look}", 90 + i)}})
    return {"name": "decor_Objects", "children": kids}


def category_button(name, icon, icon_size, y, first, fields, local_x=BUTTON_LOCAL_X):
    return {"name": name, "position": [local_x, y], "rotation": BUTTON_TILT,
            "components": {"sprite": sprite("button_round", 41, size=[BUTTON_SIZE, BUTTON_SIZE],
                                            color="#e6f4ff"),
                           "box_collider": {} if first else {"enabled": False},
                           "animator": dict(PULSE) if first else dict(PULSE, enabled=False)},
            "scripts": with_script("scene7", fields),
            "children": [{"name": f"{name} icon",
                          "components": {"sprite": sprite(icon, 42, size=icon_size)}}]}


def icon_size(piece, box=0.96):
    w, h = dp.icon_size(piece)
    return fit(w / 100, h / 100, box)


def bars(fields):
    bar_pic = {"sprite": sprite("button_bar", 40, size=[BAR_WIDTH, 8.6])}
    first = [category_button(button, f"decor/{kind}_{dp.DESIGNS[kind][0]}_icon", icon_size(kind), y,
                             kind == "pillars", fields)
             for (kind, button, *_), y in zip(KINDS, [3.0, 1.0, -1.0, -3.0])]
    _, _, draw, _, _ = dp.TREES[1]
    w, h, _ = draw()
    tree = category_button(TREE_BUTTON, "decor/tree_meringue_icon", fit(w / 100, h / 100, 1.0), 0,
                           True, fields)
    return [
        {"name": "grid_buttons", "position": [BAR_START_X, 0],
         "children": [{"name": "first bar", "position": [BUTTON_LOCAL_X, 0], "components": bar_pic}]
         + first},
        {"name": "grid_buttons2", "position": [BAR_START_X, 0],
         "children": [{"name": "tree bar", "position": [BUTTON_LOCAL_X, 0],
                       "components": {"sprite": sprite("button_bar", 40, size=[BAR_WIDTH, 2.4])}}, tree]},
    ]


def panel(name, buttons, title=None, title_size=None):
    kids = [{"name": f"{name} board", "position": [PANEL_BOARD_X, 0],
             "components": {"sprite": sprite("choice_panel", 60, size=[2.4, 5.6])}}]
    if title:
        kids.append({"name": f"{name} title", "position": [PANEL_BOARD_X, 2.1],
                     "components": {"sprite": sprite(title, 61, size=title_size)}})
    return {"name": name, "active": False, "position": [PANEL_START_X, 0], "children": kids + buttons}


def design_button(name, picture, size, at, method, arg, controller=CONTROLLER):
    return {"name": name, "position": [r3(at[0]), r3(at[1])],
            "components": {"sprite": sprite(picture, 62, size=size),
                           "box_collider": {},
                           "sprite_button": {"on_tap": {"target": controller, "method": method,
                                                        "arg": arg}}}}


def design_panel(kind, panel_name, method):
    """The posts in two columns; the wide pieces one under the other, as wide as the board."""
    buttons = []
    for i, design in enumerate(dp.DESIGNS[kind]):
        if kind == "pillars":
            size = icon_size(kind, 1.5)
            at = (PANEL_BOARD_X - 0.55 + 1.1 * (i % 2), 1.0 - 2.0 * (i // 2))
        else:
            w, h = dp.icon_size(kind)
            k = min(1.95 / (w / 100), 1.05 / (h / 100))
            size = [r3(w / 100 * k), r3(h / 100 * k)]
            at = (PANEL_BOARD_X, 1.95 - 1.3 * i)
        buttons.append(design_button(f"{kind} design {design}", f"decor/{kind}_{design}_icon", size,
                                     at, method, i))
    return panel(panel_name, buttons)


def tree_panel():
    buttons = []
    for i, ((_, look, draw, _, _), method) in enumerate(zip(dp.TREES, TREE_METHODS)):
        w, h, _ = draw()
        at = (PANEL_BOARD_X, 1.65 - 1.65 * i)
        buttons.append(design_button(f"tree {look}", f"decor/tree_{look}_icon",
                                     fit(w / 100, h / 100, 1.4), at, method, 0))
    return panel(TREE_PANEL, buttons)


def confirm_buttons(fields):
    names = [k[2] for k in KINDS] + [TREE_CONFIRM]
    start = r3(CONFIRM_START_WORLD_X - CONFIRM_HOLDER[0])
    return {"name": "ok buttons", "position": list(CONFIRM_HOLDER), "children": [
        {"name": n, "position": [start, 0],
         "components": {"sprite": sprite("button_yes", 75, size=[CONFIRM_SIZE, CONFIRM_SIZE]),
                        "box_collider": {}},
         "scripts": with_script("scene7", fields)} for n in names]}


def celebration():
    return [
        {"name": "CompleteParticle", "position": [-1.7, 0.5], "components": {"particles": {
            "sprite": "sparkle", "color": "#ffd34d", "burst": 40, "rate": 0, "duration": 0.5,
            "lifetime": 1.4, "speed": 4, "size": 0.45, "gravity": 2.5, "spread": 360, "order": 95}}},
        {"name": "Spiral_02.1.2 Fairydust2", "position": [-1.7, -0.5], "components": {"particles": {
            "sprite": "sparkle", "color": "#9fd8ff", "burst": 10, "rate": 60, "duration": 1.2,
            "lifetime": 1.6, "speed": 2.5, "size": 0.35, "gravity": -0.5, "spread": 360, "order": 95}}},
    ] + [{"name": n, "components": {"audio": {"clip": n}}}
         for n in ("particle", "particle2", "click", "click4")]


def scene():
    lists = {field: [f"decor/{kind}_{d}" for d in dp.DESIGNS[kind]]
             for kind, *_, field, _ in KINDS}
    buttons = {"grids": PANELS}
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": {"camera": {"size": 5, "aspect": 1.5, "background": "#fdeed9"}}},
        {"name": "kitchen background", "components": {
            "sprite": sprite("menu_background", -20, color="#fff0f4")}},
        {"name": CONTROLLER, "scripts": with_script("scene7", dict(buttons, **lists))},
        placed_pieces(),
    ]
    objects += bars(buttons)
    objects += [design_panel(kind, panel_name, method) for kind, _, _, panel_name, method, *_ in KINDS]
    objects.append(tree_panel())
    objects.append(confirm_buttons(buttons))
    objects.append({"name": "next", "position": list(NEXT_AT), "components": {
        "sprite": sprite("next_button", 80, size=[1.6, 1.6]), "box_collider": {},
        "animator": dict(PULSE),
        "sprite_button": {"on_tap": {"target": CONTROLLER, "method": "next"}}}})
    objects += celebration()
    objects.append({"name": "back key", "scripts": [{"class": "BackButton",
                                                      "fields": {"goToScene": "MainScene11"}}]})
    return {"objects": objects}


HEADER = """// The assembly scene: designs for the bed's pillars, back, front and base, and
// cake trees beside it. Written by tools/art/scene7.py (docs/scene7.md):
// edit the generator, not this file.
"""


def write_scene():
    marks.write(os.path.join(CONTENT, "scenes", "Scene7.json"),
                HEADER + json.dumps(scene(), indent=1) + "\n")


# ------------------------------------------------------------ scenario

# The designs a child tries (the last one stays) for each kind.
PLAYED = {"pillars": ["pearls", "candy"], "back": ["crown"], "front": ["ribbon", "lace"],
          "base": ["candies"]}


def drop_time(kind):
    p = bp.part(kind)
    shift = abs(dp.PLACED[kind] - p.centre[1])
    return (off_top(p.height / 100 + 2 * shift) - dp.PLACED[kind]) / 4


def scenario():
    lines = ["# The assembly scene, from the main menu (through the colouring scene) to the",
             "# decoration scene. Written by tools/art/scene7.py.",
             "# Each kind: its category button, its panel sliding in, a design or two (each",
             "# drops its piece onto the bed), then the confirm button.",
             "# Lines worth looking for: \"info: innn\" at each choice, the print of",
             "# decor_Objects under Cake_Delicious, \"scene: Scene8\".",
             "", "include Scene66.txt", "wait 1", ""]
    for kind, button, confirm, *_ in KINDS:
        lines += [f"# {kind}", f'tap "{button}"', "wait 1.3"]
        for i, design in enumerate(PLAYED[kind]):
            lines.append(f'tap "{kind} design {design}"')
            lines.append(f"wait {r3(drop_time(kind) + 0.6) if i == len(PLAYED[kind]) - 1 else 1.2}")
        lines += [f'tap "{confirm}"', "wait 1.2", ""]
    lines += ["# trees: all three; the small one drops at half speed", f'tap "{TREE_BUTTON}"', "wait 1.3"]
    for i, (_, look, _, (_, foot), rest) in enumerate(dp.TREES):
        lines.append(f'tap "tree {look}"')
        lines.append("wait 1" if i < 2 else "wait 5.2")
    lines += [f'tap "{TREE_CONFIRM}"', "wait 2", "print decor_Objects",
              "expect Cake_Delicious/decor_Objects alive", "expect next shown live", "tap next",
              "until-scene Scene8 8"]
    return "\n".join(lines) + "\n"


def picture_script(scenario_text, include, name, settle):
    """The scene's scenario up to its "next" button, then a picture of that moment.

    A picture, not a scene's scenario: it lives beside the generator. Run from the
    repository's top: crumb --headless --render --script tools/art/<name>_shot.txt
    """
    body = scenario_text.split("\ntap next\n")[0].split(f"include {include}\n")[1]
    lines = [f"# {name} up to its next button, then docs/screenshots/{name.lower()}.png.",
             f"# Run from the repository's top: crumb --headless --render --script "
             f"tools/art/{name}_shot.txt", f"include ../../content/scenarios/{include}",
             body.rstrip("\n"), f"wait {settle}", f"shot docs/screenshots/{name.lower()}.png"]
    marks.write(os.path.join(HERE, f"{name}_shot.txt"), "\n".join(lines) + "\n")


def write_scenario():
    text = scenario()
    marks.write(os.path.join(CONTENT, "scenarios", "Scene7.txt"), text)
    picture_script(text, "Scene66.txt", "Scene7", 1.5)


def main():
    n = dp.write_all(os.path.join(CONTENT, "pictures"))
    write_scene()
    write_scenario()
    print(f"{n} pictures, content/scenes/Scene7.json and content/scenarios/Scene7.txt written")


if __name__ == "__main__":
    main()
