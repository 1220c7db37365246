"""Checks the screenshot decoder and the colour judge of browser.py on hand-made pictures, so a
fault in them cannot pass a blank or wrong screenshot as a flight scene."""

import os
import struct
import sys
import unittest
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402


def encode_png(rows, alpha, filters):
    """A PNG of the rows, each row filtered with the filter of its index in filters (cycled)."""
    bpp = 4 if alpha else 3
    height, width = len(rows), len(rows[0])
    previous = bytearray(width * bpp)
    raw = bytearray()
    for y, row in enumerate(rows):
        line = bytearray()
        for rgb in row:
            line += bytes(rgb) + (b"\xff" if alpha else b"")
        kind = filters[y % len(filters)]
        out = bytearray(len(line))
        for i, value in enumerate(line):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            upleft = previous[i - bpp] if i >= bpp else 0
            predictor = [0, left, up, (left + up) >> 1, browser._paeth(left, up, upleft)][kind]
            out[i] = (value - predictor) & 0xFF
        raw += bytes([kind]) + out
        previous = line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw)))
            + chunk(b"IEND", b""))


def gradient(width, height):
    return [[((x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x * y * 13 + 7) % 256)
             for x in range(width)] for y in range(height)]


SKY, GRASS, EARTH, TEXT, BLACK = (110, 160, 225), (70, 130, 60), (150, 120, 80), (240, 240, 235), (0, 0, 0)


class DecodeTest(unittest.TestCase):
    def test_every_filter_and_colour_type_round_trips(self):
        picture = gradient(9, 7)
        for alpha in (False, True):
            for filters in ([0], [1], [2], [3], [4], [4, 3, 2, 1, 0]):
                with self.subTest(alpha=alpha, filters=filters):
                    width, height, rows = browser.decode_png(encode_png(picture, alpha, filters))
                    self.assertEqual((width, height), (9, 7))
                    self.assertEqual(rows, picture)

    def test_files_it_cannot_read_are_named_as_such(self):
        good = encode_png(gradient(4, 4), False, [0])
        cases = [
            (b"GIF89a" + good[6:], "not a PNG"),
            (good[:40], "cut short"),
            (good.replace(struct.pack(">BB", 8, 2), struct.pack(">BB", 16, 2), 1), "depth 16"),
        ]
        for data, message in cases:
            with self.subTest(message=message):
                with self.assertRaisesRegex(ValueError, message):
                    browser.decode_png(data)


class CensusTest(unittest.TestCase):
    def test_pixels_are_told_apart(self):
        for rgb, kind in [(SKY, "sky"), ((60, 90, 200), "sky"), (GRASS, "ground"),
                          (EARTH, "ground"), (TEXT, "hud"), (BLACK, None), ((128, 128, 128), None)]:
            with self.subTest(rgb=rgb):
                self.assertEqual(browser.colour_kind(rgb), kind)

    def test_a_flight_picture_has_all_three_and_a_blank_one_none(self):
        flight = [[SKY] * 20] * 8 + [[TEXT] * 3 + [SKY] * 17] + [[GRASS] * 10 + [EARTH] * 10] * 8
        shares, _ = browser.colour_census(flight)
        self.assertGreater(shares["sky"], 0.4)
        self.assertGreater(shares["ground"], 0.4)
        self.assertGreater(shares["hud"], 0.0)
        blank, distinct = browser.colour_census([[BLACK] * 20] * 10)
        self.assertEqual(blank, {"sky": 0.0, "ground": 0.0, "hud": 0.0})
        self.assertEqual(distinct, 1)


if __name__ == "__main__":
    unittest.main()
