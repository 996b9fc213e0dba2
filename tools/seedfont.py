#!/usr/bin/env python3
"""One-off seed of the glyph text art (graphics/fonts/*.txt) from the free
Terminus console fonts of Debian's console-setup-linux (SIL Open Font
Licence, see graphics/fonts/LICENSE-Terminus) plus the hand-made 5 x 7 dot
letters below. Run by hand once; the text art it writes is then edited by
hand and is what the build compiles. Not part of the build.

    tools/seedfont.py OUTDIR
"""
import gzip
import struct
import sys

CF = "/usr/share/consolefonts/"


def load_psf(path):
    """Glyph rows ('#'/'.') by Unicode character of a PSF1 or PSF2 font."""
    d = gzip.open(path).read()
    if d[:2] == b"\x36\x04":
        mode, h = d[2], d[3]
        n, w, hs = (512 if mode & 1 else 256), 8, 4
        glyphs = [["".join("#" if d[hs + i * h + r] >> (7 - c) & 1 else "." for c in range(8))
                   for r in range(h)] for i in range(n)]
        umap, p = {}, hs + n * h
        for i in range(n):
            while True:
                v = struct.unpack("<H", d[p:p + 2])[0]
                p += 2
                if v == 0xFFFF:
                    break
                if v != 0xFFFE:
                    umap.setdefault(chr(v), i)
        return {ch: glyphs[i] for ch, i in umap.items()}
    _, _, hs, _, n, bpg, h, w = struct.unpack("<8I", d[:32])
    rb = (w + 7) // 8
    glyphs = []
    for i in range(n):
        g = d[hs + i * bpg:hs + (i + 1) * bpg]
        rows = []
        for r in range(h):
            v = int.from_bytes(g[r * rb:(r + 1) * rb], "big")
            rows.append("".join("#" if v >> (rb * 8 - 1 - c) & 1 else "." for c in range(w)))
        glyphs.append(rows)
    umap = {}
    for i, ent in enumerate(d[hs + n * bpg:].split(b"\xff")[:n]):
        for ch in ent.split(b"\xfe")[0].decode("utf-8"):
            umap.setdefault(ch, i)
    return {ch: glyphs[i] for ch, i in umap.items()}


def ink(rows):
    xs = [j for r in rows for j, c in enumerate(r) if c == "#"]
    return (min(xs), max(xs)) if xs else None


def crop(rows, top, n):
    return rows[top:top + n]


def cols(rows, a, b):
    return [r[a:b + 1] for r in rows]


def place(rows, width, left):
    """Ink columns of rows put at column left of a glyph width wide."""
    e = ink(rows)
    out = []
    for r in rows:
        s = r[e[0]:e[1] + 1] if e else ""
        line = ("." * left + s + "." * width)[:width]
        out.append(line)
    if e and left + e[1] - e[0] + 1 > width:
        raise SystemExit("glyph does not fit")
    return out


def blank(width, height):
    return ["." * width for _ in range(height)]


KAM = {
    0x80: "Č", 0x81: "ü", 0x82: "é", 0x83: "ď", 0x84: "ä", 0x85: "Ď", 0x86: "Ť", 0x87: "č",
    0x88: "ě", 0x89: "Ě", 0x8B: "Í", 0x8E: "Ä", 0x8F: "Á", 0x90: "É", 0x91: "ž", 0x92: "Ž",
    0x94: "ö", 0x95: "Ó", 0x96: "ů", 0x97: "Ú", 0x98: "ý", 0x9A: "Ü", 0x9B: "Š", 0x9D: "Ý",
    0x9E: "Ř", 0x9F: "ť", 0xA0: "á", 0xA1: "í", 0xA2: "ó", 0xA3: "ú", 0xA4: "ň", 0xA5: "Ň",
    0xA6: "Ů", 0xA8: "š", 0xA9: "ř",
}
SMALL_KAM = [c for c in KAM]
LARGE_KAM = [c for c in KAM if c not in (0x81, 0x84, 0x8E, 0x94, 0x9A)]

# 5 x 7 dot-matrix letters in the style of the controller's old text display
DOTS = {
' ':".....|.....|.....|.....|.....|.....|.....",
'!':"..#..|..#..|..#..|..#..|..#..|.....|..#..",
'"':".#.#.|.#.#.|.#.#.|.....|.....|.....|.....",
'#':".#.#.|.#.#.|#####|.#.#.|#####|.#.#.|.#.#.",
'$':"..#..|.####|#.#..|.###.|..#.#|####.|..#..",
'%':"##...|##..#|...#.|..#..|.#...|#..##|...##",
'&':".##..|#..#.|#.#..|.#...|#.#.#|#..#.|.##.#",
"'":".##..|..#..|.#...|.....|.....|.....|.....",
'(':"...#.|..#..|.#...|.#...|.#...|..#..|...#.",
')':".#...|..#..|...#.|...#.|...#.|..#..|.#...",
'*':".....|..#..|#.#.#|.###.|#.#.#|..#..|.....",
'+':".....|..#..|..#..|#####|..#..|..#..|.....",
',':".....|.....|.....|.....|.##..|..#..|.#...",
'-':".....|.....|.....|#####|.....|.....|.....",
'.':".....|.....|.....|.....|.....|.##..|.##..",
'/':".....|....#|...#.|..#..|.#...|#....|.....",
'0':".###.|#...#|#..##|#.#.#|##..#|#...#|.###.",
'1':"..#..|.##..|..#..|..#..|..#..|..#..|.###.",
'2':".###.|#...#|....#|...#.|..#..|.#...|#####",
'3':"#####|...#.|..#..|...#.|....#|#...#|.###.",
'4':"...#.|..##.|.#.#.|#..#.|#####|...#.|...#.",
'5':"#####|#....|####.|....#|....#|#...#|.###.",
'6':"..##.|.#...|#....|####.|#...#|#...#|.###.",
'7':"#####|....#|...#.|..#..|.#...|.#...|.#...",
'8':".###.|#...#|#...#|.###.|#...#|#...#|.###.",
'9':".###.|#...#|#...#|.####|....#|...#.|.##..",
':':".....|.##..|.##..|.....|.##..|.##..|.....",
';':".....|.##..|.##..|.....|.##..|..#..|.#...",
'<':"...#.|..#..|.#...|#....|.#...|..#..|...#.",
'=':".....|.....|#####|.....|#####|.....|.....",
'>':".#...|..#..|...#.|....#|...#.|..#..|.#...",
'?':".###.|#...#|....#|...#.|..#..|.....|..#..",
'@':".###.|#...#|....#|.##.#|#.#.#|#.#.#|.###.",
'A':".###.|#...#|#...#|#...#|#####|#...#|#...#",
'B':"####.|#...#|#...#|####.|#...#|#...#|####.",
'C':".###.|#...#|#....|#....|#....|#...#|.###.",
'D':"###..|#..#.|#...#|#...#|#...#|#..#.|###..",
'E':"#####|#....|#....|####.|#....|#....|#####",
'F':"#####|#....|#....|####.|#....|#....|#....",
'G':".###.|#...#|#....|#.###|#...#|#...#|.####",
'H':"#...#|#...#|#...#|#####|#...#|#...#|#...#",
'I':".###.|..#..|..#..|..#..|..#..|..#..|.###.",
'J':"..###|...#.|...#.|...#.|...#.|#..#.|.##..",
'K':"#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#",
'L':"#....|#....|#....|#....|#....|#....|#####",
'M':"#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#",
'N':"#...#|#...#|##..#|#.#.#|#..##|#...#|#...#",
'O':".###.|#...#|#...#|#...#|#...#|#...#|.###.",
'P':"####.|#...#|#...#|####.|#....|#....|#....",
'Q':".###.|#...#|#...#|#...#|#.#.#|#..#.|.##.#",
'R':"####.|#...#|#...#|####.|#.#..|#..#.|#...#",
'S':".####|#....|#....|.###.|....#|....#|####.",
'T':"#####|..#..|..#..|..#..|..#..|..#..|..#..",
'U':"#...#|#...#|#...#|#...#|#...#|#...#|.###.",
'V':"#...#|#...#|#...#|#...#|#...#|.#.#.|..#..",
'W':"#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#.",
'X':"#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#",
'Y':"#...#|#...#|#...#|.#.#.|..#..|..#..|..#..",
'Z':"#####|....#|...#.|..#..|.#...|#....|#####",
'[':".###.|.#...|.#...|.#...|.#...|.#...|.###.",
'\\':".....|#....|.#...|..#..|...#.|....#|.....",
']':".###.|...#.|...#.|...#.|...#.|...#.|.###.",
'^':"..#..|.#.#.|#...#|.....|.....|.....|.....",
'_':".....|.....|.....|.....|.....|.....|#####",
'`':".#...|..#..|...#.|.....|.....|.....|.....",
'a':".....|.....|.###.|....#|.####|#...#|.####",
'b':"#....|#....|#.##.|##..#|#...#|#...#|####.",
'c':".....|.....|.###.|#....|#....|#...#|.###.",
'd':"....#|....#|.##.#|#..##|#...#|#...#|.####",
'e':".....|.....|.###.|#...#|#####|#....|.###.",
'f':"..##.|.#..#|.#...|###..|.#...|.#...|.#...",
'g':".....|.####|#...#|#...#|.####|....#|.###.",
'h':"#....|#....|#.##.|##..#|#...#|#...#|#...#",
'i':"..#..|.....|.##..|..#..|..#..|..#..|.###.",
'j':"...#.|.....|..##.|...#.|...#.|#..#.|.##..",
'k':"#....|#....|#..#.|#.#..|##...|#.#..|#..#.",
'l':".##..|..#..|..#..|..#..|..#..|..#..|.###.",
'm':".....|.....|##.#.|#.#.#|#.#.#|#...#|#...#",
'n':".....|.....|#.##.|##..#|#...#|#...#|#...#",
'o':".....|.....|.###.|#...#|#...#|#...#|.###.",
'p':".....|.....|####.|#...#|####.|#....|#....",
'q':".....|.....|.##.#|#..##|.####|....#|....#",
'r':".....|.....|#.##.|##..#|#....|#....|#....",
's':".....|.....|.###.|#....|.###.|....#|####.",
't':".#...|.#...|###..|.#...|.#...|.#..#|..##.",
'u':".....|.....|#...#|#...#|#...#|#..##|.##.#",
'v':".....|.....|#...#|#...#|#...#|.#.#.|..#..",
'w':".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#.",
'x':".....|.....|#...#|.#.#.|..#..|.#.#.|#...#",
'y':".....|.....|#...#|#...#|.####|....#|.###.",
'z':".....|.....|#####|...#.|..#..|.#...|#####",
'{':"...#.|..#..|..#..|.#...|..#..|..#..|...#.",
'|':"..#..|..#..|..#..|..#..|..#..|..#..|..#..",
'}':".#...|..#..|..#..|...#.|..#..|..#..|.#...",
}
DOTS["→"] = ".....|..#..|...#.|#####|...#.|..#..|....."
DOTS["←"] = ".....|..#..|.#...|#####|.#...|..#..|....."


def dots(ch, width, left=0):
    rows = DOTS[ch].split("|")
    return [("." * left + r + "." * width)[:width] for r in rows]


class Art:
    def __init__(self, title):
        self.lines = [title]
        self.seen = set()

    def add(self, code, width, height, rows, note=""):
        assert code not in self.seen, hex(code)
        self.seen.add(code)
        assert rows is None or (len(rows) == height and all(len(r) == width for r in rows)), hex(code)
        self.lines.append("")
        self.lines.append(f"glyph {code:02X} {width} {height}" + (f"  {note}" if note else ""))
        if rows and any("#" in r for r in rows):
            self.lines.extend(rows)

    def write(self, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(self.lines) + "\n")


def note(ch):
    return repr(ch) if ch != " " else "space"


def with_apostrophe(rows, width, left, gap):
    """A lower-case letter (d, t) followed by the Czech apostrophe-like caron."""
    body = place(rows, width, left)
    e = ink(body)
    x = e[1] + 1 + gap
    top = next(i for i, r in enumerate(body) if "#" in r)
    out = [list(r) for r in body]
    return out, x, top


def system(out):
    t14 = load_psf(CF + "Uni2-Terminus14.psf.gz")
    a = Art("; SYSTEM: the soft-key and value face, 12 rows, proportional.\n"
            "; Seeded from Terminus 8x14 (SIL OFL, see LICENSE-Terminus).")
    for c in range(1, 16):
        a.add(c, c, 12, None, "spacer")
    fixed = {" ": 7, ".": 5, ",": 5, "-": 6}
    for c in range(0x20, 0x7F):
        ch = chr(c)
        src = t14[ch]
        ys = [i for i, r in enumerate(src) if "#" in r] or [2]
        top = min(2, ys[0])
        top = max(top, ys[-1] - 11)  # a glyph of 13 ink rows loses its top row
        rows = crop(src, top, 12)
        e = ink(rows)
        if ch in fixed:
            w = fixed[ch]
        elif ch.isdigit():
            w = 7
        else:
            w = max(5, min(8, e[1] - e[0] + 2))
        if e is None:
            a.add(c, w, 12, None, note(ch))
            continue
        iw = e[1] - e[0] + 1
        if iw > w - 1:
            rows = cols(rows, e[0], e[0] + w - 2)
            iw = w - 1
        left = (w - 1 - iw) // 2 if (ch in fixed or ch.isdigit() or w == 5) else 0
        a.add(c, w, 12, place(rows, w, left), note(ch))
    cc = crop(t14["©"], 2, 12)
    a.add(0x7F, 8, 12, place(cc, 8, 0), "circled C")
    red = {0xA5: ("%", 7), 0xA6: ("µ", 8), 0xAD: ("-", 7), 0xAE: (".", 5)}
    for d in range(10):
        red[0xB0 + d] = (str(d), 7)
    for code, (ch, w) in sorted(red.items()):
        if ch == "µ":
            rows = dots("u", w, 1) + ["." + "#...." + ".." , "." + "#...." + ".."]
            a.add(code, w, 9, rows, "reduced micro sign")
        else:
            a.add(code, w, 7, dots(ch, w, 0 if w >= 6 else 0), "reduced " + note(ch))
    a.write(out + "/SYSTEM.txt")


def small(out):
    t12 = load_psf(CF + "Uni2-Terminus12x6.psf.gz")
    a = Art("; SMALL: the compact face of lists and messages, 12 rows.\n"
            "; Seeded from Terminus 6x12 (SIL OFL, see LICENSE-Terminus).")
    for c in range(1, 16):
        a.add(c, c, 12, None, "spacer")
    for c in range(0x20, 0x7F):
        ch = chr(c)
        rows = t12[ch]
        e = ink(rows)
        if ch == " " or ch.isdigit():
            w = 6
        elif ch in ".,":
            w = 4
        else:
            w = max(4, min(6, e[1] - e[0] + 2))
        if e is None:
            a.add(c, w, 12, None, note(ch))
            continue
        iw = e[1] - e[0] + 1
        if iw > w - 1:
            rows = cols(rows, e[0], e[0] + w - 2)
            iw = w - 1
        left = (w - 1 - iw) // 2
        a.add(c, w, 12, place(rows, w, left), note(ch))
    a.add(0x7F, 8, 12, place(t12["©"], 8, 1), "circled C")
    for code in SMALL_KAM:
        ch = KAM[code]
        if ch in "ďť":
            base = t12["d" if ch == "ď" else "t"]
            w = 8 if ch == "ď" else 7
            body = place(base, w, 0)
            e = ink(body)
            x = e[1] + 2
            top = next(i for i, r in enumerate(body) if "#" in r)
            rr = [list(r) for r in body]
            rr[top][x] = "#"
            rr[top + 1][x] = "#"
            rr[top + 2][x - 1] = "#"
            a.add(code, w, 12, ["".join(r) for r in rr], note(ch))
            continue
        a.add(code, 6, 12, place(t12[ch], 6, 0), note(ch))
    red = {0xAD: ("-", 6), 0xAE: (".", 5), 0xBD: ("=", 8)}
    for d in range(10):
        red[0xB0 + d] = (str(d), 6)
    for c in range(26):
        red[0xC1 + c] = (chr(0x41 + c), 6)
    for code, (ch, w) in sorted(red.items()):
        a.add(code, w, 7, dots(ch, w, 1 if w == 8 else 0), "reduced " + note(ch))
    for code, w in ((0xDE, 5), (0xDF, 6), (0xFE, 4), (0xFF, 6)):
        a.add(code, w, 7, None, "reduced blank")
    a.add(0xE1, 6, 12, place(t12["ß"], 6, 0), "sharp s")
    box = ["............"] * 2 + ["#########..."] + ["#.......#..."] * 7 + ["#########..."] + ["............"]
    a.add(0xF0, 12, 12, box, "check box, empty")
    tick = [list(r) for r in box]
    for i, (y, x) in enumerate(((5, 6), (6, 5), (7, 4), (8, 3), (7, 2), (6, 1), (4, 7), (3, 8), (2, 9), (6, 2), (7, 3))):
        tick[y][x] = "#"
    a.add(0xF1, 12, 12, ["".join(r) for r in tick], "check box, ticked")
    a.write(out + "/SMALL.txt")


def large(out):
    t24 = load_psf(CF + "Uni2-TerminusBold24x12.psf.gz")
    t22 = load_psf(CF + "Uni2-TerminusBold22x11.psf.gz")
    a = Art("; LARGE: the 24-row face of titles and value windows.\n"
            "; Seeded from Terminus Bold 12x24 and 11x22 (SIL OFL, see LICENSE-Terminus).")
    for c in range(1, 16):
        a.add(c, min(16, 2 * c), 24, None, "spacer")
    for c in range(0x20, 0x7F):
        if c == 0x40:
            continue
        ch = chr(c)
        rows = t24[ch]
        e = ink(rows)
        if ch == " ":
            w = 14
        elif ch.isdigit():
            w = 13
        elif ch in ".,":
            w = 10
        elif ch == "-":
            w = 12
        else:
            w = max(10, min(16, e[1] - e[0] + 4))
        if e is None:
            a.add(c, w, 24, None, note(ch))
            continue
        iw = e[1] - e[0] + 1
        left = (w - iw) // 2
        a.add(c, w, 24, place(rows, w, left), note(ch))
    i_rows = t24["I"]
    a.add(0x7F, 9, 24, place(i_rows, 9, 1), "narrow capital I")
    a.add(0x81, 15, 24, blank(15, 24), "open hand")
    for code in LARGE_KAM:
        ch = KAM[code]
        w = {"ď": 16, "ť": 16, "ř": 12}.get(ch, 14)
        if ch in "ďť":
            base = t24["d" if ch == "ď" else "t"]
            body = place(base, w, 1)
            e = ink(body)
            x = e[1] + 2
            top = next(i for i, r in enumerate(body) if "#" in r)
            rr = [list(r) for r in body]
            for y, xs in ((top, (x, x + 1)), (top + 1, (x, x + 1)), (top + 2, (x, x + 1)), (top + 3, (x,)), (top + 4, (x - 1,))):
                for xx in xs:
                    rr[y][xx] = "#"
            a.add(code, w, 24, ["".join(r) for r in rr], note(ch))
            continue
        rows = t24[ch]
        e = ink(rows)
        left = (w - (e[1] - e[0] + 1)) // 2
        a.add(code, w, 24, place(rows, w, left), note(ch))
    red = {0xAA: ("*", 14), 0xAD: ("-", 11), 0xAE: (".", 9), 0xBC: ("<", 14), 0xBD: ("=", 14),
           0xBE: (">", 14), 0xC1: ("A", 11), 0xCD: ("-", 11), 0xD6: ("V", 11), 0xD8: ("X", 11),
           0xDA: ("Z", 11)}
    for d in range(10):
        red[0xB0 + d] = (str(d), 11)
    for code, (ch, w) in sorted(red.items()):
        rows = crop(t22[ch], 3, 14)
        e = ink(rows)
        left = (w - (e[1] - e[0] + 1)) // 2
        a.add(code, w, 14, place(rows, w, left), "reduced " + note(ch))
    a.add(0xDF, 13, 14, None, "reduced blank, digit wide")
    a.add(0xAC, 0, 14, None, "height only")
    a.add(0xAF, 0, 14, None, "height only")
    a.write(out + "/LARGE.txt")


def symbol(out):
    a = Art("; SYMBOL: pictograms and the 6 x 7 letters of the old text display.")
    a.add(0x10, 15, 15, blank(15, 15), "hand wheel, outline")
    a.add(0x11, 15, 15, blank(15, 15), "hand wheel, face")
    for code, n in ((0x12, "x10"), (0x13, "x20"), (0x14, "x100")):
        a.add(code, 15, 6, blank(15, 6), "step " + n)
    a.add(0x15, 5, 1, None, "blank")
    for code in range(0x16, 0x1E):
        w = 14 if code % 2 == 0 else 11
        a.add(code, w, 20, blank(w, 20), "help icon layer")
    for code in list(range(0x20, 0x26)) + list(range(0x30, 0x39)):
        w = 12 if code == 0x22 else 16
        a.add(code, w, 24, blank(w, 24), "pictogram")
    a.add(0xA0, 6, 7, None, "blank")
    for c in range(0x21, 0x7E):
        a.add(0x80 + c, 6, 7, dots(chr(c), 6), note(chr(c)))
    a.add(0xFE, 6, 7, dots("→", 6), "right arrow")
    a.add(0xFF, 6, 7, dots("←", 6), "left arrow")
    a.write(out + "/SYMBOL.txt")


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "graphics/fonts"
    system(out)
    small(out)
    large(out)
    symbol(out)
