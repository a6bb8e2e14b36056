#!/usr/bin/env python3
"""Draws the game's icon from its own title picture (the bed cake over CRUMB) on a
rounded tile: packaging/icons/crumb.svg, and a PNG of it at each size the desktop
menus ask for, rasterised by SDL2_image as the game rasterises its pictures.

    tools/icons/make_icons.py        (run from anywhere; rewrites packaging/icons)
"""
import ctypes
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
TITLE = ROOT / "content/pictures/game_title.svg"
OUT = ROOT / "packaging/icons"
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]


def icon_svg():
    title = TITLE.read_text()
    inner = title[title.index(">", title.index("<svg")) + 1:title.rindex("</svg>")]
    # The title is 800 x 440: it sits in the middle of a 512 tile at 0.56.
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="512" height="512" '
        'viewBox="0 0 512 512">\n'
        '<defs><linearGradient id="tile" x1="0%" y1="0%" x2="0%" y2="100%">'
        '<stop offset="0" stop-color="#fff7ec"/><stop offset="1" stop-color="#ffe1ea"/>'
        '</linearGradient></defs>\n'
        '<rect x="14" y="14" width="484" height="484" rx="104" fill="url(#tile)" '
        'stroke="#3b2a20" stroke-width="12"/>\n'
        f'<g transform="translate(24,130) scale(0.58)">{inner}</g>\n</svg>\n')


def rasterise(svg, size, file):
    image = ctypes.CDLL("libSDL2_image-2.0.so.0")
    sdl = ctypes.CDLL("libSDL2-2.0.so.0")
    sdl.SDL_RWFromConstMem.restype = ctypes.c_void_p
    sdl.SDL_RWFromConstMem.argtypes = [ctypes.c_char_p, ctypes.c_int]
    image.IMG_LoadSizedSVG_RW.restype = ctypes.c_void_p
    image.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    image.IMG_SavePNG.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    sdl.SDL_FreeSurface.argtypes = [ctypes.c_void_p]
    data = svg.encode()
    surface = image.IMG_LoadSizedSVG_RW(sdl.SDL_RWFromConstMem(data, len(data)), size, size)
    if not surface or image.IMG_SavePNG(surface, str(file).encode()) != 0:
        raise SystemExit(f"make_icons: could not draw {file}")
    sdl.SDL_FreeSurface(surface)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    svg = icon_svg()
    (OUT / "crumb.svg").write_text(svg)
    for size in SIZES:
        rasterise(svg, size, OUT / f"crumb-{size}.png")
    print(f"make_icons: crumb.svg and {len(SIZES)} sizes in {OUT.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
