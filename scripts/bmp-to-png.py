#!/usr/bin/env python3
"""Turns an uncompressed 8-bit BMP (a pipola-headless shot, a golden) into a PNG.

    scripts/bmp-to-png.py shot.bmp [shot.png] [--scale N]

Uses only the standard library; the PNG is written beside the BMP unless named.
"""
import argparse
import struct
import sys
import zlib


def read_bmp(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        sys.exit(f"{path}: not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    header = struct.unpack_from("<I", data, 14)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits, compression = struct.unpack_from("<HI", data, 28)
    colours = struct.unpack_from("<I", data, 46)[0] or 256
    if bits != 8 or compression != 0:
        sys.exit(f"{path}: only uncompressed 8-bit pictures are read")
    table = data[14 + header:14 + header + 4 * colours]
    palette = [(table[4 * i + 2], table[4 * i + 1], table[4 * i]) for i in range(colours)]
    stride = (width + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source = y if height < 0 else abs(height) - 1 - y
        start = offset + source * stride
        rows.append(data[start:start + width])
    return width, abs(height), palette, rows


def write_png(path, width, height, palette, rows, scale):
    raw = bytearray()
    for row in rows:
        line = b"".join(bytes(palette[i]) * scale for i in row)
        for _ in range(scale):
            raw += b"\0" + line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width * scale, height * scale, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw)))
                  + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description="8-bit BMP to PNG")
    parser.add_argument("bmp")
    parser.add_argument("png", nargs="?")
    parser.add_argument("--scale", type=int, default=1, help="whole factor to enlarge by (default 1)")
    args = parser.parse_args()
    png = args.png or (args.bmp[:-4] if args.bmp.lower().endswith(".bmp") else args.bmp) + ".png"
    width, height, palette, rows = read_bmp(args.bmp)
    write_png(png, width, height, palette, rows, max(1, args.scale))
    print(png)


if __name__ == "__main__":
    main()
