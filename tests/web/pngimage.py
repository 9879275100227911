"""Reads the pixels of a PNG image (8 bits a channel, RGB or RGBA, not
interlaced), as the browsers' screenshots are, and of a binary PPM image."""
import struct
import zlib


def _unfilter(rows, stride, channels):
    previous = bytearray(stride)
    for filter_type, row in rows:
        row = bytearray(row)
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if filter_type == 1:
                row[i] = (row[i] + left) & 0xFF
            elif filter_type == 2:
                row[i] = (row[i] + up) & 0xFF
            elif filter_type == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif filter_type == 4:
                estimate = left + up - up_left
                distances = (abs(estimate - left), abs(estimate - up), abs(estimate - up_left))
                row[i] = (row[i] + (left, up, up_left)[distances.index(min(distances))]) & 0xFF
        previous = row
        yield row


def png_pixels(data):
    """The width, the height and the rows of (r, g, b) tuples."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG image"
    position, compressed = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, "an unexpected kind of PNG image"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            compressed += body
        position += 12 + length
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows = [(raw[y * (stride + 1)], raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)]) for y in range(height)]
    pixels = [[tuple(row[x * channels:x * channels + 3]) for x in range(width)] for row in _unfilter(rows, stride, channels)]
    return width, height, pixels


def ppm_pixels(data):
    """The same of a binary PPM image (P6, 255 levels) as rom_tool writes."""
    magic, size, levels, body = data.split(b"\n", 3)
    assert magic == b"P6" and levels == b"255", "not a binary PPM image"
    width, height = (int(number) for number in size.split())
    pixels = [[tuple(body[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)] for y in range(height)]
    return width, height, pixels
