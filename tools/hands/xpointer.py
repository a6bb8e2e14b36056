#!/usr/bin/env python3
"""The window hand's pointer: one X connection kept open, XTEST events (the ones a
real mouse makes, and the ones xdotool sends) for each line read from stdin:
  move X Y     the pointer to screen point X Y
  down | up    the left button pressed or released where the pointer is
  key NAME     a key (an X keysym name, e.g. Escape) pressed and released
Each line is flushed at once and answered "ok", so a drag moves every frame
instead of once a process start (scripts/play, tools/hands/hands.mjs)."""
import ctypes
import sys

x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

display = x11.XOpenDisplay(None)
if not display:
    print("error no X display", flush=True)
    sys.exit(1)

for line in sys.stdin:
    words = line.split()
    try:
        if words[0] == "move":
            xtst.XTestFakeMotionEvent(display, -1, int(round(float(words[1]))), int(round(float(words[2]))), 0)
        elif words[0] in ("down", "up"):
            xtst.XTestFakeButtonEvent(display, 1, 1 if words[0] == "down" else 0, 0)
        elif words[0] == "key":
            code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(words[1].encode()))
            xtst.XTestFakeKeyEvent(display, code, 1, 0)
            xtst.XTestFakeKeyEvent(display, code, 0, 0)
        else:
            raise ValueError(line.strip())
        x11.XFlush(display)
        print("ok", flush=True)
    except (IndexError, ValueError) as e:
        print(f"error {e}", flush=True)
