#!/usr/bin/env python3
"""Checks the game's resource files.  Standard library only.

    python3 tools/assets/check_assets.py REPO_ROOT

* every image under gfx/ is a well-formed PNG of the size the screen layout
  was drawn for;
* every image with lettering has an English twin under gfx/en/ of the same
  size and kind, with other pixels, and gfx/en/ holds nothing else;
* gfx/song10.zip holds song10.bdf, a bitmap font of one size, which has a
  glyph for ASCII, GB2312, the Chinese punctuation, every character of every
  quoted text in the game's sources and chapter scripts, and every character
  of every translation in the English catalogues (po/en.po, po/chapters/LANG/*.po);
* every piece of music the music deck names (game/MusicDeck.h), at least six,
  is Ogg Vorbis, 44.1 kHz stereo, of a length that suits a loop, small enough
  to ship;
* every sound effect it names is in sound/, Ogg Vorbis, mono at a low rate,
  short and small;
* when oggdec or sox is at hand: the decoded music does not clip and its loop
  point has no click, and each effect decodes to its stated length with a
  peak that is heard but stays quiet beside the music.

Problems are printed one per line on standard output; the exit status is 1
if there was any.  Measurements and notes go to standard error.
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zipfile
import zlib

from layout import find_lab, font_member as layout_font, read_layout

# Sizes the layout was drawn around: button rows 37 and 93 pixels apart,
# the 28-pixel band between the frame lines at y 336 and 364, portraits
# beside a 300-pixel dialogue frame, the two backgrounds meeting at y 329.
IMAGE_SIZES = {
    "arrow": (64, 32),
    "cross": (15, 15),
    "vesk": (128, 128),
    "moru": (128, 128),
    "grid": (32, 32),
    "submit": (64, 22),
    "undo": (64, 22),
    "redo": (64, 22),
    "end": (80, 24),
    "begin": (80, 24),
    "continue": (80, 24),
    "retry": (80, 24),
    "exit": (80, 24),
    "epilogue": (80, 24),
    "bg": (640, 151),
    "bg1": (640, 336),
    "titletext": (316, 84),
    "sys": (32, 32),
    "both": (32, 32),
    "our": (32, 32),
    "other": (32, 32),
    "cursor": (16, 16),
    "logo1": (200, 200),
    "logotext": (220, 110),
    "ing": (180, 180),
    "ingtext": (560, 100),
    "claim": (488, 110),
}

# The images whose pictures carry words, which the English game replaces with
# its twin under gfx/en/.  The others, the seal included, are shared.
LETTERED = ("submit", "undo", "redo", "end", "begin", "continue", "retry", "exit", "epilogue",
            "titletext", "sys", "both", "our", "other", "logotext", "ingtext", "claim")

FONT_PIXELS = (12, 16)

# The music and the effects are the ones the game's deck names, so the two cannot drift.
DECK = "game/MusicDeck.h"
MUSIC_AT_LEAST = 6
MUSIC_SECONDS = (45.0, 120.0)
MUSIC_RATE = 44100
MUSIC_CHANNELS = 2
MUSIC_MAX_BYTES = 1_500_000
# Effects: mono, at most 22.05 kHz, under two and a half seconds, a few kilobytes each (the
# browser fetches them after its first picture), peaking between -26 and -6 dBFS.
SOUND_SECONDS = (0.03, 2.5)
SOUND_RATES = (8000, 22050)
SOUND_CHANNELS = 1
SOUND_MAX_BYTES = 16_000
SOUND_PEAK = (0.05, 0.5)
MUSIC_KIND = {"channels": (MUSIC_CHANNELS, MUSIC_CHANNELS), "rates": (MUSIC_RATE, MUSIC_RATE),
              "seconds": MUSIC_SECONDS, "bytes": MUSIC_MAX_BYTES}
SOUND_KIND = {"channels": (SOUND_CHANNELS, SOUND_CHANNELS), "rates": SOUND_RATES,
              "seconds": SOUND_SECONDS, "bytes": SOUND_MAX_BYTES}

SOURCE_DIRS = ("app", "game", "ui", "model", "sim")
# The English text the game draws with the font: the screens' catalogue, then the chapters'.
CATALOGUE = "po/en.po"
CHAPTER_CATALOGUES = "po/chapters"
CPP_SUFFIXES = (".cpp", ".cc", ".cxx", ".h", ".hh", ".hpp", ".inl", ".ipp")

# Punctuation the dialogue and the interface write with, beyond GB2312's own.
CHINESE_PUNCTUATION = "，。、；：？！“”‘’（）《》〈〉【】「」『』—…·～￥％＋－＝／"


# ------------------------------------------------------------------ PNG

_SAMPLES = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}  # per pixel, by colour type


def read_png(path):
    """Returns (problem, header, pixels): a problem text or None, the IHDR fields
    (width, height, depth, colour type, ..., interlace) and the inflated image data."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        return "cannot read: %s" % e.strerror, None, None
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "not a PNG file", None, None
    pos, ihdr, idat, seen_end = 8, None, bytearray(), False
    while pos < len(data):
        if pos + 8 > len(data):
            return "truncated chunk header", None, None
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = data[pos + 8 + length:pos + 12 + length]
        if len(body) != length or len(crc) != 4:
            return "truncated %s chunk" % kind.decode("latin-1"), None, None
        if zlib.crc32(kind + body) != struct.unpack(">I", crc)[0]:
            return "bad CRC in %s chunk" % kind.decode("latin-1"), None, None
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            seen_end = True
            break
        pos += 12 + length
    if ihdr is None or not seen_end:
        return "missing IHDR or IEND", None, None
    w, h, depth, ctype, _, _, interlace = ihdr
    samples = _SAMPLES.get(ctype)
    if samples is None or depth not in (1, 2, 4, 8, 16):
        return "unsupported colour type %d / depth %d" % (ctype, depth), None, None
    try:
        raw = zlib.decompress(bytes(idat))
    except zlib.error as e:
        return "image data does not inflate: %s" % e, None, None
    if interlace == 0:
        row = (w * samples * depth + 7) // 8
        if len(raw) != h * (row + 1):
            return ("image data holds %d bytes, %dx%d needs %d" % (len(raw), w, h, h * (row + 1)),
                    None, None)
    return None, ihdr, raw


def check_png(path, expect):
    """Returns a problem text or None."""
    problem, ihdr, _ = read_png(path)
    if problem:
        return problem
    w, h = ihdr[:2]
    if (w, h) != expect:
        return "is %dx%d, the layout needs %dx%d" % (w, h, expect[0], expect[1])
    return None


def unfiltered(ihdr, raw):
    """The pixels' bytes with the PNG row filters undone, so that two encodings of
    one picture compare equal."""
    w, h, depth, ctype, _, _, interlace = ihdr
    if interlace:
        return raw  # not written by our tools; compared as stored
    bpp = max(1, _SAMPLES[ctype] * depth // 8)
    stride = (w * _SAMPLES[ctype] * depth + 7) // 8
    out, prev = bytearray(), bytearray(stride)
    for y in range(h):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        out += line
        prev = line
    return bytes(out)


def check_english_images(root, sizes=IMAGE_SIZES, lettered=LETTERED):
    """Problems of gfx/en/: a lettered image without its twin, a twin of another size or
    kind than the Chinese image or with the very same pixels, a file that twins nothing."""
    problems = []
    folder = os.path.join(root, "gfx", "en")
    present = sorted(n[:-4] for n in os.listdir(folder) if n.endswith(".png")) \
        if os.path.isdir(folder) else []
    for name in lettered:
        if name not in present:
            problems.append("gfx/en/%s.png: missing; gfx/%s.png carries lettering, so the English "
                            "game needs its twin" % (name, name))
    for name in present:
        rel = "gfx/en/%s.png" % name
        if name not in sizes:
            problems.append("%s: the game loads no gfx/%s.png for it to stand in for" % (rel, name))
            continue
        if name not in lettered:
            problems.append("%s: gfx/%s.png is shared by both languages (it is not in LETTERED); "
                            "a copy here would only drift from it" % (rel, name))
            continue
        problem, ihdr, raw = read_png(os.path.join(root, rel))
        if problem:
            problems.append("%s: %s" % (rel, problem))
            continue
        if ihdr[:2] != sizes[name]:
            problems.append("%s: is %dx%d, its Chinese twin and the layout %dx%d" % (
                rel, ihdr[0], ihdr[1], *sizes[name]))
            continue
        twin_problem, twin_ihdr, twin_raw = read_png(os.path.join(root, "gfx", name + ".png"))
        if twin_problem:
            continue  # reported with the Chinese images
        if ihdr[2:4] != twin_ihdr[2:4]:
            problems.append("%s: is stored at depth %d, colour type %d; gfx/%s.png at depth %d, colour "
                            "type %d, and the loader treats the two alike only when they match" % (
                                rel, ihdr[2], ihdr[3], name, twin_ihdr[2], twin_ihdr[3]))
        elif unfiltered(ihdr, raw) == unfiltered(twin_ihdr, twin_raw):
            problems.append("%s: the same picture as gfx/%s.png, so its lettering is still the "
                            "Chinese" % (rel, name))
    return problems


# ------------------------------------------------------------------ texts in sources

_CPP_ESC = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'",
            "a": "\a", "b": "\b", "f": "\f", "v": "\v", "?": "?"}


_RAW_START = re.compile(r'(?:u8|u|U|L)?R"')


def cpp_string_literals(src):
    """The text of every string literal in C++ source (comments and character
    literals skipped; escapes decoded as far as they name characters)."""
    out = []
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
        elif src.startswith("/*", i):
            j = src.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif _RAW_START.match(src, i) and not (i and (src[i - 1].isalnum() or src[i - 1] == "_")):
            q = src.index('"', i)
            open_paren = src.find("(", q)
            delim = src[q + 1:open_paren]
            end = src.find(")" + delim + '"', open_paren)
            if end < 0:
                break
            out.append(src[open_paren + 1:end])
            i = end + len(delim) + 2
        elif c == '"' or c == "'":
            j = i + 1
            buf = []
            raw_bytes = bytearray()
            while j < n and src[j] != c and src[j] != "\n":
                ch = src[j]
                if ch == "\\" and j + 1 < n:
                    e = src[j + 1]
                    if e in "uU":
                        size = 4 if e == "u" else 8
                        hexd = src[j + 2:j + 2 + size]
                        try:
                            buf.append(chr(int(hexd, 16)))
                        except ValueError:
                            pass
                        j += 2 + size
                        continue
                    if e == "x":
                        m = re.match(r"[0-9a-fA-F]+", src[j + 2:])
                        if m:
                            raw_bytes.append(int(m.group(0), 16) & 0xFF)
                            j += 2 + len(m.group(0))
                            continue
                    if e in "01234567":
                        m = re.match(r"[0-7]{1,3}", src[j + 1:])
                        raw_bytes.append(int(m.group(0), 8) & 0xFF)
                        j += 1 + len(m.group(0))
                        continue
                    buf.append(_CPP_ESC.get(e, e))
                    j += 2
                    continue
                if raw_bytes:
                    buf.append(raw_bytes.decode("utf-8", "replace"))
                    raw_bytes = bytearray()
                buf.append(ch)
                j += 1
            if raw_bytes:
                buf.append(raw_bytes.decode("utf-8", "replace"))
            if c == '"':
                out.append("".join(buf))
            i = j + 1
        else:
            i += 1
    return out


def lua_string_literals(src):
    """The text of every string in Lua source: quoted and long-bracket strings;
    comments skipped."""
    out = []
    i, n = 0, len(src)
    long_open = re.compile(r"\[(=*)\[")
    while i < n:
        if src.startswith("--", i):
            m = long_open.match(src, i + 2)
            if m:
                end = src.find("]" + m.group(1) + "]", m.end())
                i = n if end < 0 else end + len(m.group(1)) + 2
            else:
                j = src.find("\n", i)
                i = n if j < 0 else j
            continue
        m = long_open.match(src, i)
        if m:
            end = src.find("]" + m.group(1) + "]", m.end())
            if end < 0:
                break
            out.append(src[m.end():end])
            i = end + len(m.group(1)) + 2
            continue
        c = src[i]
        if c in "\"'":
            j = i + 1
            buf = bytearray()
            while j < n and src[j] != c and src[j] != "\n":
                if src[j] == "\\" and j + 1 < n:
                    e = src[j + 1]
                    if e.isdigit():
                        m = re.match(r"\d{1,3}", src[j + 1:])
                        buf.append(int(m.group(0)) & 0xFF)
                        j += 1 + len(m.group(0))
                        continue
                    buf += {"n": b"\n", "t": b"\t", "r": b"\r"}.get(e, e.encode("utf-8"))
                    j += 2
                    continue
                buf += src[j].encode("utf-8")
                j += 1
            out.append(buf.decode("utf-8", "replace"))
            i = j + 1
            continue
        i += 1
    return out


def game_texts(root):
    """{character: first place it is quoted} for every non-ASCII character."""
    found = {}

    def note(text, where):
        for ch in text:
            if ord(ch) > 0x7E and ch not in found:
                found[ch] = where

    for d in SOURCE_DIRS:
        base = os.path.join(root, d)
        for dirpath, _, files in sorted(os.walk(base)):
            for name in sorted(files):
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root)
                if name.endswith(CPP_SUFFIXES):
                    scan = cpp_string_literals
                elif name.endswith(".lua"):
                    scan = lua_string_literals
                else:
                    continue
                with open(path, "rb") as f:
                    src = f.read().decode("utf-8", "replace")
                for lit in scan(src):
                    note(lit, rel)
    level = os.path.join(root, "level")
    if os.path.isdir(level):
        for name in sorted(os.listdir(level)):
            if name.endswith(".lua"):
                with open(os.path.join(level, name), "rb") as f:
                    src = f.read().decode("utf-8", "replace")
                for lit in lua_string_literals(src):
                    note(lit, "level/" + name)
    return found


_PO_ESC = {"n": "\n", "t": "\t", "r": "\r", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
           "\\": "\\", '"': '"', "'": "'", "?": "?"}


def po_string(quoted):
    """The text of one PO string token, quotes stripped and escapes decoded."""
    body = quoted.strip()[1:-1]
    return re.sub(r"\\(.)", lambda m: _PO_ESC.get(m.group(1), m.group(1)), body)


def po_translations(text):
    """[(line number, translation)] of a PO file: every msgstr and msgstr[n], its
    continuation lines joined; the header's and obsolete (#~) entries' left out."""
    out = []
    msgid, key, value, line_no = None, None, None, 0

    def flush():
        if key is not None and key.startswith("msgstr") and msgid != "":
            out.append((line_no, value))

    for n, line in enumerate(text.splitlines(), 1):
        stripped = line.strip()
        m = re.match(r'(msgctxt|msgid_plural|msgid|msgstr(?:\[\d+\])?)\s+(".*")$', stripped)
        if m:
            flush()
            key, value, line_no = m.group(1), po_string(m.group(2)), n
            if key == "msgid":
                msgid = value
            continue
        if stripped.startswith('"') and key is not None:
            value += po_string(stripped)
            if key == "msgid":
                msgid = value
            continue
        # a comment or a blank line ends the string in hand
        flush()
        key = None
    flush()
    return out


def catalogue_texts(root):
    """{character: "po/FILE:LINE" of its first translation} for every character the
    English catalogues give the game to draw (control characters aside)."""
    paths = [CATALOGUE]
    # One folder of chapter catalogues a language: po/chapters/LANG/NAME.po.
    chapters = os.path.join(root, CHAPTER_CATALOGUES)
    for language in sorted(os.listdir(chapters)) if os.path.isdir(chapters) else []:
        folder = os.path.join(chapters, language)
        if os.path.isdir(folder):
            paths += sorted("%s/%s/%s" % (CHAPTER_CATALOGUES, language, n) for n in os.listdir(folder) if n.endswith(".po"))
    found = {}
    for rel in paths:
        path = os.path.join(root, rel)
        if not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            text = f.read().decode("utf-8", "replace")
        for line_no, translation in po_translations(text):
            for ch in translation:
                if ord(ch) >= 0x20 and ord(ch) != 0x7F and ch not in found:
                    found[ch] = "%s:%d" % (rel, line_no)
    return found


# ------------------------------------------------------------------ font

def gb2312_chars():
    out = set()
    for hi in range(0xA1, 0xF8):
        for lo in range(0xA1, 0xFF):
            try:
                out.add(bytes((hi, lo)).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return out


def parse_bdf(text, font_member="the font"):
    """Returns (problems, info) with info holding pixel size, ascent, descent
    and the set of encoded characters."""
    problems = []
    lines = text.splitlines()
    if not lines or not lines[0].startswith("STARTFONT"):
        return ["%s does not start with STARTFONT" % font_member], None
    sizes = [ln for ln in lines if ln.startswith("SIZE ")]
    if len(sizes) != 1:
        problems.append("%s has %d SIZE lines; a font of one size has exactly one" % (
            font_member, len(sizes)))
    if sum(1 for ln in lines if ln.startswith("STARTFONT")) != 1:
        problems.append("%s holds more than one font" % font_member)
    props = {}
    for ln in lines:
        if ln.startswith("ENDPROPERTIES"):
            break
        parts = ln.split(None, 1)
        if len(parts) == 2:
            props.setdefault(parts[0], parts[1])
    size = int(sizes[0].split()[1]) if sizes else 0
    pixel = int(props.get("PIXEL_SIZE", size))
    if pixel != size:
        problems.append("%s: PIXEL_SIZE %d differs from SIZE %d" % (font_member, pixel, size))
    if not FONT_PIXELS[0] <= pixel <= FONT_PIXELS[1]:
        problems.append("%s: pixel size %d is outside %d..%d" % (font_member, pixel, *FONT_PIXELS))
    ascent = int(props.get("FONT_ASCENT", 0))
    descent = int(props.get("FONT_DESCENT", 0))
    if ascent <= 0:
        problems.append("%s: no FONT_ASCENT" % font_member)
    encs = set()
    glyphs = 0
    i = 0
    declared = None
    while i < len(lines):
        ln = lines[i]
        if ln.startswith("CHARS "):
            declared = int(ln.split()[1])
        elif ln.startswith("STARTCHAR"):
            glyphs += 1
            enc = bbx = None
            j = i + 1
            while j < len(lines) and not lines[j].startswith("BITMAP"):
                if lines[j].startswith("ENCODING"):
                    enc = int(lines[j].split()[1])
                elif lines[j].startswith("BBX"):
                    bbx = [int(v) for v in lines[j].split()[1:5]]
                j += 1
            k = j + 1
            while k < len(lines) and not lines[k].startswith("ENDCHAR"):
                k += 1
            rows = k - j - 1
            if bbx is None or rows != bbx[1]:
                problems.append("%s: glyph %r has %d bitmap rows for its box %r" % (
                    font_member, ln[10:], rows, bbx))
            elif enc is not None and enc >= 0:
                encs.add(chr(enc))
            i = k
        i += 1
    if declared != glyphs:
        problems.append("%s declares %s glyphs and holds %d" % (font_member, declared, glyphs))
    return problems, {"pixel": pixel, "ascent": ascent, "descent": descent, "chars": encs}


def check_font(root, texts, layout, english=None):
    font_zip, font_member = layout_font(layout)
    path = os.path.join(root, font_zip)
    try:
        with zipfile.ZipFile(path) as z:
            data = z.read(font_member)
    except (OSError, zipfile.BadZipFile, KeyError) as e:
        return ["%s: cannot read %s: %s" % (font_zip, font_member, e)], None
    problems, info = parse_bdf(data.decode("latin-1"), font_member)
    if info is None:
        return problems, None
    have = info["chars"]
    missing_ascii = [chr(c) for c in range(0x20, 0x7F) if chr(c) not in have]
    if missing_ascii:
        problems.append("%s lacks ASCII %r" % (font_member, "".join(missing_ascii)))
    missing = sorted(gb2312_chars() - have)
    if missing:
        problems.append("%s lacks %d GB2312 characters, e.g. %s" % (
            font_member, len(missing), "".join(missing[:20])))
    missing = [c for c in CHINESE_PUNCTUATION if c not in have]
    if missing:
        problems.append("%s lacks punctuation %s" % (font_member, "".join(missing)))
    for ch, where in sorted(texts.items(), key=lambda kv: (kv[1], kv[0])):
        if ch not in have:
            problems.append("%s has no glyph for %r (U+%04X) quoted in %s" % (
                font_member, ch, ord(ch), where))
    for ch, where in sorted((english or {}).items(), key=lambda kv: (kv[1], kv[0])):
        if ch not in have:
            problems.append("%s has no glyph for %r (U+%04X) in the English translation at %s" % (
                font_member, ch, ord(ch), where))
    return problems, info


# ------------------------------------------------------------------ Ogg Vorbis

def _ogg_crc_table():
    table = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) if r & 0x80000000 else (r << 1)
        table.append(r & 0xFFFFFFFF)
    return table


_OGG_CRC = _ogg_crc_table()


def ogg_crc(data):
    crc = 0
    for b in data:
        crc = ((crc << 8) & 0xFFFFFFFF) ^ _OGG_CRC[((crc >> 24) & 0xFF) ^ b]
    return crc


def ogg_pages(data):
    """Yields (header_type, granule, serial, sequence, body_segments, packet_ends) per
    page; raises ValueError on a malformed page."""
    pos = 0
    while pos < len(data):
        if data[pos:pos + 4] != b"OggS":
            raise ValueError("no Ogg page at byte %d" % pos)
        if len(data) < pos + 27:
            raise ValueError("truncated page header at byte %d" % pos)
        version, htype, granule, serial, seq, crc, nseg = struct.unpack(
            "<BBqIIIB", data[pos + 4:pos + 27])
        if version != 0:
            raise ValueError("Ogg version %d at byte %d" % (version, pos))
        lacing = data[pos + 27:pos + 27 + nseg]
        size = 27 + nseg + sum(lacing)
        page = data[pos:pos + size]
        if len(page) != size or len(lacing) != nseg:
            raise ValueError("truncated page at byte %d" % pos)
        if ogg_crc(page[:22] + b"\0\0\0\0" + page[26:]) != crc:
            raise ValueError("bad page CRC at byte %d" % pos)
        yield htype, granule, serial, seq, lacing, page[27 + nseg:]
        pos += size


def ogg_packets(pages):
    """The first three complete packets (the Vorbis headers)."""
    packets, cur = [], bytearray()
    for _, _, _, _, lacing, body in pages:
        off = 0
        for seg in lacing:
            cur += body[off:off + seg]
            off += seg
            if seg < 255:
                packets.append(bytes(cur))
                cur = bytearray()
                if len(packets) == 3:
                    return packets
    return packets


def deck_files(root, folder):
    """The files under `folder` that the music deck's source quotes, in order, each once."""
    try:
        with open(os.path.join(root, DECK), encoding="utf-8") as f:
            text = f.read()
    except OSError:
        return []
    found = []
    for rel in re.findall(r'"(%s/[A-Za-z0-9_.-]+\.ogg)"' % re.escape(folder), text):
        if rel not in found:
            found.append(rel)
    return found


def check_ogg(path, kind=MUSIC_KIND):
    """Returns (problems, info) with info holding rate, channels and seconds."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        return ["cannot read: %s" % e.strerror], None
    problems = []
    if len(data) >= kind["bytes"]:
        problems.append("is %d bytes, more than %d" % (len(data), kind["bytes"]))
    try:
        pages = list(ogg_pages(data))
    except ValueError as e:
        return problems + [str(e)], None
    if not pages:
        return problems + ["holds no Ogg page"], None
    serials = {p[2] for p in pages}
    if len(serials) != 1:
        problems.append("holds %d logical streams, one expected" % len(serials))
    seqs = [p[3] for p in pages]
    if seqs != list(range(seqs[0], seqs[0] + len(seqs))):
        problems.append("page sequence numbers skip")
    if not pages[0][0] & 0x02:
        problems.append("first page is not marked as the stream's start")
    if not pages[-1][0] & 0x04:
        problems.append("last page is not marked as the stream's end (file cut short?)")
    heads = ogg_packets(pages)
    if len(heads) < 3:
        return problems + ["fewer than three Vorbis header packets"], None
    ident, comment, setup = heads
    if len(ident) < 30 or ident[:7] != b"\x01vorbis":
        return problems + ["first packet is not a Vorbis identification header"], None
    vers, channels, rate = struct.unpack("<IBI", ident[7:16])
    if vers != 0 or not ident[29] & 1:
        problems.append("malformed Vorbis identification header")
    if comment[:7] != b"\x03vorbis" or setup[:7] != b"\x05vorbis":
        problems.append("Vorbis comment or setup header missing")
    if not kind["channels"][0] <= channels <= kind["channels"][1]:
        problems.append("has %d channels, %d expected" % (channels, kind["channels"][0]))
    if not kind["rates"][0] <= rate <= kind["rates"][1]:
        low, high = kind["rates"]
        problems.append("is sampled at %d Hz, %s expected" % (rate, low if low == high else "%d..%d" % (low, high)))
    granule = pages[-1][1]
    seconds = granule / rate if rate else 0.0
    if not kind["seconds"][0] <= seconds <= kind["seconds"][1]:
        problems.append("lasts %.2f s, outside %g..%g s" % (seconds, *kind["seconds"]))
    return problems, {"rate": rate, "channels": channels, "seconds": seconds, "frames": granule}


# ------------------------------------------------------------------ loop seam

SEAM_MS = 10


def decode_to_wav(path, out):
    if shutil.which("oggdec"):
        cmd = ["oggdec", "-Q", "-b", "16", "-o", out, path]
    elif shutil.which("sox"):
        cmd = ["sox", path, "-b", "16", out]
    else:
        return False
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return True


def seam_metrics(frames, channels, rate):
    """frames: flat interleaved 16-bit samples of the whole piece.  Returns
    peak (dBFS), the jump across the loop point, the largest sample-to-sample
    step inside the 10 ms on either side, and the level of those two windows."""
    import math
    n = len(frames) // channels
    win = rate * SEAM_MS // 1000
    peak = max(abs(v) for v in frames) / 32768.0
    jump = step = 0
    rms = []
    for c in range(channels):
        tail = frames[(n - win) * channels + c::channels]
        head = frames[c:win * channels:channels]
        jump = max(jump, abs(head[0] - tail[-1]))
        for seg in (tail, head):
            step = max(step, max(abs(seg[k + 1] - seg[k]) for k in range(len(seg) - 1)))
        rms.append((math.sqrt(sum(v * v for v in tail) / win), math.sqrt(sum(v * v for v in head) / win)))
    t = math.sqrt(sum(r[0] ** 2 for r in rms) / channels)
    h = math.sqrt(sum(r[1] ** 2 for r in rms) / channels)
    db = lambda v: 20 * math.log10(max(v, 1e-9) / 32768.0)
    return {"peak_db": db(peak * 32768.0), "jump": jump, "step": step,
            "tail_db": db(t), "head_db": db(h)}


def seam_problems(m):
    out = []
    if m["peak_db"] > -0.1:
        out.append("peaks at %.2f dBFS: it clips" % m["peak_db"])
    # a click is a jump across the loop point larger than any step the music
    # itself makes next to it
    if m["jump"] > max(64, 1.5 * m["step"]):
        out.append("clicks at the loop point: a jump of %d against steps of at most %d nearby" % (
            m["jump"], m["step"]))
    # a gap or a cut-off: the level drops or leaps across the loop point
    if abs(m["tail_db"] - m["head_db"]) > 6.0:
        out.append("level changes across the loop point: %.1f dB before, %.1f dB after" % (
            m["tail_db"], m["head_db"]))
    return out


def check_seam(path, info):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "decoded.wav")
        try:
            if not decode_to_wav(path, out):
                return [], "no oggdec or sox here: loop seam not measured"
        except subprocess.CalledProcessError:
            return ["does not decode"], None
        import array
        with wave.open(out, "rb") as w:
            ch, rate, nframes = w.getnchannels(), w.getframerate(), w.getnframes()
            frames = array.array("h", w.readframes(nframes))
        if sys.byteorder == "big":
            frames.byteswap()
    problems = []
    if nframes != info["frames"]:
        problems.append("decodes to %d frames, the stream says %d" % (nframes, info["frames"]))
    m = seam_metrics(frames, ch, rate)
    problems += seam_problems(m)
    note = ("peak %.2f dBFS; loop point: jump %d, largest step nearby %d, "
            "level %.1f dB before / %.1f dB after" % (m["peak_db"], m["jump"], m["step"],
                                                       m["tail_db"], m["head_db"]))
    return problems, note


def check_effect(path, info):
    """An effect decodes to the length its stream states, with a peak inside SOUND_PEAK."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "decoded.wav")
        try:
            if not decode_to_wav(path, out):
                return [], "no oggdec or sox here: not decoded"
        except subprocess.CalledProcessError:
            return ["does not decode"], None
        import array
        with wave.open(out, "rb") as w:
            nframes = w.getnframes()
            frames = array.array("h", w.readframes(nframes))
        if sys.byteorder == "big":
            frames.byteswap()
    problems = []
    if nframes != info["frames"]:
        problems.append("decodes to %d frames, the stream says %d" % (nframes, info["frames"]))
    peak = max((abs(v) for v in frames), default=0) / 32768.0
    if not SOUND_PEAK[0] <= peak <= SOUND_PEAK[1]:
        problems.append("peaks at %.3f of full scale, outside %g..%g" % (peak, *SOUND_PEAK))
    return problems, "peak %.3f of full scale" % peak


def check_sounds(root, decode=True):
    problems, notes = [], []
    music = deck_files(root, "music")
    if len(music) < MUSIC_AT_LEAST:
        problems.append("%s: names %d pieces of music, at least %d expected" % (DECK, len(music), MUSIC_AT_LEAST))
    sounds = deck_files(root, "sound")
    if not sounds:
        problems.append("%s: names no sound effect" % DECK)
    for rel in sounds:
        path = os.path.join(root, rel)
        sp, info = check_ogg(path, SOUND_KIND)
        problems += ["%s: %s" % (rel, p) for p in sp]
        if info and not sp and decode:
            dp, note = check_effect(path, info)
            problems += ["%s: %s" % (rel, p) for p in dp]
            if note:
                notes.append("%s: %.2f s, %d Hz, %s" % (rel, info["seconds"], info["rate"], note))
    extra = sorted(set(os.listdir(os.path.join(root, "sound"))) - {os.path.basename(s) for s in sounds}) \
        if os.path.isdir(os.path.join(root, "sound")) else []
    problems += ["sound/%s: no effect of the game's plays it" % name for name in extra]
    return music, problems, notes


# ------------------------------------------------------------------ main

def run(root, layout, seam=True):
    problems, notes = [], []
    for name, size in IMAGE_SIZES.items():
        rel = "gfx/%s.png" % name
        p = check_png(os.path.join(root, rel), size)
        if p:
            problems.append("%s: %s" % (rel, p))
    problems += check_english_images(root)
    texts = game_texts(root)
    if not os.path.isfile(os.path.join(root, CATALOGUE)):
        problems.append("%s: missing, so the English text goes unchecked" % CATALOGUE)
    english = catalogue_texts(root)
    fp, info = check_font(root, texts, layout, english)
    problems += fp
    if info:
        notes.append("%s: %d px, ascent %d, descent %d, %d glyphs; %d distinct characters "
                     "quoted in the game" % (layout_font(layout)[1], info["pixel"], info["ascent"],
                                              info["descent"], len(info["chars"]), len(texts)))
        beyond = "".join(sorted(ch for ch in english if ord(ch) > 0x7E))
        notes.append("the English catalogues draw %d distinct characters, beyond ASCII: %s" % (
            len(english), " ".join("%s (U+%04X)" % (ch, ord(ch)) for ch in beyond) or "none"))
    music, sp, sn = check_sounds(root, seam)
    problems += sp
    notes += sn
    for rel in music:
        path = os.path.join(root, rel)
        mp, minfo = check_ogg(path)
        problems += ["%s: %s" % (rel, p) for p in mp]
        if minfo:
            notes.append("%s: %.2f s, %d Hz, %d channels" % (rel, minfo["seconds"], minfo["rate"],
                                                             minfo["channels"]))
            if seam and not mp:
                sp, note = check_seam(path, minfo)
                problems += ["%s: %s" % (rel, p) for p in sp]
                if note:
                    notes.append("%s: %s" % (rel, note))
    return problems, notes


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: check_assets.py REPO_ROOT [LAB]", file=sys.stderr)
        return 2
    root = sys.argv[1]
    layout = read_layout(sys.argv[2] if len(sys.argv) == 3 else find_lab(root))
    problems, notes = run(root, layout)
    for n in notes:
        print("note: " + n, file=sys.stderr)
    for p in problems:
        print(p)
    print("assets: %d problem(s)" % len(problems), file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
