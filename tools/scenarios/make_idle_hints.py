#!/usr/bin/env python3
"""Write content/scenarios/idle_hints.txt: the whole game of full_game.txt, with
the child stopping to look for 7 seconds before every step (every tap, drag,
press and call), long enough for the idle hint to show each time something is
there to touch.

    python3 tools/scenarios/make_idle_hints.py
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENARIOS = os.path.join(HERE, "..", "..", "content", "scenarios")
STEPS = ("tap", "drag", "press", "call", "drag-path", "tap-at", "press-at")
PAUSE = "wait 7"

HEADER = """\
# The whole game (full_game.txt) played by a child who stops before every step
# and looks for 7 seconds: each time something is there to touch, the idle hint
# shows it ("hint: idle hand: ..." with --trace hint). Made by
# tools/scenarios/make_idle_hints.py; make it again when a scene's scenario changes.
#
#   crumb --headless --script content/scenarios/idle_hints.txt --trace hint
"""


def expand(name, out):
    with open(os.path.join(SCENARIOS, name)) as f:
        for line in f:
            text = line.rstrip("\n")
            words = text.split()
            if not words or text.startswith("#"):
                continue
            if words[0] == "include":
                expand(words[1], out)
                continue
            if words[0] in STEPS:
                out.append(PAUSE)
            out.append(text)


def main():
    out = []
    expand("full_game.txt", out)
    with open(os.path.join(SCENARIOS, "idle_hints.txt"), "w") as f:
        f.write(HEADER + "\n".join(out) + "\n")


if __name__ == "__main__":
    main()
