#!/usr/bin/env python3
"""Draw the juice machine scene's pictures and synthesise its sounds.

Pictures go to content/pictures/, sounds to content/sounds/ (or the two
folders given). The drawing helpers are shell.py's and the sound
helpers shell.py's, so the scene matches the rest of the game.

FRUITS below is the one list of the selectable fruits, in the selection
screen's order (0 apple ... 9 kiwi, 10 the blueberry a rewarded video
unlocks), with the colour of each fruit's juice. The per-fruit pictures of
this scene (the juice in the machine's jar and in the bowl) and of the mixing
scene (scene4.py) are drawn from it, so a child sees its own fruit's
colour in the juice, the streams, the bowl and the batter.

Sizes are at 100 picture units per world unit.

    python3 tools/art/scene3_1.py [pictures_dir sounds_dir]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from lib import svg as mp  # noqa: E402
from lib import sounds as ms  # noqa: E402
from lib.svg import INK, ol, f, svg, lin, rad, shine, lighter, darker  # noqa: E402

# (name, juice colour): the colour is also the scene's colrs_fruits entry.
FRUITS = [
    ("apple", "#ec4b55"),
    ("banana", "#ffe15c"),
    ("strawberry", "#ff4f86"),
    ("orange", "#ff8c1f"),
    ("grapes", "#9a5fd4"),
    ("watermelon", "#ff8a9a"),
    ("pineapple", "#ffc02e"),
    ("cherry", "#c21f45"),
    ("mango", "#ffa83d"),
    ("kiwi", "#8fcf3c"),
    ("blueberry", "#5b6fe0"),
]


PICTURES, picture = mp.registry()


def per_fruit(prefix, draw):
    """Registers one picture per fruit, named prefix + fruit name."""
    for name, colour in FRUITS:
        PICTURES[prefix + name] = (lambda c=colour: draw(c))


# ------------------------------------------------------------ the machine
# The machine stands left of the middle: its base on the table, the glass jar
# on the base, the funnel on the jar. The jar's inside runs from 26 to 254
# across (at its bottom 40 to 240) and from its floor at y 282 up to 20.

JAR_W, JAR_H = 280, 300


def jar_body_path(inset=0):
    i = inset
    return (f"M{f(12 + i)},{f(20 + i)} L{f(268 - i)},{f(20 + i)} L{f(246 - i)},{f(262 - i)} "
            f"Q{f(242 - i)},{f(290 - i)} {f(214 - i)},{f(290 - i)} L{f(66 + i)},{f(290 - i)} "
            f"Q{f(38 + i)},{f(290 - i)} {f(34 + i)},{f(262 - i)} Z")


@picture("juicer_jar_back")
def juicer_jar_back():
    """The glass jar's far side: a pale tint, so what is inside stays clear."""
    defs = lin("jb", "#eaf7ff", "#cbe9fb")
    b = f'<path d="{jar_body_path()}" fill="url(#jb)" fill-opacity="0.85" {ol(6)}/>\n'
    b += f'<ellipse cx="140" cy="20" rx="128" ry="14" fill="#dff2ff" {ol(5)}/>\n'
    return svg(JAR_W, JAR_H, b, defs)


@picture("juicer_jar_front")
def juicer_jar_front():
    """The jar's near side: outline, shine and a measuring scale; see-through."""
    b = f'<path d="{jar_body_path()}" fill="#ffffff" fill-opacity="0.12" {ol(7)}/>\n'
    b += (f'<path d="M12,20 Q140,44 268,20" fill="none" stroke="#ffffff" stroke-width="6" '
          'stroke-opacity="0.8"/>\n')
    b += f'<path d="M12,20 Q140,44 268,20" fill="none" {ol(6)}/>\n'
    # shine down the left side
    b += (f'<path d="M40,60 L56,240" fill="none" stroke="#ffffff" stroke-width="14" '
          'stroke-opacity="0.6" stroke-linecap="round"/>\n')
    b += (f'<path d="M70,60 L80,140" fill="none" stroke="#ffffff" stroke-width="7" '
          'stroke-opacity="0.5" stroke-linecap="round"/>\n')
    # measuring ticks on the right
    for k, y in enumerate((90, 140, 190, 240)):
        w = 26 if k % 2 == 0 else 16
        x = 250 - (y - 20) * 22 / 242
        b += f'<path d="M{f(x - w)},{y} L{f(x)},{y}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round" stroke-opacity="0.6"/>\n'
    return svg(JAR_W, JAR_H, b)


@picture("juicer_funnel")
def juicer_funnel():
    """The intake on top of the jar: a wide, friendly funnel with a band."""
    defs = lin("fn", "#ffd0dc", "#ff93ad")
    b = f'<path d="M10,18 L290,18 L210,92 L90,92 Z" fill="url(#fn)" {ol(6)}/>\n'
    b += f'<ellipse cx="150" cy="18" rx="140" ry="14" fill="#ffe6ee" {ol(5)}/>\n'
    b += f'<ellipse cx="150" cy="18" rx="110" ry="8" fill="#e98aa3"/>\n'
    b += f'<rect x="80" y="84" width="140" height="20" rx="8" fill="#ff7f9f" {ol(5)}/>\n'
    for x in (110, 150, 190):
        b += f'<circle cx="{x}" cy="56" r="7" fill="#ffffff" fill-opacity="0.8"/>\n'
    return svg(300, 110, b, defs)


@picture("juicer_base")
def juicer_base():
    """The motor block: a rounded body with a smiling face and two spouts.

    The start button is its own object, between the eyes at (180, 72); the
    spouts' mouths are at (70, 156) and (290, 156), over the bowl.
    """
    defs = lin("jbs", "#b8f0da", "#73c9aa") + lin("sp", "#fff3b0", "#ffc94d")
    b = f'<rect x="14" y="14" width="332" height="256" rx="52" fill="url(#jbs)" {ol(7)}/>\n'
    b += (f'<path d="M48,44 Q52,32 72,32 L250,32" fill="none" stroke="#ffffff" stroke-width="10" '
          'stroke-opacity="0.7" stroke-linecap="round"/>\n')
    for x in (110, 250):
        b += f'<circle cx="{x}" cy="72" r="18" fill="{INK}"/>\n'
        b += f'<circle cx="{x - 6}" cy="65" r="6" fill="#ffffff"/>\n'
        b += f'<ellipse cx="{x + (-14 if x < 180 else 14)}" cy="104" rx="17" ry="9" fill="{mp.ROSE}" fill-opacity="0.45"/>\n'
    b += f'<path d="M150,116 Q180,140 210,116" fill="none" {ol(7)}/>\n'
    # the two taps on the body's front corners, pointing down
    for x in (70, 290):
        b += f'<rect x="{x - 26}" y="96" width="52" height="30" rx="12" fill="url(#sp)" {ol(5)}/>\n'
        b += (f'<path d="M{x - 14},122 L{x + 14},122 L{x + 11},150 Q{x},160 {x - 11},150 Z" '
              f'fill="url(#sp)" {ol(5)}/>\n')
    b += f'<path d="M30,246 L330,246" fill="none" stroke="#5fae91" stroke-width="6" stroke-linecap="round"/>\n'
    for x in (70, 290):
        b += f'<rect x="{x - 30}" y="262" width="60" height="22" rx="10" fill="#8aa0c8" {ol(5)}/>\n'
    return svg(360, 290, b, defs)


@picture("juicer_blade")
def juicer_blade():
    """The blade at the jar's floor, seen from the side; the animation flips it."""
    b = f'<rect x="52" y="30" width="16" height="40" rx="6" fill="#9aa9bd" {ol(4)}/>\n'
    b += (f'<path d="M60,34 Q30,14 8,26 Q30,40 60,38 Z" fill="#dfe7f1" {ol(4)}/>\n')
    b += (f'<path d="M60,34 Q92,52 112,42 Q92,26 60,30 Z" fill="#dfe7f1" {ol(4)}/>\n')
    b += f'<circle cx="60" cy="34" r="8" fill="#ffffff" {ol(4)}/>\n'
    return svg(120, 74, b)


@picture("start_button")
def start_button():
    """The machine's big start button: a red disc with a white 'go' triangle."""
    defs, b = mp.round_button(60, 60, 52, "#ff8a8a", "#e8474f", "stb", width=6)
    b += mp.play_triangle("#ffffff", cx=56, cy=60, s=0.5)
    return svg(120, 120, b, defs)


# ------------------------------------------------------------ the juice bowl
# A glass bowl: its opening is the ellipse centred at (150, 40), rx 140, ry 28;
# the body curves down to its foot at y 164. The juice pictures fill the inside.
BOWL_W, BOWL_H = 300, 172


def juice_bowl_body(inset=0):
    i = inset
    return (f"M{f(10 + i)},40 C{f(10 + i)},{f(110 - i)} {f(70 + i)},{f(160 - i)} 150,{f(160 - i)} "
            f"C{f(230 - i)},{f(160 - i)} {f(290 - i)},{f(110 - i)} {f(290 - i)},40")


@picture("juice_bowl_back")
def juice_bowl_back():
    defs = lin("gbb", "#eaf7ff", "#c5e6fa")
    b = f'<path d="{juice_bowl_body()} Z" fill="url(#gbb)" {ol(6)}/>\n'
    b += f'<ellipse cx="150" cy="40" rx="140" ry="28" fill="#d6efff" {ol(6)}/>\n'
    return svg(BOWL_W, BOWL_H, b, defs)


@picture("juice_bowl_front")
def juice_bowl_front():
    """The near half: see-through glass with a rim, a shine and a little foot."""
    k = 0.5523
    front = (f"M10,40 C10,{f(40 + 28 * k)} {f(150 - 140 * k)},68 150,68 "
             f"C{f(150 + 140 * k)},68 290,{f(40 + 28 * k)} 290,40")
    b = f'<rect x="100" y="156" width="100" height="14" rx="7" fill="#9fd0f0" {ol(5)}/>\n'
    b += (f'<path d="{front} C290,110 230,160 150,160 C70,160 10,110 10,40 Z" fill="#ffffff" '
          f'fill-opacity="0.14" {ol(6)}/>\n')
    b += (f'<path d="{front}" fill="none" stroke="#ffffff" stroke-width="6" stroke-opacity="0.8" '
          'transform="translate(0 7)"/>\n')
    b += f'<path d="{front}" fill="none" {ol(7)}/>\n'
    b += (f'<path d="M40,84 Q52,118 86,138" fill="none" stroke="#ffffff" stroke-width="10" '
          'stroke-opacity="0.65" stroke-linecap="round"/>\n')
    return svg(BOWL_W, BOWL_H, b)


def bubbles(points, colour):
    return "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{colour}" fill-opacity="0.75"/>\n'
                   for x, y, r in points)


def juice_in_bowl(colour):
    """The bowl's juice: its body inside the glass and its surface at the rim.

    Drawn on the bowl's own 300 x 172 frame, so it sits exactly inside the
    bowl; filled from the bottom it rises, scaled it grows or shrinks in place.
    """
    defs = lin("jib", lighter(colour, 0.1), darker(colour, 0.12))
    body = "M20,46 C20,104 80,150 150,150 C220,150 280,104 280,46 Z"
    b = f'<path d="{body}" fill="url(#jib)" {ol(4)}/>\n'
    b += (f'<ellipse cx="150" cy="46" rx="130" ry="22" fill="{lighter(colour, 0.3)}" '
          f'{ol(4)}/>\n')
    b += (f'<path d="M60,46 Q150,30 240,46" fill="none" stroke="#ffffff" stroke-width="6" '
          'stroke-opacity="0.55" stroke-linecap="round"/>\n')
    b += bubbles([(96, 50, 5), (200, 42, 4), (170, 54, 3), (120, 40, 3)], lighter(colour, 0.7))
    return svg(BOWL_W, BOWL_H, b, defs)


def juice_in_jar(colour):
    """The juice in the jar, on a frame twice its height with the juice in the
    upper half: the picture's centre is the juice's floor, so growing it on y
    from 0 makes the level rise from the bottom of the jar.
    """
    defs = lin("jij", lighter(colour, 0.15), darker(colour, 0.1))
    # 230 wide at the top, 190 at the floor, 220 high
    body = "M20,18 L230,18 L212,204 Q208,220 190,220 L60,220 Q42,220 38,204 Z"
    b = f'<path d="{body}" fill="url(#jij)" fill-opacity="0.92" {ol(4)}/>\n'
    b += f'<ellipse cx="125" cy="18" rx="105" ry="12" fill="{lighter(colour, 0.3)}" {ol(4)}/>\n'
    b += bubbles([(70, 90, 8), (160, 60, 6), (120, 150, 9), (190, 120, 5), (90, 190, 6)],
                 lighter(colour, 0.6))
    return svg(250, 440, b, defs)


per_fruit("juice_bowl_", juice_in_bowl)
per_fruit("juice_jar_", juice_in_jar)


# ------------------------------------------------------------ sounds

def loop_noise(seconds, cutoff):
    """Low-passed noise whose end runs smoothly into its start, for loops."""
    n = int(seconds * ms.RATE)
    extra = int(0.1 * ms.RATE)
    raw = ms.lowpass(ms.noise(seconds + 0.1), cutoff)
    return ms.loop_crossfade(raw, n, extra)


def make_juicer_grind():
    """The machine at work, looping: a low motor hum with a bubbling grind."""
    seconds = 1.2
    n = int(seconds * ms.RATE)
    hum = [0.0] * n
    for k, (freq, gain) in enumerate([(100.0, 0.5), (200.0, 0.28), (300.0, 0.12)]):
        for i in range(n):
            hum[i] += gain * math.sin(2 * math.pi * freq * i / ms.RATE + k)
    grit = loop_noise(seconds, 1800.0)
    # the grind swells four times a loop; whole cycles keep the loop seamless
    env = [0.35 + 0.65 * math.sin(math.pi * 4 * i / n) ** 2 for i in range(n)]
    out = [a + 0.7 * b * e for a, b, e in zip(hum, grit, env)]
    # bubbles: short rising blips
    for start in (0.1, 0.37, 0.62, 0.9):
        blip = ms.multiply(ms.sweep(500.0, 900.0, 0.06), ms.exp_env(int(0.06 * ms.RATE), 40.0))
        ms.mix_into(out, blip, int(start * ms.RATE), 0.25)
    return out


SOUNDS = {
    "juicer_grind.wav": (make_juicer_grind, 0.55),
}


def main():
    pictures, sounds = mp.content_folders("pictures", "sounds")
    mp.write_pictures(pictures, PICTURES)
    ms.write_sounds(sounds, SOUNDS)


if __name__ == "__main__":
    main()
