#!/usr/bin/env python3
"""Draws the program's icon (a form sheet with a printed band) into mirovalt.ico:
16, 32 and 48 pixels, 32-bit with alpha. Run once; the .ico is kept in the tree."""
import struct

def draw(n):
    px = [[(0, 0, 0, 0)] * n for _ in range(n)]
    s = n / 16.0
    def rect(l, t, r, b, c):
        for y in range(int(t * s), int(b * s)):
            for x in range(int(l * s), int(r * s)):
                px[y][x] = c
    outline, paper = (70, 70, 80, 255), (255, 255, 255, 255)
    rect(2, 0, 13, 16, outline)
    rect(2 + 1 / s, 1 / s, 13 - 1 / s, 16 - 1 / s, paper)
    rect(3.5, 2, 11.5, 4.5, (40, 90, 170, 255))          # title band
    for top in (6, 8.5, 11):                               # field lines
        rect(3.5, top, 8, top + 1.2, (150, 150, 160, 255))
        rect(8.5, top, 11.5, top + 1.2, (90, 160, 90, 255))
    rect(9, 12.5, 16, 16, (60, 60, 70, 255))              # printer corner
    rect(10, 13.5, 15, 15, (200, 200, 210, 255))
    return px

def bmp(px):
    n = len(px)
    header = struct.pack('<IiiHHIIiiII', 40, n, n * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''.join(bytes(v for (r, g, b, a) in reversed_row for v in (b, g, r, a))
                    for reversed_row in reversed(px))
    mask_row = ((n + 31) // 32) * 4
    mask = bytes(mask_row * n)
    return header + rows + mask

sizes = [16, 32, 48]
images = [bmp(draw(n)) for n in sizes]
out = struct.pack('<HHH', 0, 1, len(sizes))
offset = 6 + 16 * len(sizes)
for n, data in zip(sizes, images):
    out += struct.pack('<BBBBHHII', n, n, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
out += b''.join(images)
open('mirovalt.ico', 'wb').write(out)
