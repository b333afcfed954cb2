#!/usr/bin/env python3
# Writes engine/text/builtin_font_data.cpp: the packed stroke codes and the
# character index of the four built-in fixed-pitch fonts, made from the
# hand-drawn shapes in data/builtin_fonts/standard.txt.
#
# Standard is the table itself. Lefont is the same shapes on a grid of
# 15 units to the character height, a full height wide; Tefont on a coarse
# grid of 6; Triplex Roman on a grid of 26, every stroke drawn three times a
# unit apart for a heavy line. Each font holds exactly the number of codes
# the drawer's tables are made for: straight segments are split at grid
# points (the shape does not change) until a font reaches its count, and
# collinear points are dropped when it has too many.
#
# Run from the repository root after changing the shapes; the output is kept
# in the tree:
#   python3 scripts/make_builtin_fonts.py
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "data", "builtin_fonts", "standard.txt")
OUTPUT = os.path.join(ROOT, "engine", "text", "builtin_font_data.cpp")

FIRST, LAST = 32, 130
MOST_POINTS_PER_GLYPH = 100


def read_shapes(path):
    shapes = {}
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            parts = line.split()
            code = int(parts[0])
            if code < FIRST or code > LAST or code in shapes:
                sys.exit(f"{path}:{number}: code {code} out of range or repeated")
            strokes = []
            for word in parts[2:]:
                stroke = []
                for point in word.split("-"):
                    x, y = (int(v) for v in point.split(","))
                    if not (0 <= x <= 15 and 0 <= y <= 15):
                        sys.exit(f"{path}:{number}: point {point} off the grid")
                    stroke.append((x, y))
                if len(stroke) < 2:
                    sys.exit(f"{path}:{number}: a stroke needs two points")
                strokes.append(stroke)
            shapes[code] = strokes
    missing = [c for c in range(FIRST, LAST + 1) if c not in shapes]
    if missing:
        sys.exit(f"{path}: codes without a line: {missing}")
    return shapes


def rounded(v):
    return int(math.floor(v + 0.5))


def mapped(shapes, sx, sy, baseline, copies, max_x, max_y, skip=()):
    """The shapes on another grid: x * sx, baseline + (y - 3) * sy, each stroke
    drawn once per copy offset; repeated points dropped."""
    out = {}
    for code, strokes in shapes.items():
        glyph = []
        if code not in skip:
            for stroke in strokes:
                for dx, dy in copies:
                    s = []
                    for x, y in stroke:
                        p = (min(max(rounded(x * sx) + dx, 0), max_x),
                             min(max(rounded(baseline + (y - 3) * sy) + dy, 0), max_y))
                        if not s or s[-1] != p:
                            s.append(p)
                    if len(s) == 1:
                        # A dot that the coarse grid closed up: keep a mark.
                        s.append(s[0])
                    glyph.append(s)
        out[code] = glyph
    return out


def total(glyphs):
    return sum(len(s) for g in glyphs.values() for s in g)


def glyph_size(glyph):
    return sum(len(s) for s in glyph)


def split_segments(glyphs, wanted):
    """Adds grid points on straight segments, longest first, until `wanted`."""
    while total(glyphs) < wanted:
        best = None
        for code in sorted(glyphs):
            glyph = glyphs[code]
            if glyph_size(glyph) >= MOST_POINTS_PER_GLYPH:
                continue
            for si, s in enumerate(glyph):
                for k in range(len(s) - 1):
                    (x0, y0), (x1, y1) = s[k], s[k + 1]
                    dx, dy = x1 - x0, y1 - y0
                    g = math.gcd(abs(dx), abs(dy))
                    if g < 2:
                        continue  # no grid point inside the segment
                    length = math.hypot(dx, dy)
                    if best is None or length > best[0]:
                        best = (length, code, si, k, g)
        if best is None:
            sys.exit("no segment left to split")
        _, code, si, k, g = best
        s = glyphs[code][si]
        (x0, y0), (x1, y1) = s[k], s[k + 1]
        half = g // 2
        s.insert(k + 1, (x0 + (x1 - x0) // g * half, y0 + (y1 - y0) // g * half))


def drop_collinear(glyphs, wanted):
    """Drops inner points that lie on the line through their neighbours."""
    for code in sorted(glyphs, reverse=True):
        for s in glyphs[code]:
            k = 1
            while k < len(s) - 1 and total(glyphs) > wanted:
                (x0, y0), (x1, y1), (x2, y2) = s[k - 1], s[k], s[k + 1]
                cross = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0)
                between = min(x0, x2) <= x1 <= max(x0, x2) and min(y0, y2) <= y1 <= max(y0, y2)
                if cross == 0 and between and s[k - 1] != s[k + 1]:
                    del s[k]
                else:
                    k += 1
    if total(glyphs) != wanted:
        sys.exit(f"cannot bring the font to {wanted} codes (it has {total(glyphs)})")


def fitted(glyphs, wanted):
    if total(glyphs) < wanted:
        split_segments(glyphs, wanted)
    elif total(glyphs) > wanted:
        drop_collinear(glyphs, wanted)
    return glyphs


def packed(glyphs, x_shift, pen_up):
    codes, index = [], []
    for code in range(FIRST, LAST + 1):
        glyph = glyphs[code]
        n = glyph_size(glyph)
        if n > MOST_POINTS_PER_GLYPH:
            sys.exit(f"code {code} has {n} points")
        index += [n, len(codes) + 1] if n else [0, 0]
        for s in glyph:
            for k, (x, y) in enumerate(s):
                codes.append(((x << x_shift) | y) + (pen_up if k == 0 else 0))
    return codes, index


def check_standard(codes, index):
    def row(c):
        return tuple(index[2 * (c - FIRST):2 * (c - FIRST) + 2])

    def span(a, b):
        return sum(index[2 * (c - FIRST)] for c in range(a, b + 1))

    expected = {32: (0, 0), 33: (10, 1), 65: (5, 258), 126: (6, 668), 127: (0, 0), 128: (6, 674),
                129: (11, 680), 130: (10, 691)}
    wrong = {c: row(c) for c, r in expected.items() if row(c) != r}
    a_codes = codes[257:262]
    if wrong or len(codes) != 700 or a_codes != [0x103, 0x4D, 0x83, 0x128, 0x68]:
        sys.exit(f"Standard: {len(codes)} codes; rows that differ: {wrong}; A: {[hex(v) for v in a_codes]}; "
                 f"codes 34-64 hold {span(34, 64)} (247 wanted), 66-125 hold {span(66, 125)} (405 wanted)")


def c_array(name, ctype, values, per_line):
    lines = [f"const {ctype} {name}[] = {{"]
    for i in range(0, len(values), per_line):
        chunk = values[i:i + per_line]
        if ctype == "std::uint16_t":
            lines.append("    " + ", ".join(f"0x{v:X}" for v in chunk) + ",")
        else:
            lines.append("    " + ", ".join(str(v) for v in chunk) + ",")
    lines.append("};")
    return "\n".join(lines)


def main():
    shapes = read_shapes(SOURCE)
    standard = {c: [list(s) for s in strokes] for c, strokes in shapes.items()}
    fonts = [
        ("standard", standard, 4, 256, 700),
        # The plus-minus sign at 128 belongs to Standard alone.
        ("lefont", fitted(mapped(shapes, 15 / 8, 1.5, 4, [(0, 0)], 15, 31, skip={128}), 813), 5, 512, 813),
        ("tefont", fitted(mapped(shapes, 0.75, 0.6, 2, [(0, 0)], 7, 15, skip={128}), 666), 4, 128, 666),
        ("triplex", fitted(mapped(shapes, 3.0, 2.6, 8, [(0, 0), (1, 0), (0, 1)], 63, 63, skip={128}), 3243),
         6, 4096, 3243),
    ]
    out = [
        "// The packed stroke codes and character index of the four built-in",
        "// fixed-pitch fonts (Standard, Lefont, Tefont, Triplex Roman).",
        "// Written by scripts/make_builtin_fonts.py from",
        "// data/builtin_fonts/standard.txt; do not edit by hand.",
        '#include "engine/text/builtin_font_data.h"',
        "",
        "namespace {",
        "",
    ]
    for name, glyphs, x_shift, pen_up, wanted in fonts:
        codes, index = packed(glyphs, x_shift, pen_up)
        if len(codes) != wanted:
            sys.exit(f"{name}: {len(codes)} codes, {wanted} wanted")
        if name == "standard":
            check_standard(codes, index)
        out.append(c_array(f"{name}_codes", "std::uint16_t", codes, 10))
        out.append("")
        out.append(c_array(f"{name}_index", "std::int32_t", index, 10))
        out.append("")
    out.append("}  // namespace")
    out.append("")
    for name, *_ in fonts:
        out.append(f"BuiltinFontData {name}_font_data() {{ return {{{name}_codes, {name}_index}}; }}")
    out.append("")
    with open(OUTPUT, "w", encoding="ascii") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
