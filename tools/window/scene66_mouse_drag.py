#!/usr/bin/env python3
"""Drags an icing cone with the real X pointer, as a child's mouse would.

Checks by eye that dragging a cone in the window paints along the path drawn.
It needs an X server and libXtst (XTest); nothing else. By hand:

    Xvfb :77 -screen 0 1280x900x24 &
    DISPLAY=:77 build/crumb --scene Scene66 --seconds 10 --shots /tmp --screenshot drag.png &
    DISPLAY=:77 python3 tools/window/scene66_mouse_drag.py

The window is the default 1200 x 800, centred on the 1280 x 900 screen. The
script taps the base's button and the mint icing, then presses on the cone and
sweeps a wobbly path over the top of the base; /tmp/drag.png shows mint icing
exactly along it (docs/scene66.md).
"""
import ctypes
import math
import sys
import time

X11 = ctypes.CDLL("libX11.so.6")
XTEST = ctypes.CDLL("libXtst.so.6")
X11.XOpenDisplay.restype = ctypes.c_void_p
DISPLAY = ctypes.c_void_p(X11.XOpenDisplay(None))
WINDOW = (40, 50, 1200, 800)  # left, top, width, height on the screen
START = time.time()


def screen(x, y):
    """The screen pixel of a world point (the view is x -7.5..7.5, y -5..5)."""
    left, top, w, h = WINDOW
    return int(left + (x + 7.5) / 15 * w), int(top + (5 - y) / 10 * h)


def move(x, y):
    XTEST.XTestFakeMotionEvent(DISPLAY, -1, *screen(x, y), 0)
    X11.XFlush(DISPLAY)


def button(down):
    XTEST.XTestFakeButtonEvent(DISPLAY, 1, 1 if down else 0, 0)
    X11.XFlush(DISPLAY)


def click(x, y):
    move(x, y)
    time.sleep(0.05)
    button(True)
    time.sleep(0.08)
    button(False)


def at(seconds):
    while time.time() - START < seconds:
        time.sleep(0.005)


def wobbly(points, step=0.08):
    out = []
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        n = int(math.dist((ax, ay), (bx, by)) / step) + 1
        for i in range(1, n + 1):
            t = i / n
            out.append((ax + (bx - ax) * t, ay + (by - ay) * t + 0.08 * math.sin(i * 0.7)))
    return out


def main():
    at(4.0)
    click(-6.6, 3.0)           # the base's button, once the bar is in
    at(5.0)
    click(5.76, -1.2)          # mint, on the panel at the right
    at(6.0)
    move(2.94, -2.72)          # the cone, waiting right of the base
    time.sleep(0.1)
    button(True)
    for x, y in wobbly([(2.94, -2.72), (2.94, -0.3), (-4.0, -0.3), (-4.0, -0.9), (1.5, -0.9),
                        (1.0, -1.5), (-2.5, -1.8)]):
        move(x, y)
        time.sleep(1 / 90)
    time.sleep(float(sys.argv[1]) if len(sys.argv) > 1 else 6)  # still held for the picture
    button(False)


if __name__ == "__main__":
    main()
