"""The objects generated scene files are made of: sprites, hint hands, pulses,
celebrations, sound sources, buttons in the world, the camera; and the writer of
a scene file (a comment header, then the JSON).
"""
import json
import os

from lib import marks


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
    # Both stages burst over the same thing: the second just under the first,
    # so its rising stars cross the first's falling ones.
    return [
        {"name": "CompleteParticle", "position": [at_x, at_y],
         "components": {"particles": {"sprite": "sparkle", "color": "#ffd34d", "burst": 40, "rate": 0,
                                      "duration": 0.5, "lifetime": 1.4, "speed": 4, "size": 0.45,
                                      "gravity": 2.5, "spread": 360, "order": 50}}},
        {"name": "Spiral_02.1.2 Fairydust2", "position": [at_x, at_y - 1.0],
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


def write_json(path, header, data):
    marks.write(path, header + json.dumps(data, indent=1) + "\n")
    print(f"wrote {os.path.normpath(path)} ({os.path.getsize(path)} bytes)")
