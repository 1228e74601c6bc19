#!/usr/bin/python3
"""Checks the committed skin images (build/skin/images) against what the
program expects of each resource id: size, frame strip, encoding as the
decoder will see it, and the few pixels the controls depend on.

    /usr/bin/python3 tests/skin/check_skin_images.py

Needs Debian's python3-pil; the check that the committed files are what
build/skin/draw_skin.py draws also needs fonts-wqy-microhei.
"""
import os
import struct
import subprocess
import sys
import tempfile
import tomllib
import unittest
import zlib

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SKIN = os.path.join(ROOT, "build", "skin")
CATALOGUE = os.path.join(SKIN, "catalogue.toml")
FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"

# What the program is built against: id, width, height, frames, encoding.
# Kept here, not read from the drawing script, so that a slip in the script
# shows up as a difference.
EXPECTED = [
    (201, 550, 400, 1, "png-rgb"),
    (202, 220, 35, 1, "png-rgba"),
    (205, 60, 20, 2, "png-rgba"),
    (206, 408, 66, 2, "png-rgba"),
    (207, 60, 20, 2, "png-rgba"),
    (208, 26, 13, 2, "png-rgb"),
    (209, 146, 24, 2, "png-rgba"),
    (210, 311, 32, 1, "png-rgba"),
    (211, 152, 32, 2, "png-rgba"),
    (212, 288, 48, 2, "png-rgba"),
    (213, 500, 15, 1, "png-rgba"),
    (214, 100, 25, 2, "png-rgba"),
    (215, 300, 150, 1, "png-rgba"),
    (216, 144, 26, 2, "png-rgba"),
    (217, 144, 26, 2, "png-rgba"),
    (218, 5, 13, 1, "png-rgb"),
    (219, 1, 13, 1, "png-rgb"),
    (220, 5, 13, 1, "png-rgb"),
    (221, 20, 13, 1, "png-rgb"),
    (222, 20, 13, 1, "png-rgb"),
    (223, 20, 13, 1, "png-rgb"),
    (225, 306, 93, 1, "png-rgba"),
    (226, 470, 170, 1, "png-rgba"),
    (227, 240, 73, 1, "png-palette-4"),
    (228, 144, 26, 2, "png-rgba"),
    (229, 144, 26, 2, "png-rgba"),
    (230, 144, 26, 2, "png-rgba"),
    (233, 400, 300, 1, "jpeg-baseline"),
    (234, 292, 46, 2, "bmp-24"),
    (235, 116, 29, 4, "png-palette-8"),
]

# PNG colour type and bit depth per encoding.
PNG_FORMS = {"png-rgba": (6, 8), "png-rgb": (2, 8), "png-palette-4": (3, 4), "png-palette-8": (3, 8)}
# What the program's decoding rule turns each encoding into.
DECODED_MODES = {"png-rgba": "RGBA", "png-rgb": "RGB", "png-palette-4": "P", "png-palette-8": "P",
                 "jpeg-baseline": "RGB", "bmp-24": "RGB"}

SCREEN = (17, 30, 38)  # the success screen where its check box paints the same colour


def load_catalogue():
    with open(CATALOGUE, "rb") as f:
        return {e["id"]: e for e in tomllib.load(f)["image"]}


def path_of(entry):
    return os.path.join(SKIN, entry["file"])


def png_chunks(data):
    """(type, payload) of every chunk, checking each CRC on the way."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    pos, chunks = 8, []
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        assert crc == zlib.crc32(kind + body), "bad CRC in %r" % kind
        chunks.append((kind, body))
        pos += 12 + length
    return chunks


def jpeg_frame_markers(data):
    """The start-of-frame markers (0xC0..0xCF except DHT, JPG, DAC) and the
    size each gives, walking the segments up to the scan."""
    assert data[:2] == b"\xff\xd8", "no JPEG start of image"
    pos, frames = 2, []
    while pos < len(data):
        assert data[pos] == 0xFF, "lost segment sync at %d" % pos
        marker = data[pos + 1]
        if marker == 0xDA:
            break
        (length,) = struct.unpack(">H", data[pos + 2:pos + 4])
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            h, w = struct.unpack(">HH", data[pos + 5:pos + 9])
            frames.append((marker, w, h))
        pos += 2 + length
    return frames


def rgba(entry):
    with Image.open(path_of(entry)) as img:
        return img.convert("RGBA")


def frames_of(img, count):
    fw = img.width // count
    return [img.crop((i * fw, 0, (i + 1) * fw, img.height)) for i in range(count)]


class CatalogueFile(unittest.TestCase):
    def test_lists_exactly_the_expected_images(self):
        catalogue = load_catalogue()
        self.assertEqual(sorted(catalogue), [e[0] for e in EXPECTED])
        for image_id, w, h, frames, encoding in EXPECTED:
            with self.subTest(id=image_id):
                e = catalogue[image_id]
                self.assertEqual((e["width"], e["height"], e["frames"], e["encoding"]),
                                 (w, h, frames, encoding))
                self.assertEqual(e["frame_width"] * frames, w)
                self.assertTrue(os.path.isfile(path_of(e)), e["file"])


class EncodedForm(unittest.TestCase):
    """Each file as the program's decoder will meet it."""

    def test_size_mode_and_container(self):
        catalogue = load_catalogue()
        for image_id, w, h, frames, encoding in EXPECTED:
            with self.subTest(id=image_id, encoding=encoding):
                e = catalogue[image_id]
                with open(path_of(e), "rb") as f:
                    data = f.read()
                with Image.open(path_of(e)) as img:
                    self.assertEqual(img.size, (w, h))
                    self.assertEqual(img.mode, DECODED_MODES[encoding])
                if encoding in PNG_FORMS:
                    self.check_png(data, w, h, encoding)
                elif encoding == "jpeg-baseline":
                    self.assertEqual(jpeg_frame_markers(data), [(0xC0, w, h)],
                                     "one baseline (SOF0) frame and nothing progressive")
                elif encoding == "bmp-24":
                    self.check_bmp(data, w, h)

    def check_png(self, data, w, h, encoding):
        chunks = png_chunks(data)
        kinds = [k for k, _ in chunks]
        self.assertEqual(kinds[0], b"IHDR")
        self.assertEqual(kinds[-1], b"IEND")
        width, height, depth, colour, _c, _f, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
        self.assertEqual((width, height), (w, h))
        self.assertEqual((colour, depth), PNG_FORMS[encoding])
        self.assertEqual(interlace, 0)
        if colour == 3:
            palette = dict(chunks)[b"PLTE"]
            entries = len(palette) // 3
            self.assertLessEqual(entries, 1 << depth)
            self.assertIn(b"tRNS", kinds, "palette image without a transparency chunk")
            self.assertLess(kinds.index(b"PLTE"), kinds.index(b"tRNS"))
            self.assertLess(kinds.index(b"tRNS"), kinds.index(b"IDAT"))
            self.assertLessEqual(len(dict(chunks)[b"tRNS"]), entries)
        else:
            self.assertNotIn(b"tRNS", kinds, "a colour-key chunk would change what the decoder makes of it")

    def check_bmp(self, data, w, h):
        self.assertEqual(data[:2], b"BM")
        size, _r, offset, header = struct.unpack("<IIII", data[2:18])
        bw, bh, planes, bits, compression = struct.unpack("<iiHHI", data[18:34])
        self.assertEqual(header, 40, "BITMAPINFOHEADER")
        self.assertEqual((bw, abs(bh), planes, bits, compression), (w, h, 1, 24, 0))
        stride = (w * 3 + 3) // 4 * 4
        self.assertEqual(size, len(data))
        self.assertEqual(len(data) - offset, stride * h)


class Pictures(unittest.TestCase):
    """The pixels the controls and pages rely on."""

    @classmethod
    def setUpClass(cls):
        cls.catalogue = load_catalogue()

    def img(self, image_id):
        return rgba(self.catalogue[image_id])

    def test_state_frames_are_distinct_and_not_empty(self):
        for image_id, _w, _h, frames, _enc in EXPECTED:
            with self.subTest(id=image_id):
                parts = frames_of(self.img(image_id), frames)
                for i, part in enumerate(parts):
                    self.assertIsNotNone(part.getchannel("A").getbbox(), "frame %d is invisible" % i)
                    if i:
                        self.assertNotEqual(part.tobytes(), parts[0].tobytes(),
                                            "frame %d looks like frame 0" % i)

    def test_palette_images_keep_transparent_and_opaque_pixels(self):
        for image_id in (227, 235):
            with self.subTest(id=image_id):
                alpha = self.img(image_id).getchannel("A")
                lo, hi = alpha.getextrema()
                self.assertEqual((lo, hi), (0, 255))

    def test_no_pure_white_where_the_program_keys_white_unprotected(self):
        # 208 in the light check box and 220 in its picture control are
        # keyed on white without the buttons' white protection.
        for image_id in (208, 220):
            with self.subTest(id=image_id):
                pixels = self.img(image_id).convert("RGB").getdata()
                self.assertNotIn((255, 255, 255), list(pixels))

    def test_path_field_is_opaque_white_under_the_edit_box(self):
        # The edit control at (118,152) 294×23 paints white over the frame at (110,145).
        inside = self.img(210).crop((8, 7, 8 + 294, 7 + 23))
        self.assertEqual(inside.getcolors(), [(294 * 23, (255, 255, 255, 255))])

    def test_back_button_leaves_the_row_below_its_window_empty(self):
        # The back button's window is 24 pixels high over 25-pixel frames.
        row = self.img(214).crop((0, 24, 100, 25)).getchannel("A")
        self.assertEqual(row.getextrema(), (0, 0))

    def test_buttons_on_the_success_screen_have_no_soft_edges(self):
        alpha = self.img(235).getchannel("A")
        self.assertTrue(set(alpha.getdata()) <= {0, 255})

    def test_success_screen_pieces_match_the_screen_beneath(self):
        # Both buttons are opaque where they are drawn (the BMP everywhere),
        # so the pixels where they meet the screen must be the screen's own.
        screen = self.img(233).convert("RGB")
        cases = [
            # what, piece id, frame count, position on the screen
            ("start button", 234, 2, (127, 200)),
            ("close button", 235, 4, (370, 1)),
        ]
        for what, image_id, count, (sx, sy) in cases:
            for i, frame in enumerate(frames_of(self.img(image_id), count)):
                with self.subTest(what=what, frame=i):
                    outline = self.outline(frame)
                    self.assertTrue(outline)
                    for x, y in outline:
                        self.assertColourNear(frame.getpixel((x, y))[:3],
                                              screen.getpixel((sx + x, sy + y)), 3)

    @staticmethod
    def outline(frame):
        """Opaque pixels next to a transparent one or to the frame's corner."""
        w, h = frame.size
        px = frame.load()
        if frame.getchannel("A").getextrema() == (255, 255):
            return [(0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)]
        found = []
        for y in range(h):
            for x in range(w):
                if px[x, y][3] != 255:
                    continue
                near = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
                if any(0 <= nx < w and 0 <= ny < h and px[nx, ny][3] == 0 for nx, ny in near):
                    found.append((x, y))
        return found

    def test_check_box_fill_matches_the_success_screen(self):
        screen = self.img(233).convert("RGB").crop((116, 260, 289, 276))
        for colour in set(screen.getdata()):
            self.assertColourNear(colour, SCREEN, 2)

    def test_panels_shown_by_colour_bytes_have_no_dark_corners(self):
        # Blended straight onto black, a panel shows its colour bytes even
        # where it is transparent; the window region's cut corners do not hide
        # a pixel at (1, 1).
        for image_id in (215, 225):
            with self.subTest(id=image_id):
                img = self.img(image_id)
                edge = img.getpixel((img.width // 2, 0))[:3]
                for corner in ((0, 0), (1, 1), (img.width - 2, img.height - 2)):
                    self.assertColourNear(img.getpixel(corner)[:3], edge, 24)

    def test_progress_pieces_continue_the_fill(self):
        fill = [self.img(219).getpixel((0, y)) for y in range(13)]
        cases = [(218, "right"), (220, "left"), (221, "left"), (222, "left"), (223, "left")]
        for image_id, side in cases:
            with self.subTest(id=image_id):
                img = self.img(image_id)
                x = img.width - 1 if side == "right" else 0
                # Rows 2..10: the ends' rounded corners differ in the outer rows.
                self.assertEqual([img.getpixel((x, y)) for y in range(2, 11)], fill[2:11])

    def test_head_frames_step_the_chevrons(self):
        heads = [self.img(i).tobytes() for i in (221, 222, 223)]
        self.assertEqual(len(set(heads)), 3)

    def assertColourNear(self, got, want, tolerance):
        self.assertTrue(all(abs(a - b) <= tolerance for a, b in zip(got, want)),
                        "%s is not within %d of %s" % (got, tolerance, want))


@unittest.skipUnless(os.path.exists(FONT_FILE), "needs fonts-wqy-microhei to redraw the images")
class CommittedFilesAreCurrent(unittest.TestCase):
    def test_drawing_script_reproduces_the_committed_files(self):
        catalogue = load_catalogue()
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "images")
            cat = os.path.join(tmp, "catalogue.toml")
            subprocess.run([sys.executable, os.path.join(SKIN, "draw_skin.py"), "--out", out,
                            "--catalogue", cat, "--no-sheet"], check=True)
            with open(cat, "rb") as f, open(CATALOGUE, "rb") as g:
                self.assertEqual(f.read(), g.read(), "catalogue.toml is stale")
            for image_id, e in sorted(catalogue.items()):
                with self.subTest(id=image_id):
                    with open(path_of(e), "rb") as f, open(os.path.join(out, os.path.basename(e["file"])), "rb") as g:
                        self.assertEqual(f.read(), g.read(), "%s differs from what the script draws" % e["file"])


if __name__ == "__main__":
    unittest.main()
