#!/usr/bin/env python3
"""Converts the console PSF fonts into the station's built-in text fonts.

Reads an 8x14 and an 8x8 PSF font (version 1 or 2, gzip-compressed or not) with a
Unicode table, picks the glyph of every code of the PC character set (code page
437) through that table, draws the few glyphs the fonts lack, and writes
DisplayFont.h and DisplayFont.cpp. Codes still without a glyph are listed on
standard error (and drawn blank).

usage: psf2cpp.py FONT14 FONT8 OUTDIR
"""
import gzip
import os
import struct
import sys

# Unicode of each code of the PC character set. The codes below 32 and 127 are
# the graphic characters the PC shows for them.
LOW = [
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
]


def cp437_unicode(code):
    if code < 32:
        return LOW[code]
    if code == 127:
        return 0x2302
    if code < 127:
        return code
    return ord(bytes([code]).decode("cp437"))


# Other characters that look the same, tried when a font lacks the first.
ALTERNATES = {
    0x2022: [0x25CF],
    0x00DF: [0x03B2],
    0x03B2: [0x00DF],
    0x00B5: [0x03BC],
    0x03BC: [0x00B5],
    0x03A9: [0x2126],
    0x2126: [0x03A9],
    0x03B5: [0x2208],
    0x03C6: [0x03D5, 0x2205],
    0x00A0: [0x0020],
}

# The solid triangles: the console fonts show arrows in their place.
OWN = {
    0x25BA: {  # right-pointing pointer
        14: ["#.......", "##......", "###.....", "####....", "#####...", "######..",
             "#######.", "######..", "#####...", "####....", "###.....", "##......",
             "#......."],
        8: ["##......", "####....", "######..", "#######.", "######..", "####....",
            "##......", "........"],
    },
    0x25C4: {  # left-pointing pointer
        14: [".......#", "......##", ".....###", "....####", "...#####", "..######",
             ".#######", "..######", "...#####", "....####", ".....###", "......##",
             ".......#"],
        8: [".....##.", "...####.", ".######.", "#######.", ".######.", "...####.",
            ".....##.", "........"],
    },
    0x25B2: {  # up-pointing triangle
        14: ["...##...", "...##...", "..####..", "..####..", ".######.", ".######.",
             "########", "########"],
        8: ["........", "...##...", "..####..", ".######.", "########", "........",
            "........", "........"],
    },
    0x25BC: {  # down-pointing triangle
        14: ["########", "########", ".######.", ".######.", "..####..", "..####..",
             "...##...", "...##..."],
        8: ["........", "########", ".######.", "..####..", "...##...", "........",
            "........", "........"],
    },
}

# Glyphs drawn here because the console fonts do not carry them. Each is a list
# of rows, "#" for a set pixel; shorter lists are centred vertically in the cell.
DRAWN = {
    # 0: an empty cell, like the blank of code 255.
    0x0000: {14: [], 8: []},
    0x00B6: {  # pilcrow (blank in the 8x14 console font)
        14: ["........", "........", ".#######", "##.##.##", "##.##.##", "##.##.##",
             ".####.##", "...##.##", "...##.##", "...##.##", "...##.##", "........",
             "........", "........"],
        8: [".#######", "##.##.##", "##.##.##", ".####.##", "...##.##", "...##.##",
            "...##.##", "........"],
    },
    0x221E: {  # infinity
        14: ["........", "........", "........", "........", ".##.##..", "#..#..#.",
             "#..#..#.", "#..#..#.", ".##.##..", "........"],
        8: ["........", "........", ".##.##..", "#..#..#.", "#..#..#.", ".##.##..",
            "........", "........"],
    },
    0x2229: {  # intersection
        14: ["........", "........", "........", "..####..", ".##..##.", ".##..##.",
             ".##..##.", ".##..##.", ".##..##.", ".##..##.", "........"],
        8: ["........", "..####..", ".##..##.", ".##..##.", ".##..##.", ".##..##.",
            ".##..##.", "........"],
    },
    0x2261: {  # identical to
        14: ["........", "........", "........", "........", ".######.", "........",
             ".######.", "........", ".######.", "........", "........"],
        8: ["........", ".######.", "........", ".######.", "........", ".######.",
            "........", "........"],
    },
    0x20A7: {  # peseta
        14: ["........", "........", "#####...", "##..##..", "##..##..", "#####.#.",
             "##...##.", "##.####.", "##..##..", "##..##..", "##..##.#", "##...##.",
             "........", "........"],
        8: ["#####...", "##..##..", "#####.#.", "##..####", "##...##.", "##...##.",
            "##....##", "........"],
    },
    0x207F: {  # superscript n
        14: ["........", "##.##...", ".##.##..", ".##.##..", ".##.##..", ".##.##..",
             "........", "........", "........", "........", "........", "........",
             "........", "........"],
        8: ["##.##...", ".##.##..", ".##.##..", ".##.##..", "........", "........",
            "........", "........"],
    },
}


def read_psf(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 0x01 else 256
        width, header, charsize = 8, 4, height
        has_table = bool(mode & 0x06)
        table = data[header + count * charsize:]
        mapping = {}
        glyph, in_seq = 0, False
        values = struct.unpack("<%dH" % (len(table) // 2), table[: len(table) // 2 * 2])
        for v in values:
            if glyph >= count:
                break
            if v == 0xFFFF:
                glyph += 1
                in_seq = False
            elif v == 0xFFFE:
                in_seq = True
            elif not in_seq:
                mapping.setdefault(v, glyph)
    elif data[:4] == b"\x72\xb5\x4a\x86":
        _, header, flags, count, charsize, height, width = struct.unpack("<7I", data[4:32])
        has_table = bool(flags & 1)
        table = data[header + count * charsize:]
        mapping = {}
        glyph, i = 0, 0
        while i < len(table) and glyph < count:
            b = table[i]
            if b == 0xFF:
                glyph += 1
                i += 1
            elif b == 0xFE:
                # a sequence: skip to the end of this glyph's entry
                while i < len(table) and table[i] != 0xFF:
                    i += 1
            else:
                n = 1 if b < 0x80 else 2 if b < 0xE0 else 3 if b < 0xF0 else 4
                try:
                    ch = table[i:i + n].decode("utf-8")
                    mapping.setdefault(ord(ch), glyph)
                except UnicodeDecodeError:
                    pass
                i += n
    else:
        sys.exit("psf2cpp: %s is not a PSF font" % path)
    if width != 8:
        sys.exit("psf2cpp: %s is %d pixels wide, 8 expected" % (path, width))
    if not has_table:
        sys.exit("psf2cpp: %s has no Unicode table" % path)
    glyphs = [list(data[header + g * charsize: header + g * charsize + height]) for g in range(count)]
    return height, glyphs, mapping


def drawn_rows(rows, height):
    bits = [int(r.replace(".", "0").replace("#", "1"), 2) for r in rows]
    top = (height - len(bits)) // 2
    return [0] * top + bits + [0] * (height - len(bits) - top)


# The line-drawing characters with a double line, as the arms (up, down, left,
# right) they reach the cell edge with: 1 a single line, 2 a double line. The
# console fonts show most of them with single lines, so they are drawn here.
DOUBLE_BOX = {
    0xB5: (1, 1, 2, 0), 0xB6: (2, 2, 1, 0), 0xB7: (0, 2, 1, 0), 0xB8: (0, 1, 2, 0),
    0xB9: (2, 2, 2, 0), 0xBA: (2, 2, 0, 0), 0xBB: (0, 2, 2, 0), 0xBC: (2, 0, 2, 0),
    0xBD: (2, 0, 1, 0), 0xBE: (1, 0, 2, 0), 0xC6: (1, 1, 0, 2), 0xC7: (2, 2, 0, 1),
    0xC8: (2, 0, 0, 2), 0xC9: (0, 2, 0, 2), 0xCA: (2, 0, 2, 2), 0xCB: (0, 2, 2, 2),
    0xCC: (2, 2, 0, 2), 0xCD: (0, 0, 2, 2), 0xCE: (2, 2, 2, 2), 0xCF: (1, 0, 2, 2),
    0xD0: (2, 0, 1, 1), 0xD1: (0, 1, 2, 2), 0xD2: (0, 2, 1, 1), 0xD3: (2, 0, 0, 1),
    0xD4: (1, 0, 0, 2), 0xD5: (0, 1, 0, 2), 0xD6: (0, 2, 0, 1), 0xD7: (2, 2, 1, 1),
    0xD8: (1, 1, 2, 2),
}


def box_glyph(arms, height):
    """Draws a line-drawing character in the geometry of the fonts' single
    lines: a single vertical line in columns 3-4, a single horizontal line in
    row m; double lines are columns 1-2 and 5-6, rows m-1 and m+1. A double
    line is a band with its middle taken out; single lines are added on top."""
    up, down, left, right = arms
    m = 7 if height == 14 else 4
    core_c = (1, 6) if 2 in (up, down) else (3, 4)
    core_r = (m - 1, m + 1) if 2 in (left, right) else (m, m)
    vert_through = up == 2 and down == 2
    horiz_through = left == 2 and right == 2
    band, gap, single = set(), set(), set()

    def rect(target, c0, c1, r0, r1):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                target.add((c, r))

    if up == 2:
        rect(band, 1, 6, 0, core_r[1])
        rect(gap, 3, 4, 0, m)
    elif up == 1:
        rect(single, 3, 4, 0, m - 1 if horiz_through else core_r[1])
    if down == 2:
        rect(band, 1, 6, core_r[0], height - 1)
        rect(gap, 3, 4, m, height - 1)
    elif down == 1:
        rect(single, 3, 4, m + 1 if horiz_through else core_r[0], height - 1)
    if left == 2:
        rect(band, 0, core_c[1], m - 1, m + 1)
        rect(gap, 0, 4, m, m)
    elif left == 1:
        rect(single, 0, 2 if vert_through else core_c[1], m, m)
    if right == 2:
        rect(band, core_c[0], 7, m - 1, m + 1)
        rect(gap, 3, 7, m, m)
    elif right == 1:
        rect(single, 5 if vert_through else core_c[0], 7, m, m)
    pixels = (band - gap) | single
    return [sum(0x80 >> c for c in range(8) if (c, r) in pixels) for r in range(height)]


# Characters that show as an empty cell.
BLANKS = {0x0000, 0x0020, 0x00A0}


def build(path, want_height):
    height, glyphs, mapping = read_psf(path)
    if height != want_height:
        sys.exit("psf2cpp: %s is %d pixels high, %d expected" % (path, height, want_height))
    out, missing = [], []
    for code in range(256):
        u = cp437_unicode(code)
        rows = None
        if code in DOUBLE_BOX:
            rows = box_glyph(DOUBLE_BOX[code], height)
        elif u in OWN:
            rows = drawn_rows(OWN[u][height], height)
        elif u in mapping and (any(glyphs[mapping[u]]) or u in BLANKS):
            rows = glyphs[mapping[u]]
        elif u in DRAWN:
            rows = drawn_rows(DRAWN[u][height], height)
        elif u == 0x2310 and 0x00AC in mapping:
            # the reversed "not" sign is the mirror image of the "not" sign
            src = glyphs[mapping[0x00AC]]
            rows = [int(format(r, "08b")[::-1], 2) for r in src]
        else:
            for cand in ALTERNATES.get(u, []):
                if cand in mapping and (any(glyphs[mapping[cand]]) or u in BLANKS):
                    rows = glyphs[mapping[cand]]
                    break
        if rows is None:
            missing.append(code)
            rows = [0] * height
        out.append(rows)
    return out, missing


def emit(name, height, table):
    lines = ["const uint8_t %s[256 * %d] = {" % (name, height)]
    for code, rows in enumerate(table):
        lines.append("    " + ", ".join("0x%02X" % r for r in rows) + ",  // %d" % code)
    lines.append("};")
    return "\n".join(lines)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    font14, font8, outdir = sys.argv[1:]
    t14, m14 = build(font14, 14)
    t8, m8 = build(font8, 8)
    for label, missing in (("8x14", m14), ("8x8", m8)):
        if missing:
            sys.stderr.write("psf2cpp: %s font has no glyph for codes %s\n"
                             % (label, " ".join(str(c) for c in missing)))
    os.makedirs(outdir, exist_ok=True)
    header = """// Generated by tools/psf2cpp from the console fonts: do not edit.
// The PC character set in 8 x 14 and 8 x 8 cells, one byte a pixel row,
// the leftmost pixel in the most significant bit.
#pragma once
#include <cstdint>

namespace zelt::font {
extern const uint8_t vga14[256 * 14];
extern const uint8_t vga8[256 * 8];
}  // namespace zelt::font
"""
    source = "\n".join([
        "// Generated by tools/psf2cpp from the console fonts: do not edit.",
        '#include "DisplayFont.h"',
        "",
        "namespace zelt::font {",
        emit("vga14", 14, t14),
        emit("vga8", 8, t8),
        "}  // namespace zelt::font",
        "",
    ])
    for fname, text in (("DisplayFont.h", header), ("DisplayFont.cpp", source)):
        with open(os.path.join(outdir, fname), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
