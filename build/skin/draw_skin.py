#!/usr/bin/python3
"""Draws the wizard's skin images (resources of type "PNG", ids 201 to 235).

    build/skin/draw_skin.py [--out DIR] [--sheet FILE] [--catalogue FILE]

Writes every image into DIR (default build/skin/images), the catalogue the
build turns into resources (default build/skin/catalogue.toml) and a contact
sheet for people (default build/skin/contact_sheet.png). The output is the
same bytes on every run, so the committed files change only with this script.

Needs Debian's python3-pil and the font of fonts-wqy-microhei.

Why the pictures look the way they do, in terms of how the program uses them:

- Buttons (CPngButton) are premultiplied, composed over pure white and then
  painted with pure white as the transparent key. Transparent pixels vanish;
  soft edges turn whitish, which is invisible on the near-white pages and on
  the light dialog panel. Buttons that sit on the dark success screen (234,
  235) therefore carry no soft edges at all: their anti-aliasing is mixed
  into the screen's own colour and their transparency is all-or-nothing.
- The dialog panels (215, 225) are blended straight, without premultiplying,
  onto a black surface, which shows their colour bytes whatever the alpha.
  Pixels outside their rounded outline keep the border colour, so the cut
  corners of the window regions show border, not black.
- Opaque images that are keyed on white without the program's white
  protection (208 in the light check box, 220) contain no pure white.
"""
import argparse
import math
import os
import struct
import sys
import zlib

from PIL import Image, ImageChops, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
SS = 4  # supersampling of shapes; text is rendered at its real size

# Theme. The page field is close to white because buttons are keyed on
# exact white: the closer the field, the less a soft button edge shows.
PAGE = (249, 252, 249)
PAGE_BORDER = (78, 178, 102)
LEAF = (214, 237, 218)
LEAF_VEIN = (194, 226, 200)
INK_GREEN = (32, 150, 68)
INK_GREEN_LIGHT = (88, 192, 112)
ICON_GREY = (150, 157, 152)
TEXT_GREY = (120, 128, 123)
BTN_TOP, BTN_BOTTOM, BTN_EDGE = (86, 194, 112), (36, 152, 70), (28, 128, 56)
# Hover is lighter, but not so light that white captions lose their contrast.
BTN_HOVER_TOP, BTN_HOVER_BOTTOM, BTN_HOVER_EDGE = (108, 206, 130), (50, 170, 86), (40, 146, 70)
GREY_TOP, GREY_BOTTOM, GREY_EDGE = (250, 251, 250), (228, 232, 229), (186, 194, 188)
GREY_HOVER_TOP, GREY_HOVER_BOTTOM, GREY_HOVER_EDGE = (244, 249, 245), (216, 232, 220), (128, 182, 142)
WHITE = (255, 255, 255)
# The success screen. CCheckButton2 fills its box with exactly this colour,
# so the screen keeps it under the check box and the start button; the close
# button sits on the title band.
DARK = (17, 30, 38)
DARK_TITLE = (28, 46, 56)
TRACK_EDGE = (200, 216, 204)
TRACK_IN = (232, 240, 234)
CHECK_BOX_IN = (250, 251, 250)


# ---------------------------------------------------------------- helpers


def font(size):
    return ImageFont.truetype(FONT_FILE, size)


def shape(w, h, paint):
    """Coverage mask of w×h pixels. `paint(draw, s)` draws at s times the
    size in white; box-filtered down, every pixel holds its exact coverage."""
    big = Image.new("L", (w * SS, h * SS), 0)
    paint(ImageDraw.Draw(big), SS)
    return big.resize((w, h), Image.Resampling.BOX)


def rrect(x0, y0, x1, y1, r):
    """Painter of a rounded rectangle covering [x0, x1) × [y0, y1)."""
    def paint(d, s):
        box = [round(x0 * s), round(y0 * s), round(x1 * s) - 1, round(y1 * s) - 1]
        if r > 0:
            d.rounded_rectangle(box, radius=round(r * s), fill=255)
        else:
            d.rectangle(box, fill=255)
    return paint


def ellipse(cx, cy, rx, ry):
    def paint(d, s):
        d.ellipse([round((cx - rx) * s), round((cy - ry) * s),
                   round((cx + rx) * s) - 1, round((cy + ry) * s) - 1], fill=255)
    return paint


def polygon(points):
    def paint(d, s):
        d.polygon([(x * s, y * s) for x, y in points], fill=255)
    return paint


def polyline(points, width):
    """Stroke with round joints and caps."""
    def paint(d, s):
        pts = [(x * s, y * s) for x, y in points]
        d.line(pts, fill=255, width=round(width * s), joint="curve")
        r = width * s / 2
        for x, y in (pts[0], pts[-1]):
            d.ellipse([x - r, y - r, x + r, y + r], fill=255)
    return paint


def union(*painters):
    def paint(d, s):
        for p in painters:
            p(d, s)
    return paint


def ring(w, h, x0, y0, x1, y1, r, width=1):
    """Mask of the band `width` pixels wide just inside a rounded rectangle."""
    outer = shape(w, h, rrect(x0, y0, x1, y1, r))
    inner = shape(w, h, rrect(x0 + width, y0 + width, x1 - width, y1 - width, max(0, r - width)))
    return ImageChops.subtract(outer, inner)


def scaled(m, factor):
    return m.point(lambda v: round(v * factor))


def vgradient(w, h, top, bottom, y0=0, y1=None):
    """Vertical gradient running from `top` at row y0 to `bottom` at row y1 - 1."""
    y1 = h if y1 is None else y1
    img = Image.new("RGBA", (w, h))
    span = max(1, y1 - y0 - 1)
    for y in range(h):
        t = min(1.0, max(0.0, (y - y0) / span))
        c = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        img.paste(c + (255,), (0, y, w, y + 1))
    return img


def hgradient(w, h, left, right, x0, x1):
    """Horizontal gradient of RGBA colours from column x0 to column x1 - 1."""
    img = Image.new("RGBA", (w, h))
    span = max(1, x1 - x0 - 1)
    for x in range(w):
        t = min(1.0, max(0.0, (x - x0) / span))
        img.paste(tuple(round(a + (b - a) * t) for a, b in zip(left, right)), (x, 0, x + 1, h))
    return img


def paint(base, source, m):
    """Composes `source` (a colour, optionally with alpha, or an RGBA image)
    through coverage mask `m` onto `base` with straight-alpha source-over."""
    if isinstance(source, tuple):
        layer = Image.new("RGBA", base.size, source[:3] + (255,))
        layer.putalpha(m if len(source) == 3 else scaled(m, source[3] / 255))
    else:
        layer = source.convert("RGBA")
        layer.putalpha(ImageChops.multiply(m, layer.getchannel("A")))
    base.alpha_composite(layer)


def text_mask(w, h, text, size, *, x=None, y=None, cx=None, cy=None, bold=False):
    """Coverage of `text` on a w×h mask. The ink (not the line box) is placed
    with its left or centre at x or cx and its top or centre at y or cy, on
    whole pixels so that the hinted glyphs stay crisp."""
    f = font(size)
    pad = size * 2
    tmp = Image.new("L", (w + 2 * pad + size * len(text), h + 2 * pad), 0)
    d = ImageDraw.Draw(tmp)
    d.text((pad, pad), text, font=f, fill=255)
    if bold:
        # A second pass one pixel to the right: the font has no bold face.
        d.text((pad + 1, pad), text, font=f, fill=255)
    box = tmp.getbbox()
    if box is None:
        return Image.new("L", (w, h), 0)
    ink = tmp.crop(box)
    iw, ih = ink.size
    left = x if x is not None else math.floor(cx - iw / 2 + 0.5)
    top = y if y is not None else math.floor(cy - ih / 2 + 0.5)
    if left < 0 or top < 0 or left + iw > w or top + ih > h:
        raise ValueError("%r (%d×%d at %d,%d) does not fit %d×%d" % (text, iw, ih, left, top, w, h))
    out = Image.new("L", (w, h), 0)
    out.paste(ink, (left, top))
    return out


def blank(w, h, colour=(0, 0, 0, 0)):
    return Image.new("RGBA", (w, h), colour)


def strip(frames):
    w, h = frames[0].size
    out = Image.new(frames[0].mode, (w * len(frames), h))
    for i, f in enumerate(frames):
        assert f.size == (w, h)
        out.paste(f, (i * w, 0))
    return out


def flatten(img, colour):
    """The image composed over an opaque colour, as RGB."""
    base = Image.new("RGBA", img.size, colour + (255,))
    base.alpha_composite(img)
    return base.convert("RGB")


def keep_colour_outside(img, colour):
    """Gives pixels that are not fully opaque the colour `colour` blended
    under them, keeping their alpha: for images shown by their colour bytes
    alone (blended straight onto black)."""
    flat = flatten(img, colour).convert("RGBA")
    flat.putalpha(img.getchannel("A"))
    return flat


def no_pure_white(img):
    """Moves pure white to 254 in every channel, for opaque images keyed on
    white without the program's white protection."""
    px = img.load()
    w, h = img.size
    for y in range(h):
        for x in range(w):
            p = px[x, y]
            if p[:3] == (255, 255, 255):
                px[x, y] = (254, 254, 254) + tuple(p[3:])
    return img


# ------------------------------------------------------------- components


def button(w, h, caption, size, *, top, bottom, edge, ink, r=4, bold=False, inset=0):
    """A rounded, vertically shaded button filling the frame (less `inset`),
    with a one-pixel darker edge, a faint top highlight and a centred caption."""
    img = blank(w, h)
    x0, y0, x1, y1 = inset, inset, w - inset, h - inset
    body = shape(w, h, rrect(x0, y0, x1, y1, r))
    paint(img, vgradient(w, h, top, bottom, y0, y1), body)
    highlight = ImageChops.subtract(shape(w, h, rrect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1)),
                                    shape(w, h, rrect(x0 + 1, y0 + 2, x1 - 1, y1 - 1, r - 1)))
    paint(img, (255, 255, 255, 90), highlight)
    paint(img, edge, ring(w, h, x0, y0, x1, y1, r))
    paint(img, ink, text_mask(w, h, caption, size, cx=w / 2, cy=(y0 + y1) / 2, bold=bold))
    return img


def green_button(w, h, caption, size, hover, **kw):
    if hover:
        return button(w, h, caption, size, top=BTN_HOVER_TOP, bottom=BTN_HOVER_BOTTOM,
                      edge=BTN_HOVER_EDGE, ink=WHITE, **kw)
    return button(w, h, caption, size, top=BTN_TOP, bottom=BTN_BOTTOM, edge=BTN_EDGE, ink=WHITE, **kw)


def grey_button(w, h, caption, size, hover, **kw):
    if hover:
        return button(w, h, caption, size, top=GREY_HOVER_TOP, bottom=GREY_HOVER_BOTTOM,
                      edge=GREY_HOVER_EDGE, ink=INK_GREEN, **kw)
    return button(w, h, caption, size, top=GREY_TOP, bottom=GREY_BOTTOM, edge=GREY_EDGE,
                  ink=(78, 86, 81), **kw)


def draw_badge(img, cx, cy, r):
    """The product's mark, as on the program icon: a white sail over a hull
    on a green disc of radius r."""
    w, h = img.size

    def at(u, v):
        return (cx - r + 2 * r * u, cy - r + 2 * r * v)

    sail = union(polygon([at(0.47, 0.20), at(0.47, 0.70), at(0.82, 0.70)]),
                 polygon([at(0.42, 0.28), at(0.42, 0.70), at(0.22, 0.70)]),
                 polygon([at(0.20, 0.75), at(0.82, 0.75), at(0.72, 0.84), at(0.30, 0.84)]))
    disc = shape(w, h, ellipse(cx, cy, r, r))
    paint(img, vgradient(w, h, (96, 204, 120), (30, 146, 66), round(cy - r), round(cy + r)), disc)
    paint(img, WHITE, shape(w, h, sail))


def leaf(cx, cy, length, width, angle):
    """Painters of a leaf (pointed at both ends) and its veins, centred on
    (cx, cy), its axis turned by `angle` degrees."""
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)

    def at(u, v):
        return (cx + u * ca - v * sa, cy + u * sa + v * ca)

    outline = []
    n = 40
    for i in range(n + 1):
        t = i / n
        outline.append(at((t - 0.5) * length, -width / 2 * math.sin(math.pi * t) ** 0.8))
    for i in range(n, -1, -1):
        t = i / n
        outline.append(at((t - 0.5) * length, width / 2 * math.sin(math.pi * t) ** 0.8))
    veins = [polyline([at(-0.5 * length, 0), at(0.42 * length, 0)], 1.0)]
    for k in range(1, 4):
        u = (-0.5 + k * 0.22) * length
        for side in (-1, 1):
            veins.append(polyline([at(u, 0), at(u + 0.14 * length, side * width * 0.30)], 0.8))
    return polygon(outline), union(*veins)


def cross(cx, cy, half, width):
    return union(polyline([(cx - half, cy - half), (cx + half, cy + half)], width),
                 polyline([(cx - half, cy + half), (cx + half, cy - half)], width))


def quantise(m, levels):
    """Coverage rounded to `levels` steps: keeps palette images small."""
    step = 255 / (levels - 1)
    return m.point(lambda v: round(round(v / step) * step))


# ------------------------------------------------------------- the images


def draw_201():
    w, h = 550, 400
    img = blank(w, h, PAGE + (255,))
    # The leaves fade out from the top left corner, under the logo.
    leaves = [
        (18, 40, 120, 44, 35, 1.00), (70, 8, 110, 40, -20, 0.95), (104, 70, 96, 34, 18, 0.80),
        (6, 118, 90, 32, 70, 0.80), (160, 22, 80, 28, -40, 0.62), (58, 140, 72, 26, 50, 0.55),
        (150, 104, 64, 22, 5, 0.45), (214, 50, 58, 20, -25, 0.35), (110, 168, 52, 18, 80, 0.30),
        (250, 10, 46, 16, 20, 0.25), (200, 150, 40, 14, -60, 0.20), (22, 196, 44, 16, 110, 0.25),
    ]
    for cx, cy, ln, wd, ang, strength in leaves:
        body, veins = leaf(cx, cy, ln, wd, ang)
        paint(img, LEAF + (round(255 * strength),), shape(w, h, body))
        vein_m = ImageChops.multiply(shape(w, h, veins), shape(w, h, body))
        paint(img, LEAF_VEIN + (round(255 * strength),), vein_m)
    paint(img, PAGE_BORDER, ring(w, h, 0, 0, w, h, 0))
    return img.convert("RGB")


def draw_202():
    w, h = 220, 35
    img = blank(w, h)
    draw_badge(img, 17, 17.5, 16)
    paint(img, (26, 120, 56), text_mask(w, h, "星帆加速器", 18, x=40, y=1, bold=True))
    paint(img, TEXT_GREY, text_mask(w, h, "畅快网络 · 一键加速", 12, x=41, y=22))
    return img


def draw_close_cross(hover):
    w, h = 30, 20
    img = blank(w, h)
    paint(img, INK_GREEN if hover else ICON_GREY, shape(w, h, cross(15, 10, 4.5, 1.6)))
    return img


def draw_205():
    return strip([draw_close_cross(False), draw_close_cross(True)])


def draw_206():
    return strip([green_button(204, 66, "极速安装", 24, h, r=8, bold=True, inset=2) for h in (False, True)])


def draw_207():
    frames = []
    for hover in (False, True):
        img = blank(30, 20)
        # Two whole rows: a bar this thin only looks sharp on the pixel grid.
        paint(img, INK_GREEN if hover else ICON_GREY, shape(30, 20, rrect(10, 10, 20, 12, 0)))
        frames.append(img)
    return strip(frames)


def draw_208():
    frames = []
    for checked in (False, True):
        img = blank(13, 13, CHECK_BOX_IN + (255,))
        edge = (60, 162, 86) if checked else (158, 166, 161)
        paint(img, edge, ring(13, 13, 0, 0, 13, 13, 0))
        if checked:
            tick = polyline([(3.2, 6.6), (5.4, 8.9), (9.8, 3.9)], 1.7)
            paint(img, INK_GREEN, shape(13, 13, tick))
        frames.append(img.convert("RGB"))
    return no_pure_white(strip(frames))


def draw_209():
    frames = []
    for hover in (False, True):
        w, h = 73, 24
        img = blank(w, h)
        ink = INK_GREEN_LIGHT if hover else INK_GREEN
        paint(img, ink, text_mask(w, h, "更改路径", 13, x=3, cy=12))
        paint(img, ink, shape(w, h, polygon([(62, 8), (62, 16), (67, 12)])))
        frames.append(img)
    return strip(frames)


def draw_210():
    w, h = 311, 32
    img = blank(w, h)
    # The path box (a white system edit control) covers x 8..301, y 7..29;
    # the frame's inside is the same opaque white.
    paint(img, WHITE, shape(w, h, rrect(0, 0, w, h, 3)))
    paint(img, (176, 204, 184), ring(w, h, 0, 0, w, h, 3))
    return img


def draw_211():
    frames = []
    for hover in (False, True):
        if hover:
            frames.append(green_button(76, 32, "更改路径", 13, True, r=3))
        else:
            frames.append(button(76, 32, "更改路径", 13, top=(246, 251, 247), bottom=(226, 240, 230),
                                 edge=(120, 190, 138), ink=INK_GREEN, r=3))
    return strip(frames)


def draw_212():
    return strip([green_button(144, 48, "下一步", 18, h, r=6, bold=True, inset=1) for h in (False, True)])


def draw_213():
    w, h = 500, 15
    img = blank(w, h)
    paint(img, TRACK_IN, shape(w, h, rrect(0, 0, w, h, 3)))
    paint(img, TRACK_EDGE, ring(w, h, 0, 0, w, h, 3))
    return img


# The bar's fill, 13 rows: glossy top, deeper green below.
FILL_ROWS = [(150, 226, 162), (128, 216, 144), (110, 206, 128), (96, 198, 116), (84, 190, 106),
             (74, 182, 98), (66, 176, 90), (60, 170, 84), (56, 164, 80), (52, 158, 76),
             (48, 152, 72), (44, 146, 68), (40, 138, 64)]


def fill_column(w):
    img = Image.new("RGBA", (w, 13))
    for y, c in enumerate(FILL_ROWS):
        img.paste(c + (255,), (0, y, w, y + 1))
    return img


def fill_end(w, left_round, right_round):
    """A piece of fill rounded at the track's ends, mixed into the track's
    inside colour (the pieces are opaque)."""
    img = blank(w, 13, TRACK_IN + (255,))
    x0 = 0 if left_round else -4
    x1 = w if right_round else w + 4
    paint(img, fill_column(w), shape(w, 13, rrect(x0, 0, x1, 13, 2)))
    return img


def draw_218():
    return fill_end(5, True, False).convert("RGB")


def draw_219():
    return fill_column(1).convert("RGB")


def draw_220():
    return no_pure_white(fill_end(5, False, True).convert("RGB"))


def draw_head(k):
    """Frame k of the bar's moving head: chevrons that step a third of their
    spacing to the right from one frame to the next."""
    w, h = 20, 13
    img = fill_end(w, False, True)
    spacing = 7
    offset = k * spacing / 3
    chevrons = []
    for i in range(-1, 4):
        x = i * spacing + offset
        chevrons.append(polyline([(x, 2.5), (x + 3.5, 6.5), (x, 10.5)], 1.7))
    # Chevrons fade in from the left so that the head's first columns are
    # plain fill and the stretched fill behind it meets it without a seam.
    fade = Image.new("L", (w, h), 0)
    for x, v in enumerate((0, 0, 70, 150, 220) + (255,) * 9 + (200, 120, 40, 0, 0, 0)):
        fade.paste(v, (x, 0, x + 1, h))
    m = ImageChops.multiply(shape(w, h, union(*chevrons)), fade)
    paint(img, (196, 244, 204, 210), m)
    return img.convert("RGB")


def draw_214():
    frames = []
    for hover in (False, True):
        w, h = 50, 25
        img = blank(w, h)
        ink = INK_GREEN if hover else (128, 136, 131)
        # Row 24 stays empty: the button window is one pixel lower than the frame.
        paint(img, ink, shape(w, h, polygon([(13, 7.5), (13, 16.5), (7.5, 12)])))
        paint(img, ink, text_mask(w, h, "返回", 13, x=17, cy=12))
        frames.append(img)
    return strip(frames)


def draw_215():
    w, h = 300, 150
    img = blank(w, h)
    paint(img, vgradient(w, h, (247, 249, 247), (236, 240, 237)), shape(w, h, rrect(0, 0, w, h, 4)))
    paint(img, PAGE_BORDER, ring(w, h, 0, 0, w, h, 4))
    return keep_colour_outside(img, PAGE_BORDER)


def two_state(w, h, caption, size, kind):
    make = green_button if kind == "green" else grey_button
    return strip([make(w, h, caption, size, hover, r=4) for hover in (False, True)])


def draw_225():
    w, h = 306, 93
    img = blank(w, h)
    edge = (98, 106, 101)
    paint(img, vgradient(w, h, (74, 80, 77), (56, 60, 58)), shape(w, h, rrect(0, 0, w, h, 3)))
    paint(img, edge, ring(w, h, 0, 0, w, h, 3))
    paint(img, (64, 178, 92), shape(w, h, ellipse(46, 46.5, 19, 19)))
    paint(img, WHITE, shape(w, h, polyline([(37, 47), (43.5, 53.5), (55, 40)], 3.2)))
    paint(img, WHITE, text_mask(w, h, "星帆安装完成", 20, x=82, y=24, bold=True))
    paint(img, (206, 212, 208), text_mask(w, h, "感谢您的选择，祝您畅快加速", 13, x=83, y=55))
    return keep_colour_outside(img, edge)


def draw_226():
    w, h = 470, 170
    img = blank(w, h)
    cx = 104
    # Speed lines behind the mascot.
    for y, x0, x1 in ((64, 10, 38), (88, 4, 34), (112, 12, 40)):
        line = shape(w, h, polyline([(x0, y), (x1, y)], 5))
        paint(img, hgradient(w, h, (120, 204, 140, 0), (120, 204, 140, 210), x0 - 3, x1 + 3), line)
    # Soft shadow on the ground.
    shadow = shape(w, h, ellipse(cx, 160, 52, 6))
    paint(img, (60, 90, 70, 60), shadow)
    # Feet.
    for fx in (cx - 24, cx + 24):
        paint(img, (30, 128, 58), shape(w, h, ellipse(fx, 152, 15, 8)))
    # Arms: the right one waves.
    arm = (44, 156, 74)
    paint(img, arm, shape(w, h, polyline([(cx - 50, 108), (cx - 66, 124)], 15)))
    paint(img, arm, shape(w, h, polyline([(cx + 50, 94), (cx + 68, 66)], 15)))
    paint(img, arm, shape(w, h, ellipse(cx + 70, 61, 10, 10)))
    # Body.
    body = shape(w, h, ellipse(cx, 98, 62, 56))
    paint(img, vgradient(w, h, (124, 216, 144), (40, 152, 70), 42, 154), body)
    paint(img, (255, 255, 255, 70), shape(w, h, ellipse(cx - 26, 66, 20, 11)))
    paint(img, (30, 128, 58), ImageChops.subtract(body, shape(w, h, ellipse(cx, 98, 60.5, 54.5))))
    # Sprout on the head.
    paint(img, (30, 128, 58), shape(w, h, polyline([(cx, 44), (cx + 1, 30)], 3)))
    for ln, ang, dx in ((30, -30, 13), (24, 210, -11)):
        body_l, vein_l = leaf(cx + dx, 26 + (0 if dx > 0 else 2), ln, 13, ang)
        paint(img, (92, 196, 112), shape(w, h, body_l))
        paint(img, (56, 160, 80), ImageChops.multiply(shape(w, h, vein_l), shape(w, h, body_l)))
    # Face.
    for ex in (cx - 21, cx + 21):
        paint(img, WHITE, shape(w, h, ellipse(ex, 88, 12, 14)))
        paint(img, (34, 46, 40), shape(w, h, ellipse(ex + 2, 90, 7, 8.5)))
        paint(img, WHITE, shape(w, h, ellipse(ex + 4.5, 86, 2.6, 2.6)))
    for kx in (cx - 38, cx + 38):
        paint(img, (255, 168, 170, 215), shape(w, h, ellipse(kx, 109, 9, 5.5)))
    mouth = shape(w, h, polygon([(cx - 13 + 26 * i / 20, 110 + 11 * math.sin(math.pi * i / 20))
                                 for i in range(21)]))
    paint(img, (150, 40, 50), mouth)
    paint(img, (240, 120, 120), ImageChops.multiply(mouth, shape(w, h, ellipse(cx, 124, 8, 6))))
    # Slogan.
    paint(img, (28, 140, 62), text_mask(w, h, "网络加速 就用星帆", 30, x=208, y=44, bold=True))
    paint(img, (60, 170, 86), shape(w, h, rrect(209, 92, 249, 95, 1.5)))
    paint(img, TEXT_GREY, text_mask(w, h, "智能选路 · 稳定低延迟 · 畅玩不卡顿", 15, x=209, y=106))
    return img


def draw_227():
    """Green slogan; its palette holds one green in 16 steps of coverage."""
    w, h = 240, 73
    m = ImageChops.lighter(text_mask(w, h, "欢迎使用星帆加速器", 24, cx=w / 2, y=8, bold=True),
                           text_mask(w, h, "智能加速  畅快上网", 16, cx=w / 2, y=46))
    img = blank(w, h, (36, 150, 70, 0))
    img.putalpha(quantise(m, 16))
    return img


def draw_233():
    w, h = 400, 300
    img = blank(w, h, DARK + (255,))
    # A glow behind the badge, well away from the controls below y 200.
    glow = Image.new("L", (w, h), 0)
    gp = glow.load()
    for y in range(h):
        for x in range(w):
            d = math.hypot((x - 200) / 1.6, y - 82) / 90
            gp[x, y] = max(0, round(70 * (1 - d) ** 2)) if d < 1 else 0
    paint(img, (46, 150, 80), glow)
    paint(img, DARK_TITLE, shape(w, h, rrect(0, 0, w, 32, 0)))
    paint(img, (40, 60, 72), shape(w, h, rrect(0, 31, w, 32, 0)))
    paint(img, (130, 146, 156), text_mask(w, h, "星帆加速器", 13, x=12, cy=16))
    paint(img, (52, 184, 92), shape(w, h, ellipse(200, 84, 30, 30)))
    paint(img, WHITE, shape(w, h, polyline([(186, 85), (196, 95), (214, 74)], 5)))
    paint(img, WHITE, text_mask(w, h, "安装成功", 30, cx=200, y=128, bold=True))
    paint(img, (150, 166, 176), text_mask(w, h, "星帆已安装到您的电脑，马上开始加速吧", 13, cx=200, y=172))
    paint(img, (40, 60, 72), ring(w, h, 0, 0, w, h, 0))
    return img.convert("RGB")


def draw_234():
    frames = []
    for hover in (False, True):
        w, h = 146, 46
        img = blank(w, h)
        if hover:
            top, bottom, edge, ink = (72, 186, 104), (34, 148, 70), (96, 206, 126), WHITE
        else:
            top, bottom, edge, ink = (38, 62, 74), (26, 44, 54), (64, 176, 96), (120, 222, 148)
        body = shape(w, h, rrect(0, 0, w, h, 6))
        paint(img, vgradient(w, h, top, bottom), body)
        paint(img, edge, ring(w, h, 0, 0, w, h, 6))
        paint(img, ink, text_mask(w, h, "开始加速", 18, cx=w / 2, cy=h / 2, bold=True))
        # The screen's colour shows in the rounded corners: a BMP has no alpha.
        frames.append(flatten(img, DARK))
    return strip(frames)


def draw_235():
    """Close button of the success screen: normal, hover, pressed, disabled.
    Opaque where drawn, mixed into the title band's colour; transparent
    elsewhere."""
    w, h = 29, 29
    frames = []
    looks = [(None, (118, 134, 144)), ((52, 74, 86), (236, 242, 244)),
             ((36, 54, 64), (196, 208, 214)), (None, (52, 66, 74))]
    for disc, ink in looks:
        img = blank(w, h, DARK_TITLE + (255,))
        cover = quantise(shape(w, h, cross(14.5, 14.5, 5, 1.8)), 12)
        area = shape(w, h, cross(14.5, 14.5, 6.5, 4.5))
        if disc:
            d = quantise(shape(w, h, ellipse(14.5, 14.5, 12, 12)), 12)
            paint(img, disc, d)
            area = ImageChops.lighter(area, shape(w, h, ellipse(14.5, 14.5, 13.5, 13.5)))
        paint(img, ink, cover)
        img.putalpha(area.point(lambda v: 255 if v else 0))
        frames.append(img)
    return strip(frames)


# --------------------------------------------------------------- encoders


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def write_palette_png(img, path, bits):
    """Palette PNG of `bits` bits per pixel with a tRNS chunk, written by
    hand so that the bit depth and the chunks are exactly as the program's
    decoder expects. The palette is the image's own colours, transparent
    first, then in sorted order."""
    # Every fully transparent pixel is one entry, whatever its colour bytes.
    px = [p if p[3] else (0, 0, 0, 0) for p in img.getdata()]
    colours = sorted(set(px), key=lambda c: (c[3] != 0, c[3], c[:3]))
    if len(colours) > (1 << bits):
        raise ValueError("%s: %d colours do not fit %d bits" % (path, len(colours), bits))
    index = {c: i for i, c in enumerate(colours)}
    w, h = img.size
    raw = bytearray()
    for y in range(h):
        row = [index[p] for p in px[y * w:(y + 1) * w]]
        raw.append(0)
        if bits == 8:
            raw.extend(row)
        else:
            per = 8 // bits
            row += [0] * (-len(row) % per)
            for i in range(0, len(row), per):
                b = 0
                for v in row[i:i + per]:
                    b = (b << bits) | v
                raw.append(b)
    data = b"\x89PNG\r\n\x1a\n"
    data += png_chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, bits, 3, 0, 0, 0))
    data += png_chunk(b"PLTE", b"".join(bytes(c[:3]) for c in colours))
    data += png_chunk(b"tRNS", bytes(c[3] for c in colours))
    data += png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    data += png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def save(img, path, encoding):
    if encoding == "png-rgba":
        assert img.mode == "RGBA"
        img.save(path, "PNG", compress_level=9)
    elif encoding == "png-rgb":
        img.convert("RGB").save(path, "PNG", compress_level=9)
    elif encoding == "png-palette-4":
        write_palette_png(img.convert("RGBA"), path, 4)
    elif encoding == "png-palette-8":
        write_palette_png(img.convert("RGBA"), path, 8)
    elif encoding == "jpeg-baseline":
        # 4:4:4 and high quality: the flat screen colour must come back
        # within a step or two of DARK, which the check box paints beside it.
        img.convert("RGB").save(path, "JPEG", quality=95, subsampling=0, progressive=False,
                                optimize=False)
    elif encoding == "bmp-24":
        img.convert("RGB").save(path, "BMP")
    else:
        raise ValueError(encoding)


# ---------------------------------------------------------------- catalogue

# id, name, width, height, frames, encoding, drawing
IMAGES = [
    (201, "page_background", 550, 400, 1, "png-rgb", draw_201),
    (202, "logo", 220, 35, 1, "png-rgba", draw_202),
    (205, "close", 60, 20, 2, "png-rgba", draw_205),
    (206, "quick_install", 408, 66, 2, "png-rgba", draw_206),
    (207, "minimise", 60, 20, 2, "png-rgba", draw_207),
    (208, "check_box", 26, 13, 2, "png-rgb", draw_208),
    (209, "change_path_link", 146, 24, 2, "png-rgba", draw_209),
    (210, "path_field", 311, 32, 1, "png-rgba", draw_210),
    (211, "change_path", 152, 32, 2, "png-rgba", draw_211),
    (212, "next", 288, 48, 2, "png-rgba", draw_212),
    (213, "progress_track", 500, 15, 1, "png-rgba", draw_213),
    (214, "back", 100, 25, 2, "png-rgba", draw_214),
    (215, "dialog_panel", 300, 150, 1, "png-rgba", draw_215),
    (216, "quit_install", 144, 26, 2, "png-rgba", lambda: two_state(72, 26, "取消安装", 12, "grey")),
    (217, "continue_install", 144, 26, 2, "png-rgba", lambda: two_state(72, 26, "继续安装", 12, "green")),
    (218, "progress_left", 5, 13, 1, "png-rgb", draw_218),
    (219, "progress_fill", 1, 13, 1, "png-rgb", draw_219),
    (220, "progress_right", 5, 13, 1, "png-rgb", draw_220),
    (221, "progress_head_0", 20, 13, 1, "png-rgb", lambda: draw_head(0)),
    (222, "progress_head_1", 20, 13, 1, "png-rgb", lambda: draw_head(1)),
    (223, "progress_head_2", 20, 13, 1, "png-rgb", lambda: draw_head(2)),
    (225, "finish_notice", 306, 93, 1, "png-rgba", draw_225),
    (226, "mascot", 470, 170, 1, "png-rgba", draw_226),
    (227, "welcome_slogan", 240, 73, 1, "png-palette-4", draw_227),
    (228, "yes", 144, 26, 2, "png-rgba", lambda: two_state(72, 26, "是", 13, "green")),
    (229, "no", 144, 26, 2, "png-rgba", lambda: two_state(72, 26, "否", 13, "grey")),
    (230, "ok", 144, 26, 2, "png-rgba", lambda: two_state(72, 26, "确定", 13, "green")),
    (233, "success_screen", 400, 300, 1, "jpeg-baseline", draw_233),
    (234, "start_button", 292, 46, 2, "bmp-24", draw_234),
    (235, "setup_close", 116, 29, 4, "png-palette-8", draw_235),
]

EXTENSIONS = {"jpeg-baseline": "jpg", "bmp-24": "bmp"}


def file_name(image_id, name, encoding):
    return "%d_%s.%s" % (image_id, name, EXTENSIONS.get(encoding, "png"))


def write_catalogue(path, images_dir):
    rel = os.path.relpath(images_dir, os.path.dirname(os.path.abspath(path)))
    lines = [
        "# Skin images of the wizard, written by draw_skin.py (do not edit by hand).",
        "# Each file becomes a resource of type \"PNG\" with the id given here,",
        "# whatever its encoding; frames lie side by side, frame 0 leftmost.",
        "",
    ]
    for image_id, name, w, h, frames, encoding, _ in IMAGES:
        lines += [
            "[[image]]",
            "id = %d" % image_id,
            "file = \"%s\"" % os.path.join(rel, file_name(image_id, name, encoding)).replace(os.sep, "/"),
            "width = %d" % w,
            "height = %d" % h,
            "frames = %d" % frames,
            "frame_width = %d" % (w // frames),
            "encoding = \"%s\"" % encoding,
            "",
        ]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


def contact_sheet(images_dir, path):
    """All images on a checkerboard with their ids; small ones also
    enlarged, with ticks over the frame boundaries of strips."""
    label_font = font(13)
    tiles = []
    for image_id, name, w, h, frames, encoding, _ in IMAGES:
        img = Image.open(os.path.join(images_dir, file_name(image_id, name, encoding))).convert("RGBA")
        views = [(img, 1)]
        zoom = 4 if max(img.size) <= 70 else 2 if img.height <= 35 and img.width <= 420 else 1
        if zoom > 1:
            views.append((img.resize((img.width * zoom, img.height * zoom), Image.Resampling.NEAREST), zoom))
        label = "%d %s  %d×%d  %s%s" % (image_id, name, w, h, encoding,
                                        "  %d frames" % frames if frames > 1 else "")
        tw = max(sum(v.width for v, _ in views) + 10 * (len(views) - 1), round(label_font.getlength(label)))
        th = max(v.height for v, _ in views) + 26
        tiles.append((label, views, frames, tw, th))
    width, margin = 1240, 12
    rows, row, x = [], [], margin
    for t in tiles:
        if row and x + t[3] > width - margin:
            rows.append(row)
            row, x = [], margin
        row.append(t)
        x += t[3] + 2 * margin
    rows.append(row)
    height = margin + sum(max(t[4] for t in r) + margin for r in rows)
    sheet = Image.new("RGBA", (width, height), (150, 150, 150, 255))
    cell = 8
    board = Image.new("RGBA", (width, height))
    bp = board.load()
    for y in range(height):
        for x in range(width):
            bp[x, y] = (204, 204, 204, 255) if (x // cell + y // cell) % 2 else (170, 170, 170, 255)
    y = margin
    for r in rows:
        x = margin
        for label, views, frames, tw, th in r:
            draw = ImageDraw.Draw(sheet)
            draw.text((x, y), label, font=label_font, fill=(20, 20, 20))
            vx = x
            for v, _zoom in views:
                top = y + 24
                box = (vx, top, vx + v.width, top + v.height)
                sheet.paste(board.crop(box), box[:2])
                sheet.alpha_composite(v, box[:2])
                for k in range(1, frames):
                    fx = vx + v.width * k // frames
                    draw.line([(fx, top - 5), (fx, top - 1)], fill=(200, 30, 30), width=1)
                vx += v.width + 10
            x += tw + 2 * margin
        y += max(t[4] for t in r) + margin
    sheet.convert("RGB").save(path, "PNG", compress_level=9)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(HERE, "images"))
    ap.add_argument("--catalogue", default=os.path.join(HERE, "catalogue.toml"))
    ap.add_argument("--sheet", default=os.path.join(HERE, "contact_sheet.png"))
    ap.add_argument("--no-sheet", action="store_true")
    args = ap.parse_args(argv)
    if not os.path.exists(FONT_FILE):
        sys.exit("missing %s (apt-get install fonts-wqy-microhei)" % FONT_FILE)
    os.makedirs(args.out, exist_ok=True)
    for image_id, name, w, h, frames, encoding, draw in IMAGES:
        img = draw()
        if img.size != (w, h):
            raise SystemExit("%d: drew %s, listed as %d×%d" % (image_id, img.size, w, h))
        save(img, os.path.join(args.out, file_name(image_id, name, encoding)), encoding)
    write_catalogue(args.catalogue, args.out)
    if not args.no_sheet:
        contact_sheet(args.out, args.sheet)


if __name__ == "__main__":
    main()
