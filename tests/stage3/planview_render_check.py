#!/usr/bin/env python3
"""Renders planview's picture of the worked example in a real browser and checks it.

Usage: planview_render_check.py BIN_DIR [--font FAMILY]

Runs BIN_DIR/planview on the worked example's shortest-connections file in a
scratch directory, checks that the picture is well-formed XML with an <svg>
root, renders it with headless Chromium to a PNG and checks the colour at the
centre of a few cells, of an arrowhead, of a step's circle, of the
start-zone corner and of the legend's swatches.
With --font, Chinese text is set in FAMILY alone (a fontconfig file of the
check's own, in BIN_DIR/../fontconfig). Exits 1 on the first fault, naming the
font of the picture's Chinese text.
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import chinese_font  # noqa: E402

FIXTURES = os.path.join(HERE, "..", "fixtures", "stage3")

CELL, MARGIN = 40, 40  # the picture's geometry: positions of 40 pixels inside a margin of 40

# (what, row number, column number, dx, dy, colour) for the worked example: the
# pixel at the centre of position (row, column), moved by (dx, dy).
EXPECTED = [
    ("cover tint of 1, blue second pair", 2, 6, 0, 0, "#c6dbef"),
    ("cover tint of 7, green anchor pair", 5, 6, 0, 0, "#74c476"),
    ("cover tint of 8, yellow anchor pair", 5, 2, 0, 0, "#ffd54f"),
    ("cover tint of 6, red anchor pair", 6, 7, 0, 0, "#fb6a4a"),
    ("route of 5", 1, 2, 0, 0, "#08306b"),
    ("route of 1", 2, 3, 0, 0, "#2171b5"),
    ("route of 8", 5, 4, 0, 0, "#9c7400"),
    ("route of 6", 7, 5, 0, 0, "#67000d"),
    ("route of 4", 8, 3, 0, 0, "#b8860b"),
    ("block of 3, beside its number", 4, 6, 12, 0, "#1e7b3c"),
    ("block of 4, beside its number", 8, 1, 12, 0, "#b8860b"),
    ("arrowhead of 5 into its last end", 1, 4, -21, 0, "#000000"),
    ("ring of step 3's circle at 5's first end", 1, 1, -14, -25, "#000000"),
    ("start-zone corner (9,9)", 9, 9, 0, 0, "#222222"),
    ("corner (0,0), not the start zone", 0, 0, 0, 0, "#ffffff"),
    # The legend under the instructions, right of the ring (column number 10).
    ("legend: the start-zone square", 9, 10, 51, 15, "#222222"),
    ("legend: the light shade of blue", 9, 10, 46, 33, "#c6dbef"),
    ("legend: the deep shade of blue", 9, 10, 55, 33, "#6baed6"),
]


def fail(message):
    print("planview render check: " + message, file=sys.stderr)
    sys.exit(1)


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind, body = data[pos + 4 : pos + 8], data[pos + 8 : pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        fail("unexpected PNG format %r" % (header,))
    channels = 3 if colour_type == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x * channels : x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def main():
    parser = argparse.ArgumentParser(description="Renders planview's picture and checks its colours.")
    parser.add_argument("bin_dir", help="the folder of planview")
    parser.add_argument("--font", help="the only font for Chinese text (a fontconfig family)")
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    planview = os.path.join(bin_dir, "planview")
    browser = shutil.which("chromium")
    for tool in ("chromium", "fc-list", "fc-match"):
        if shutil.which(tool) is None:
            fail(tool + " is not installed")
    scratch = tempfile.mkdtemp(prefix="planview-render-")
    try:
        env = dict(os.environ)
        if args.font:
            env = chinese_font.environment(args.font, os.path.join(bin_dir, "..", "fontconfig"))
        shutil.copy(os.path.join(FIXTURES, "worked_shortest.txt"), os.path.join(scratch, "最短连接方式.txt"))
        run = subprocess.run([planview], cwd=scratch, capture_output=True, text=True)
        if run.returncode != 0:
            fail("planview exited with %d: %s" % (run.returncode, run.stderr.strip()))
        picture = os.path.join(scratch, "最后结果.svg")

        try:
            root = ElementTree.parse(picture).getroot()
        except ElementTree.ParseError as e:
            fail("the picture is not well-formed XML: %s" % e)
        if root.tag != "{http://www.w3.org/2000/svg}svg":
            fail("the root element is %s, not an SVG <svg>" % root.tag)
        width, height = int(root.get("width")), int(root.get("height"))
        font = chinese_font.used_for_chinese(chinese_font.families_of(root.get("font-family", "")), env)

        shot = os.path.join(scratch, "picture.png")
        command = [browser, "--headless", "--disable-gpu", "--no-first-run",
                   "--disable-background-networking", "--disable-component-update", "--disable-sync",
                   "--user-data-dir=" + os.path.join(scratch, "profile"), "--hide-scrollbars",
                   "--force-device-scale-factor=1", "--window-size=%d,%d" % (width, height),
                   "--screenshot=" + shot, "file://" + picture]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")  # Chromium refuses to run as root with its sandbox
        render = subprocess.run(command, capture_output=True, text=True, timeout=120, env=env)
        if render.returncode != 0 or not os.path.exists(shot):
            fail("chromium could not render the picture: " + render.stderr.strip()[-500:])

        png_width, png_height, pixels = read_png(shot)
        if (png_width, png_height) != (width, height):
            fail("the PNG is %dx%d, not %dx%d" % (png_width, png_height, width, height))
        faults = []
        for what, row, column, dx, dy, colour in EXPECTED:
            x = MARGIN + column * CELL + CELL // 2 + dx
            y = MARGIN + row * CELL + CELL // 2 + dy
            want = tuple(int(colour[i : i + 2], 16) for i in (1, 3, 5))
            got = pixels[y][x]
            if any(abs(g - w) > 2 for g, w in zip(got, want)):
                faults.append("%s at (%d,%d), pixel %d,%d: #%02x%02x%02x, not %s" % ((what, row, column, x, y) + got + (colour,)))
        if faults:
            fail("wrong colours in the rendered picture, Chinese text in %s:\n  %s" % (font, "\n  ".join(faults)))
        print("planview render check: %d colours right in a %dx%d rendering; Chinese text in %s"
              % (len(EXPECTED), width, height, font))
    except chinese_font.FontError as e:
        fail(str(e))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
