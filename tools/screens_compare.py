#!/usr/bin/env python3
"""Side-by-side pictures of two sets of screenshots: before | after.

  tools/screens_compare.py [--half] BEFORE_DIR AFTER_DIR OUT_DIR [NAME...]

For every NAME.png in AFTER_DIR (or the names given), writes OUT_DIR/NAME.png:
the BEFORE_DIR picture on the left (a grey card when it has none), a thin
divider, the AFTER_DIR picture on the right; --half shrinks both to half
size first, to keep the set small. Plain Python: reads and writes 8-bit RGB
and RGBA PNGs without a library.
"""
import os
import struct
import sys
import zlib

GAP = 6
DIVIDER = (40, 40, 40)
MISSING = (128, 128, 128)


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA, not interlaced")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if channels == 4:  # onto white, as the pictures show on a page
            rgb = bytearray()
            for i in range(0, stride, 4):
                al = line[i + 3]
                rgb += bytes((line[i + k] * al + 255 * (255 - al)) // 255 for k in range(3))
            line = rgb
        rows.append(bytes(line))
    return width, height, rows


def filtered(rows):
    # Per row the filter whose output sums smallest (as signed bytes).
    out, prev = [], bytes(len(rows[0]))
    for row in rows:
        sub = bytes((row[i] - (row[i - 3] if i >= 3 else 0)) & 255 for i in range(len(row)))
        up = bytes((row[i] - prev[i]) & 255 for i in range(len(row)))
        cost = lambda line: sum(v if v < 128 else 256 - v for v in line)
        best = min(((0, row), (1, sub), (2, up)), key=lambda c: cost(c[1]))
        out.append(bytes([best[0]]) + best[1])
        prev = row
    return b"".join(out)


def half(picture):
    w, h, rows = picture
    out = []
    for y in range(0, h - 1, 2):
        a, b = rows[y], rows[y + 1]
        line = bytearray()
        for x in range(0, w - 1, 2):
            i = 3 * x
            line += bytes((a[i + k] + a[i + 3 + k] + b[i + k] + b[i + 3 + k] + 2) // 4 for k in range(3))
        out.append(bytes(line))
    return w // 2, h // 2, out


def write_png(path, width, rows):
    raw = filtered(rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    ihdr = struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def side_by_side(before, after):
    w, h, right = after
    left = before[2] if before and before[0] == w and before[1] == h else [bytes(MISSING) * w] * h
    gap = bytes(DIVIDER) * GAP
    return 2 * w + GAP, [left[y] + gap + right[y] for y in range(h)]


def main():
    args = sys.argv[1:]
    shrink = args[:1] == ["--half"]
    args = args[1:] if shrink else args
    if len(args) < 3:
        sys.exit(__doc__)
    before_dir, after_dir, out = args[:3]
    names = args[3:] or sorted(n[:-4] for n in os.listdir(after_dir) if n.endswith(".png"))
    os.makedirs(out, exist_ok=True)
    for name in names:
        size = half if shrink else (lambda p: p)
        after = size(read_png(os.path.join(after_dir, name + ".png")))
        b = os.path.join(before_dir, name + ".png")
        width, rows = side_by_side(size(read_png(b)) if os.path.exists(b) else None, after)
        write_png(os.path.join(out, name + ".png"), width, rows)
        print(name)


if __name__ == "__main__":
    main()
