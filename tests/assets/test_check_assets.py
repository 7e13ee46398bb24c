#!/usr/bin/env python3
"""The asset check must catch broken files, not only pass good ones: each case
here feeds it a small fixture with one known fault."""
import array
import math
import os
import re
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assets"))
import check_assets as ca  # noqa: E402


def png(w, h, corrupt_crc=False, truncate=0, colour=b"\x10\x20\x30", sub_filter=False, alpha=False):
    """A PNG of one colour; `sub_filter` stores the same pixels with the Sub row filter, as
    another encoder might."""
    if alpha:
        colour += b"\xff"
    if sub_filter:  # each byte minus the one a pixel to its left: the first pixel, then zeros
        row = b"\1" + colour + bytes(len(colour) * (w - 1))
    else:
        row = b"\0" + colour * w
    raw = row * h

    def chunk(kind, body):
        crc = zlib.crc32(kind + body) ^ (1 if corrupt_crc and kind == b"IDAT" else 0)
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)

    ctype = 6 if alpha else 2
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, ctype, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
    return data[:len(data) - truncate] if truncate else data


class PngTest(unittest.TestCase):
    def test_cases(self):
        cases = [  # (file bytes, expected size, problem substring or None)
            (png(32, 32), (32, 32), None),
            (png(33, 32), (32, 32), "layout needs 32x32"),
            (png(32, 32, corrupt_crc=True), (32, 32), "bad CRC"),
            (png(32, 32, truncate=12), (32, 32), "IEND"),
            (b"GIF89a" + bytes(40), (32, 32), "not a PNG"),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "x.png")
            for data, size, want in cases:
                with open(path, "wb") as f:
                    f.write(data)
                got = ca.check_png(path, size)
                if want is None:
                    self.assertIsNone(got)
                else:
                    self.assertIsNotNone(got, want)
                    self.assertIn(want, got)

    def test_table_covers_every_loaded_image(self):
        # The images the game loads, as its resource table names them.
        resources = os.path.join(os.path.dirname(__file__), "..", "..", "app", "Resources.cpp")
        with open(resources, encoding="utf-8") as f:
            loaded = set(re.findall(r'"gfx/(\w+)\.png"', f.read()))
        self.assertEqual(set(ca.IMAGE_SIZES), loaded)
        self.assertLessEqual(set(ca.LETTERED), loaded)


class EnglishImagesTest(unittest.TestCase):
    SIZES = {"label": (8, 4), "plain": (4, 4)}
    LETTERED = ("label",)

    def test_cases(self):
        cases = [  # ({file under gfx/en: bytes}, problem substring or None)
            ({"label": png(8, 4, colour=b"\x50\x50\x50")}, None),
            ({}, "gfx/en/label.png: missing"),
            ({"label": png(9, 4, colour=b"\x50\x50\x50")}, "is 9x4"),
            # re-encoded, not redrawn: the Chinese lettering in other bytes
            ({"label": png(8, 4, sub_filter=True)}, "same picture as gfx/label.png"),
            ({"label": png(8, 4, colour=b"\x50\x50\x50", alpha=True)}, "colour type 6"),
            ({"label": png(8, 4, colour=b"\x50\x50\x50"), "plain": png(4, 4)}, "shared by both languages"),
            ({"label": png(8, 4, colour=b"\x50\x50\x50"), "ghost": png(4, 4)}, "loads no gfx/ghost.png"),
        ]
        for english, want in cases:
            with tempfile.TemporaryDirectory() as tmp:
                os.makedirs(os.path.join(tmp, "gfx", "en"))
                for name, data in [("gfx/label.png", png(8, 4)), ("gfx/plain.png", png(4, 4))] + [
                        ("gfx/en/%s.png" % n, d) for n, d in english.items()]:
                    with open(os.path.join(tmp, name), "wb") as f:
                        f.write(data)
                problems = ca.check_english_images(tmp, self.SIZES, self.LETTERED)
            if want is None:
                self.assertEqual(problems, [])
            else:
                self.assertTrue(any(want in p for p in problems), (want, problems))


class LiteralTest(unittest.TestCase):
    def test_cpp(self):
        src = r'''
            // "注" in a line comment
            /* "释" in a block comment */
            auto a = u"甲乙";
            const char *b = "丙\n";
            auto c = R"x(丁 "still raw")x";
            auto d = u8R"(戊)";
            auto e = "\u5DF1";
            auto f = "\xe5\xba\x9a";
            char g = 'a'; auto h = "辛";
        '''
        got = "".join(ca.cpp_string_literals(src))
        for ch in "甲乙丙丁戊己庚辛":
            self.assertIn(ch, got)
        for ch in "注释":
            self.assertNotIn(ch, got)

    def test_lua(self):
        src = '''
            -- "注" in a comment
            --[[ "释" in a long comment ]]
            intro = { {1, "甲"}, {2, '乙'} }
            x = [[丙]] .. [==[丁]]==]
            y = "\\230\\136\\138"
        '''
        got = "".join(ca.lua_string_literals(src))
        for ch in "甲乙丙丁戊":
            self.assertIn(ch, got)
        for ch in "注释":
            self.assertNotIn(ch, got)


BDF_HEAD = """STARTFONT 2.1
FONT -test-song-medium-r-normal--13-130-75-75-P-80-iso10646-1
{sizes}FONTBOUNDINGBOX 13 15 0 -3
STARTPROPERTIES 3
PIXEL_SIZE 13
FONT_ASCENT 12
FONT_DESCENT 3
ENDPROPERTIES
CHARS {n}
"""


def bdf(chars, sizes=("SIZE 13 75 75",)):
    body = "".join("STARTCHAR c%d\nENCODING %d\nSWIDTH 1000 0\nDWIDTH 13 0\nBBX 1 2 0 0\nBITMAP\n80\n80\n"
                   "ENDCHAR\n" % (ord(c), ord(c)) for c in chars)
    return BDF_HEAD.format(sizes="".join(s + "\n" for s in sizes), n=len(chars)) + body + "ENDFONT\n"


# The one figure of the layout the font check reads: where the font is.
FIXTURE_LAYOUT = {"font": {"location": "zip::gfx/face.zip//face.bdf", "size": 13}}


class FontTest(unittest.TestCase):
    def repo(self, tmp, font_text, source):
        os.makedirs(os.path.join(tmp, "gfx"))
        os.makedirs(os.path.join(tmp, "game"))
        import zipfile
        with zipfile.ZipFile(os.path.join(tmp, "gfx", "face.zip"), "w") as z:
            z.writestr("face.bdf", font_text)
        with open(os.path.join(tmp, "game", "x.cpp"), "w", encoding="utf-8") as f:
            f.write(source)

    def test_quoted_character_without_glyph_is_named_with_its_file(self):
        ascii_chars = [chr(c) for c in range(0x20, 0x7F)]
        with tempfile.TemporaryDirectory() as tmp:
            self.repo(tmp, bdf(ascii_chars + ["甲"]), 'auto s = u"甲乙"; // "丙"\n')
            problems, _ = ca.check_font(tmp, ca.game_texts(tmp), FIXTURE_LAYOUT)
        quoted = [p for p in problems if "quoted in" in p]
        self.assertEqual(len(quoted), 1, problems)
        self.assertIn("U+4E59", quoted[0])
        self.assertIn(os.path.join("game", "x.cpp"), quoted[0])
        self.assertTrue(any("GB2312" in p for p in problems))

    def test_font_of_more_than_one_size_is_refused(self):
        problems, _ = ca.parse_bdf(bdf(["A"], sizes=("SIZE 13 75 75", "SIZE 16 75 75")))
        self.assertTrue(any("SIZE lines" in p for p in problems), problems)

    def test_glyph_count_and_rows_are_checked(self):
        text = bdf(["A", "B"]).replace("CHARS 2", "CHARS 3")
        problems, _ = ca.parse_bdf(text)
        self.assertTrue(any("declares 3" in p for p in problems), problems)
        text = bdf(["A"]).replace("BBX 1 2 0 0", "BBX 1 5 0 0")
        problems, _ = ca.parse_bdf(text)
        self.assertTrue(any("bitmap rows" in p for p in problems), problems)


PO = r'''# a catalogue as the project writes them
msgid ""
msgstr ""
"Project-Id-Version: x\n"
"Content-Type: text/plain; charset=UTF-8\n"

#. a numeral
msgctxt "numeral"
msgid "五"
msgstr "5"

msgid "甲乙"
msgstr ""
"Two lines, \"quoted\"\n"
"then a dash — and a café"

msgid "丙"
msgid_plural "丙丙"
msgstr[0] "one ·"
msgstr[1] "many…"

#~ msgid "丁"
#~ msgstr "gone ¶"
'''


class CatalogueTest(unittest.TestCase):
    def test_translations_are_read_whole_and_only_they(self):
        self.assertEqual(ca.po_translations(PO), [
            (10, "5"),
            (13, 'Two lines, "quoted"\nthen a dash — and a café'),
            (19, "one ·"),
            (20, "many…"),
        ])

    def test_character_without_glyph_is_named_with_its_place(self):
        glyphs = [chr(c) for c in range(0x20, 0x7F)] + ["—", "·", "…"]  # no é
        with tempfile.TemporaryDirectory() as tmp:
            FontTest.repo(None, tmp, bdf(glyphs), "")
            os.makedirs(os.path.join(tmp, "po", "chapters", "en"))
            with open(os.path.join(tmp, "po", "en.po"), "w", encoding="utf-8") as f:
                f.write('msgid "甲"\nmsgstr "plain"\n')
            with open(os.path.join(tmp, "po", "chapters", "en", "level1.po"), "w", encoding="utf-8") as f:
                f.write(PO)
            english = ca.catalogue_texts(tmp)
            problems, _ = ca.check_font(tmp, {}, FIXTURE_LAYOUT, english)
        self.assertNotIn("甲", english)  # a msgid is not drawn in the English game
        self.assertNotIn("¶", english)   # nor an obsolete entry
        missing = [p for p in problems if "English translation" in p]
        self.assertEqual(len(missing), 1, problems)
        self.assertIn("U+00E9", missing[0])
        self.assertIn("po/chapters/en/level1.po:13", missing[0])


def ogg_page(htype, granule, seq, packets, serial=7):
    lacing, body = bytearray(), bytearray()
    for p in packets:
        n = len(p)
        lacing += b"\xff" * (n // 255) + bytes([n % 255])
        body += p
    head = struct.pack("<4sBBqIIIB", b"OggS", 0, htype, granule, serial, seq, 0, len(lacing)) + lacing
    page = bytearray(head + body)
    page[22:26] = struct.pack("<I", ca.ogg_crc(bytes(page)))
    return bytes(page)


def vorbis_file(rate=44100, channels=2, granule=44100 * 60, eos=True, bad_crc=False):
    ident = (b"\x01vorbis" + struct.pack("<IBIiii", 0, channels, rate, 0, 112000, 0) +
             bytes([0xB8, 1]))
    data = (ogg_page(2, 0, 0, [ident]) +
            ogg_page(0, 0, 1, [b"\x03vorbis" + bytes(20), b"\x05vorbis" + bytes(40)]) +
            ogg_page(4 if eos else 0, granule, 2, [bytes(100)]))
    if bad_crc:
        data = data[:-1] + bytes([data[-1] ^ 0xFF])
    return data


class OggTest(unittest.TestCase):
    def test_cases(self):
        music, sound = ca.MUSIC_KIND, ca.SOUND_KIND
        cases = [  # (file bytes, problem substring or None[, kind])
            (vorbis_file(), None),
            (vorbis_file(rate=48000), "48000 Hz"),
            (vorbis_file(channels=1), "1 channels"),
            (vorbis_file(granule=44100 * 30), "lasts 30.00 s"),
            (vorbis_file(granule=44100 * 121), "lasts 121.00 s"),
            (vorbis_file(eos=False), "stream's end"),
            (vorbis_file(bad_crc=True), "bad page CRC"),
            (vorbis_file()[:-30], "truncated"),
            (b"RIFF" + bytes(100), "no Ogg page"),
            # Effects: mono, a low rate, short.
            (vorbis_file(rate=22050, channels=1, granule=11025), None, sound),
            (vorbis_file(rate=16000, channels=1, granule=800), None, sound),
            (vorbis_file(rate=22050, channels=2, granule=11025), "2 channels", sound),
            (vorbis_file(rate=44100, channels=1, granule=22050), "44100 Hz, 8000..22050", sound),
            (vorbis_file(rate=22050, channels=1, granule=22050 * 3), "lasts 3.00 s", sound),
            (vorbis_file(rate=22050, channels=1, granule=100), "lasts 0.00 s", sound),
            (vorbis_file(rate=22050, channels=1, granule=11025) + bytes(16_000), "more than 16000", sound),
            (vorbis_file(rate=22050, channels=1, granule=11025), "1 channels", music),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "m.ogg")
            for data, want, *kind in cases:
                with open(path, "wb") as f:
                    f.write(data)
                problems, _ = ca.check_ogg(path, *kind)
                if want is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertTrue(any(want in p for p in problems), (want, problems))

    def test_length_comes_from_the_last_granule(self):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "m.ogg")
            with open(path, "wb") as f:
                f.write(vorbis_file(granule=44100 * 75 + 22050))
            _, info = ca.check_ogg(path)
        self.assertAlmostEqual(info["seconds"], 75.5)


class DeckFilesTest(unittest.TestCase):
    def test_the_files_are_the_ones_the_deck_quotes_and_every_effect_file_is_played(self):
        with tempfile.TemporaryDirectory() as tmp:
            os.makedirs(os.path.join(tmp, "game"))
            os.makedirs(os.path.join(tmp, "sound"))
            with open(os.path.join(tmp, ca.DECK), "w", encoding="utf-8") as f:
                f.write('{A, "sound/a.ogg"}, {B, "sound/b.ogg"},\n'
                        '"music/0.ogg"; {.track = "music/1.ogg"}, {.track = "music/1.ogg"}; // "gfx/x.png"\n')
            for name in ("a.ogg", "stray.ogg"):
                with open(os.path.join(tmp, "sound", name), "wb") as f:
                    f.write(vorbis_file(rate=22050, channels=1, granule=11025))
            self.assertEqual(ca.deck_files(tmp, "music"), ["music/0.ogg", "music/1.ogg"])
            music, problems, _ = ca.check_sounds(tmp, decode=False)
        self.assertEqual(music, ["music/0.ogg", "music/1.ogg"])
        self.assertTrue(any("names 2 pieces of music, at least 6" in p for p in problems), problems)
        self.assertTrue(any(p.startswith("sound/b.ogg: cannot read") for p in problems), problems)
        self.assertTrue(any(p.startswith("sound/stray.ogg: no effect") for p in problems), problems)
        self.assertFalse(any(p.startswith("sound/a.ogg") for p in problems), problems)


def tone(seconds, hz, amp=8000, rate=44100, tail_gain=1.0):
    n = int(seconds * rate)
    out = array.array("h")
    for i in range(n):
        phase = 2 * math.pi * hz * i / rate
        g = tail_gain if i >= n - rate // 100 else 1.0
        v = int(amp * g * math.sin(phase))
        out.extend((v, v))
    return out


class SeamTest(unittest.TestCase):
    def test_cases(self):
        # 441 Hz in one second: a whole number of cycles, so the loop closes smoothly
        cases = [  # (samples, problem substring or None)
            (tone(1.0, 441), None),
            # a quarter cycle short: the wave is at its crest when the loop restarts at zero
            (tone(1.0, 441.25), "clicks"),
            (tone(1.0, 441, tail_gain=0.1), "level changes"),
            (tone(1.0, 441, amp=32767), "clips"),
        ]
        for samples, want in cases:
            problems = ca.seam_problems(ca.seam_metrics(samples, 2, 44100))
            if want is None:
                self.assertEqual(problems, [])
            else:
                self.assertTrue(any(want in p for p in problems), (want, problems))


if __name__ == "__main__":
    unittest.main()
