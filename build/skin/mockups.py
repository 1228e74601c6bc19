#!/usr/bin/python3
"""Composes the wizard's windows from the skin images the way the program
does (premultiplying, white protection, keying on white, straight blends onto
black), so that a skin can be judged in place before it is built in.

    build/skin/mockups.py OUT_DIR [--images DIR]

Writes welcome.png, custom.png, progress.png, quit.png, message.png,
finish.png, setup.png and all.png (everything on one sheet) into OUT_DIR.
Texts the program draws itself are set in the skin's font as a stand-in for
the system's text output.
"""
import argparse
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_skin  # noqa: E402

WHITE = (255, 255, 255)
DESKTOP = (58, 96, 140)


class Skin:
    def __init__(self, images_dir):
        self.files = {}
        for image_id, name, _w, _h, _f, encoding, _ in draw_skin.IMAGES:
            self.files[image_id] = os.path.join(images_dir, draw_skin.file_name(image_id, name, encoding))

    def load(self, image_id):
        """(RGBA image, has alpha) as the program's decoder gives them."""
        img = Image.open(self.files[image_id])
        has_alpha = img.mode in ("RGBA", "LA") or (img.mode == "P" and "transparency" in img.info)
        return img.convert("RGBA"), has_alpha


def premultiply(img):
    out = img.copy()
    px = out.load()
    for y in range(out.height):
        for x in range(out.width):
            r, g, b, a = px[x, y]
            px[x, y] = (r * a // 255, g * a // 255, b * a // 255, a)
    return out


def blend(dst, src, at, premultiplied, has_alpha):
    """AlphaBlend with constant alpha 255: dst = src + dst × (255 − a) / 255
    with per-pixel alpha, a copy without it."""
    dp = dst.load()
    sp = src.load()
    ox, oy = at
    for y in range(src.height):
        for x in range(src.width):
            tx, ty = ox + x, oy + y
            if not (0 <= tx < dst.width and 0 <= ty < dst.height):
                continue
            r, g, b, a = sp[x, y]
            if not has_alpha:
                dp[tx, ty] = (r, g, b)
                continue
            if not premultiplied:
                r, g, b = r * a // 255, g * a // 255, b * a // 255
            d = dp[tx, ty]
            k = 255 - a
            dp[tx, ty] = (min(255, r + d[0] * k // 255), min(255, g + d[1] * k // 255),
                          min(255, b + d[2] * k // 255))


def blend_straight_onto_black(dst, src, at):
    """The straight blend of a panel onto a fresh (black) surface: the result
    is the panel's colour bytes whatever their alpha."""
    dst.paste(src.convert("RGB"), at)


def key_onto(dst, surface, at, key=WHITE):
    dp = dst.load()
    sp = surface.load()
    for y in range(surface.height):
        for x in range(surface.width):
            p = sp[x, y]
            if p != key:
                tx, ty = at[0] + x, at[1] + y
                if 0 <= tx < dst.width and 0 <= ty < dst.height:
                    dp[tx, ty] = p


def png_button(skin, page, image_id, rect, state=0):
    x0, y0, x1, y1 = rect
    w, h = x1 - x0, y1 - y0
    img, has_alpha = skin.load(image_id)
    if has_alpha:
        img = premultiply(img)
    px = img.load()
    for y in range(img.height):
        for x in range(img.width):
            if px[x, y][:3] == (255, 255, 255):
                px[x, y] = (255, 255, 254, px[x, y][3])
    surface = Image.new("RGB", (w, h), WHITE)
    blend(surface, img.crop((state * w, 0, state * w + w, h)), (0, 0), True, has_alpha)
    key_onto(page, surface, (x0, y0))


def alpha_image(skin, page, image_id, rect, background):
    x0, y0, x1, y1 = rect
    surface = background.crop(rect).convert("RGB")
    img, has_alpha = skin.load(image_id)
    blend(surface, premultiply(img).crop((0, 0, x1 - x0, y1 - y0)), (0, 0), True, has_alpha)
    page.paste(surface, (x0, y0))


def font(size):
    return ImageFont.truetype(draw_skin.FONT_FILE, size)


def text(page, at, s, size, colour, bold=False):
    d = ImageDraw.Draw(page)
    d.text(at, s, font=font(size), fill=colour)
    if bold:
        d.text((at[0] + 1, at[1]), s, font=font(size), fill=colour)


def check_box(skin, page, rect, label, checked=True, dark=False):
    x0, y0, x1, y1 = rect
    w, h = x1 - x0, y1 - y0
    box, _ = skin.load(208)
    frame = box.crop((13 * checked, 0, 13 * checked + 13, 13))
    if dark:
        surface = Image.new("RGB", (w, h), (17, 30, 38))
        surface.paste(frame.convert("RGB"), (0, 3))
        text(surface, (17, 0), label, 12, (240, 240, 240))
        page.paste(surface, (x0, y0))
    else:
        surface = Image.new("RGB", (w, h), WHITE)
        surface.paste(frame.convert("RGB"), (0, 1))
        text(surface, (17, 0), label, 12, (0, 0, 0))
        key_onto(page, surface, (x0, y0))


def page_background(skin):
    bg, _ = skin.load(201)
    return bg.convert("RGB")


def welcome(skin, hover=()):
    bg = page_background(skin)
    page = bg.copy()
    path = "C:\\Program Files (x86)\\morvel_yljy"
    f = font(12)
    pw = round(f.getlength(path))
    d = ImageDraw.Draw(page)
    d.text((234 - pw // 2, 284), path, font=f, fill=(122, 122, 122))
    d.text((415, 370), "(股票代码：390512)", font=f, fill=(122, 122, 122))
    text(page, (310, 370), "星帆科技荣誉出品", 12, (150, 150, 150), bold=True)
    alpha_image(skin, page, 202, (13, 13, 233, 48), bg)
    alpha_image(skin, page, 227, (155, 97, 395, 170), bg)
    png_button(skin, page, 206, (174, 193, 378, 259), 2000 in hover)
    png_button(skin, page, 207, (480, 13, 510, 33), 2001 in hover)
    png_button(skin, page, 205, (510, 13, 540, 33), 2002 in hover)
    check_box(skin, page, (16, 368, 106, 385), "已阅读并同意")
    text(page, (111, 368), "许可协议", 12, (90, 160, 90))
    left = pw // 2 + 244
    png_button(skin, page, 209, (left, 280, left + 73, 304), 2003 in hover)
    return page


def custom(skin, hover=()):
    bg = page_background(skin)
    field, _ = skin.load(210)
    blend(bg, premultiply(field), (110, 145), True, True)
    text(bg, (50, 150), "安装到:", 16, (41, 57, 85))
    page = bg.copy()
    alpha_image(skin, page, 202, (13, 13, 233, 48), bg)
    png_button(skin, page, 207, (480, 13, 510, 33), 2001 in hover)
    png_button(skin, page, 205, (510, 13, 540, 33), 2002 in hover)
    png_button(skin, page, 212, (350, 230, 494, 278), 2008 in hover)
    png_button(skin, page, 211, (421, 145, 497, 177), 2007 in hover)
    check_box(skin, page, (105, 215, 240, 230), "自动创建快捷方式")
    check_box(skin, page, (105, 240, 240, 255), "开机自动运行", checked=False)
    text(page, (118, 152), "C:\\Program Files (x86)\\morvel_yljy", 16, (41, 57, 85))
    png_button(skin, page, 214, (20, 360, 70, 384), 2011 in hover)
    return page


def progress(skin, head=330, frame=0, percent=63):
    bg = page_background(skin)
    track, _ = skin.load(213)
    blend(bg, premultiply(track), (25, 340), True, True)
    left, _ = skin.load(218)
    blend(bg, left, (26, 341), True, False)
    text(bg, (85, 275), "%", 22, (200, 225, 200))
    text(bg, (25, 310), "正在为您安装星帆", 13, (200, 225, 200))
    page = bg.copy()
    alpha_image(skin, page, 202, (13, 13, 233, 48), bg)
    alpha_image(skin, page, 226, (30, 100, 500, 270), bg)
    digits = str(percent)
    x = 40 if len(digits) == 1 else 20 if len(digits) == 2 else 0
    text(page, (25 + x, 270), digits, 30, (200, 225, 200))
    fill, _ = skin.load(219)
    width = head - 31 if head <= 500 else 490
    if width > 0:
        page.paste(fill.convert("RGB").resize((width, 13)), (31, 341))
    if head <= 500:
        piece, _ = skin.load(221 + frame)
        page.paste(piece.convert("RGB"), (head, 341))
    else:
        right, _ = skin.load(220)
        key_onto(page, right.convert("RGB"), (519, 341))
    return page


def region(img, points):
    """The window region: pixels outside the polygon show the desktop."""
    m = Image.new("L", img.size, 0)
    ImageDraw.Draw(m).polygon(points, fill=255)
    out = Image.new("RGB", img.size, DESKTOP)
    out.paste(img, (0, 0), m)
    return out


DIALOG_POLYGON = [(0, 2), (2, 0), (298, 0), (300, 2), (300, 147), (297, 150), (3, 150), (0, 147)]


def quit_dialog(skin, hover=()):
    page = Image.new("RGB", (300, 150), (0, 0, 0))
    panel, _ = skin.load(215)
    blend_straight_onto_black(page, panel, (0, 0))
    text(page, (70, 40), "您确定取消安装星帆吗？", 14, (13, 150, 13))
    png_button(skin, page, 217, (70, 80, 142, 106), 1 in hover)
    png_button(skin, page, 216, (160, 80, 232, 106), 2 in hover)
    return region(page, DIALOG_POLYGON)


def message_dialog(skin, hover=()):
    page = Image.new("RGB", (300, 150), (0, 0, 0))
    panel, _ = skin.load(215)
    blend_straight_onto_black(page, panel, (0, 0))
    f = font(14)
    d = ImageDraw.Draw(page)
    for i, line in enumerate(["磁盘空间不够", "请选择其它安装路径", "确保磁盘有20M的空间"]):
        d.text((150 - round(f.getlength(line)) // 2, 25 + 20 * i), line, font=f, fill=(13, 150, 13))
    png_button(skin, page, 228, (70, 100, 142, 126), 1 in hover)
    png_button(skin, page, 229, (160, 100, 232, 126), 2 in hover)
    return region(page, DIALOG_POLYGON)


def finish(skin, opacity=153):
    page = Image.new("RGB", (306, 93), (0, 0, 0))
    panel, _ = skin.load(225)
    blend_straight_onto_black(page, panel, (0, 0))
    shaped = region(page, [(0, 2), (2, 0), (304, 0), (306, 2), (306, 91), (304, 93), (2, 93), (0, 91)])
    return Image.blend(Image.new("RGB", shaped.size, DESKTOP), shaped, opacity / 255)


def setup(skin, hover=()):
    screen, _ = skin.load(233)
    page = screen.convert("RGB")
    png_button(skin, page, 235, (370, 1, 399, 30), 7 in hover)
    png_button(skin, page, 234, (127, 200, 273, 246), 6 in hover)
    check_box(skin, page, (116, 260, 289, 276), "生成桌面图标和任务栏图标", dark=True)
    return page


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("out")
    ap.add_argument("--images", default=os.path.join(HERE, "images"))
    args = ap.parse_args(argv)
    skin = Skin(args.images)
    os.makedirs(args.out, exist_ok=True)
    shots = [
        ("welcome", welcome(skin)), ("welcome_hover", welcome(skin, hover=(2000, 2002, 2003))),
        ("custom", custom(skin)), ("custom_hover", custom(skin, hover=(2007, 2008, 2011))),
        ("progress", progress(skin)), ("progress_end", progress(skin, head=511, percent=100)),
        ("quit", quit_dialog(skin)), ("quit_hover", quit_dialog(skin, hover=(1, 2))),
        ("message", message_dialog(skin)), ("finish", finish(skin)), ("finish_full", finish(skin, 255)),
        ("setup", setup(skin)), ("setup_hover", setup(skin, hover=(6, 7))),
    ]
    for name, img in shots:
        img.save(os.path.join(args.out, name + ".png"))
    cols, pad = 2, 10
    cw = max(i.width for _, i in shots) + pad
    rows = (len(shots) + cols - 1) // cols
    rh = [max(i.height for _, i in shots[r * cols:(r + 1) * cols]) + pad for r in range(rows)]
    sheet = Image.new("RGB", (cols * cw + pad, sum(rh) + pad), (90, 90, 90))
    y = pad
    for r in range(rows):
        for c, (_, img) in enumerate(shots[r * cols:(r + 1) * cols]):
            sheet.paste(img, (pad + c * cw, y))
        y += rh[r]
    sheet.save(os.path.join(args.out, "all.png"))


if __name__ == "__main__":
    main()
