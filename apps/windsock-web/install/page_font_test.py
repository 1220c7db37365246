"""The font step's reading of C++ sources: which texts it finds, and that the characters it
keeps are those texts' (web.page_font_scan)."""

import os
import sys
import unittest

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_font  # noqa: E402


class StringLiterals(unittest.TestCase):
    CASES = [
        # (what the source holds, the texts it must give)
        ('label("Play");', ["Play"]),
        ('// "降落" in a comment\nx = "Land";', ["Land"]),
        ('/* "区域"\n "more" */ y = "Zone";', ["Zone"]),
        ("char c = '\"'; s = \"after\";", ["after"]),
        ("int n = 1'000'000; s = \"count\";", ["count"]),
        ('s = "a \\"quoted\\" word";', ['a "quoted" word']),
        ('s = "line\\nnext";', ["line\nnext"]),
        ('s = "%s %.0f\\xC2\\xB0";', ["%s %.0f\u00b0"]),
        ('s = "\\u964d";', ["\u964d"]),
        ('s = R"(raw "inner" text)";', ['raw "inner" text']),
        ('s = R"js(a )" b)js";', ['a )" b']),
        ('FOR"x"', ["x"]),
        ('t = "恭喜获得奖励";', ["恭喜获得奖励"]),
    ]

    def test_table(self):
        for source, wanted in self.CASES:
            with self.subTest(source=source):
                self.assertEqual(page_font.string_literals(source), wanted)

    def test_kept_characters_are_the_texts_and_ascii(self):
        kept = page_font.codepoints(["开始 Play", "x\u00b0"])
        self.assertTrue(page_font.ASCII <= kept)
        self.assertEqual(kept - page_font.ASCII, {ord("开"), ord("始"), 0xB0})

    def test_a_character_the_font_lacks_stops_the_build(self):
        font = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
        if not os.path.exists(font):
            self.skipTest("fonts-wqy-microhei is not installed")
        with self.assertRaises(SystemExit) as stop:
            page_font.subset(font, os.devnull, {0x20, 0x1F6E9})  # an aeroplane emoji
        self.assertIn("U+1F6E9", str(stop.exception))


if __name__ == "__main__":
    unittest.main()
