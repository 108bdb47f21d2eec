#!/usr/bin/env python3
"""Prints pickup's plan sheet with a real browser and checks the printed page.

Usage: sheet_print_check.py BIN_DIR [--font FAMILY]

For a few boards (the worked example, a board whose routes fill all 64 cells,
one with a route of 35 cells) and in both languages, runs BIN_DIR/pickup in a
scratch directory, prints the 最后结果.html it writes to PDF with headless
Chromium and checks, with poppler's pdfinfo and pdftotext, that the PDF is one
A4 page, portrait, and that it holds what the report and the plan data
(最后结果.json) hold: the start zone; the eight steps in rank order, row under
row, each with its instruction and the same in English, its two end cells,
first end first, and its route cells in the order walked; and the legend in
the sheet's language, on a Chinese sheet with the English beside it. The sheets
of a board without a cover and of a refused board are one A4 page too, and say
why in both languages. It reads where the texts stand on the page, not the
order in which pdftotext writes them, which changes with the font. With --font,
Chinese text is set in FAMILY alone (a fontconfig file of the check's own, in
BIN_DIR/../fontconfig). Exits 1 on the first board with a fault, naming the
font of the sheet's Chinese text.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import chinese_font  # noqa: E402

FIXTURES = os.path.join(HERE, "..", "fixtures")
BOARDS = ["../../examples/board.txt", "library/full_rows_board.txt", "library/snake_board.txt"]
LOCALES = {"en": "C.UTF-8", "zh": "zh_CN.UTF-8"}
# A phrase of the legend in each language, and of the start zone's description.
LEGEND = {"en": "counts the route cells between the connection's two ends",
          "zh": "是这条连接的路线在两端之间的格数"}
START = {"en": "start zone: begin at the corner just outside the board's", "zh": "在棋盘"}
# Boards without a plan, pickup's exit status for each, and what their sheets say.
NO_PLAN = [("stage1/blocked_start.txt", 2, ["无解", "No solution", "no way of pairing the blocks"]),
           ("fuzz/stage1/two_fives.txt", 2, ["No solution", "Found when reading the board", "row 3, column 1"]),
           ("../../examples/board.txt", 1, ["The board was not accepted", "blue 3"])]
# A phrase of the header of the table of steps.
TABLE = {"en": "Route cells", "zh": "路线格，按走的顺序"}
XHTML = "{http://www.w3.org/1999/xhtml}"
A4 = (595, 842)  # points, portrait


def fail(message):
    print("sheet print check: " + message, file=sys.stderr)
    sys.exit(1)


def run(command, **kwargs):
    done = subprocess.run(command, capture_output=True, timeout=120, **kwargs)
    if done.returncode != 0:
        fail("%s exited with %d: %s" % (command[0], done.returncode, done.stderr.decode(errors="replace").strip()[-500:]))
    return done.stdout.decode("utf-8")


def print_to_pdf(browser, env, html, pdf, profile):
    command = [browser, "--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
               "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
               "--no-pdf-header-footer", "--print-to-pdf=" + pdf, "file://" + html]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")  # Chromium refuses to run as root with its sandbox
    run(command, env=env)
    if not os.path.exists(pdf):
        fail("chromium wrote no PDF of " + html)


def cell(position):
    return "(%d,%d)" % tuple(position)


def bare(text):
    """text without its spaces and line ends (Chinese text breaks between any two characters)."""
    return "".join(text.split())


def page_lines(pdf):
    """The lines of text of a one-page PDF as pdftotext finds them, each with
    its text without spaces and its box (points from the page's top left),
    top to bottom."""
    layout = run(["pdftotext", "-enc", "UTF-8", "-bbox-layout", pdf, "-"])
    root = ElementTree.fromstring(re.sub(r"<!DOCTYPE[^>]*>", "", layout, count=1))
    lines = []
    for line in root.iter(XHTML + "line"):
        text = bare("".join(word.text or "" for word in line.iter(XHTML + "word")))
        box = tuple(float(line.get(edge)) for edge in ("xMin", "yMin", "xMax", "yMax"))
        lines.append((text, box))
    return sorted(lines, key=lambda line: line[1][1])


def next_line(lines, k):
    """The index of the line that goes on from line k: one that pdftotext split
    off on the same row, starting where line k ends; or, when its text wraps,
    the nearest below it, across it and no further than a line's height under
    it; None if there is none."""
    x0, top, x1, bottom = lines[k][1]
    for j, (_, (left, upper, _, lower)) in enumerate(lines):
        if j != k and abs(left - x1) < 1 and upper < bottom and lower > top:
            return j
    for j in range(k + 1, len(lines)):
        left, below, right, _ = lines[j][1]
        if below > bottom + (bottom - top):
            return None
        if below > top and left < x1 and right > x0:
            return j
    return None


def tops_of(lines, item):
    """The tops of the lines where item begins on the page, top to bottom,
    spaces and line ends aside: it may go on in the lines it wraps to, however
    pdftotext groups them in blocks."""
    want, tops = bare(item), []
    for k, (first, box) in enumerate(lines):
        text, j = first, k
        while len(text) < len(first) + len(want) and j is not None:
            j = next_line(lines, j)
            text += lines[j][0] if j is not None else ""
        found = text.find(want)
        while 0 <= found < len(first):
            tops.append(box[1])
            found = text.find(want, found + 1)
    return sorted(tops)


def in_rows(lines, rows, below):
    """The fault of the first row of texts that is not on the page under the
    one before it (the first under `below`): each of its texts lower than
    every text of the row before, as a table's rows stand whatever its font."""
    floor = below
    for k, row in enumerate(rows, 1):
        tops = []
        for item in row:
            everywhere = tops_of(lines, item)
            under = [top for top in everywhere if top > floor]
            if not under:
                where = "not on the page" if not everywhere else "not below the row before (at %s)" % everywhere
                return ["step %d: %r %s" % (k, item, where)]
            tops.append(under[0])
        floor = max(tops)
    return []


def check(bin_dir, browser, env, scratch, board, language):
    """The faults of the printed sheet of one board in one language."""
    folder = os.path.join(scratch, language + "-" + os.path.basename(board))
    os.mkdir(folder)
    shutil.copy(os.path.join(FIXTURES, board), os.path.join(folder, "输入最初格子1-8.txt"))
    run([os.path.join(bin_dir, "pickup")], cwd=folder, env={"LC_ALL": LOCALES[language]})
    with open(os.path.join(folder, "最后结果.json"), encoding="utf-8") as f:
        plan = json.load(f)
    with open(os.path.join(folder, "最后结果.txt"), encoding="gbk", newline="") as f:
        report = f.read().split("\r\n")
    start_zone, instructions = report[32], report[34:42]

    pdf = os.path.join(folder, "sheet.pdf")
    html = os.path.join(folder, "最后结果.html")
    print_to_pdf(browser, env, html, pdf, os.path.join(scratch, "profile"))
    info = run(["pdfinfo", pdf])
    faults = []
    pages = re.search(r"^Pages:\s+(\d+)", info, re.M)
    if not pages or pages.group(1) != "1":
        faults.append("not one page: " + (pages.group(1) if pages else "no page count"))
    size = re.search(r"^Page size:\s+([\d.]+) x ([\d.]+) pts", info, re.M)
    if not size or any(abs(float(got) - want) > 1 for got, want in zip(size.groups(), A4)):
        faults.append("not A4 portrait: " + (size.group(0) if size else "no page size"))

    lines = page_lines(pdf)
    header = tops_of(lines, TABLE[language])
    if not header:
        return faults + ["no table of steps"], sheet_font(html, env)
    if [i["text"] for i in plan["instructions"]] != instructions:
        faults.append("the plan data's instructions are not the report's")
    rows = []
    for step in plan["instructions"]:
        to = plan["connections"][step["value"] - 1]
        words = [step["text"], step["english"]]
        rows.append(words + [cell(to["first"]) + " → " + cell(to["last"]), " ".join(map(cell, to["route"]))])
        if to["route"][0] != to["first"] or to["route"][-1] != to["last"]:
            faults.append("value %d: the route does not run from its first end to its last" % step["value"])
    faults += in_rows(lines, rows, header[0])
    for what, item in [("the picture's legend", "圈内数字：第几步"), ("the start zone", start_zone + START[language])]:
        if not tops_of(lines, item):
            faults.append("%s %r not on the page" % (what, item))
    if not tops_of(lines, LEGEND[language]):
        faults.append("no legend in the sheet's language")
    if language == "en" and tops_of(lines, LEGEND["zh"]):
        faults.append("the Chinese legend is printed on the English sheet")
    if language == "zh" and not tops_of(lines, LEGEND["en"]):
        faults.append("no English beside the Chinese legend")
    return faults, sheet_font(html, env)


def sheet_font(html, env):
    """The font of the sheet's Chinese text, from the families its style asks for."""
    with open(html, encoding="utf-8") as f:
        families = re.search(r"html \{ font-family: ([^;]*);", f.read())
    if not families:
        return "no font named by the sheet"
    return chinese_font.used_for_chinese(chinese_font.families_of(families.group(1)), env)


def check_no_plan(bin_dir, browser, env, scratch, board, status, says):
    """The faults of the printed sheet of a board without a plan."""
    folder = os.path.join(scratch, "no-plan-" + os.path.basename(board))
    os.mkdir(folder)
    text = open(os.path.join(FIXTURES, board), encoding="utf-8").read()
    if status == 1:
        text = "0" + text[1:]  # one blue short: refused
    with open(os.path.join(folder, "输入最初格子1-8.txt"), "w", encoding="utf-8") as f:
        f.write(text)
    done = subprocess.run([os.path.join(bin_dir, "pickup")], cwd=folder, env=dict(env, LC_ALL=LOCALES["zh"]),
                          capture_output=True, timeout=120)
    if done.returncode != status:
        return ["pickup exited with %d, not %d" % (done.returncode, status)]
    pdf = os.path.join(folder, "sheet.pdf")
    print_to_pdf(browser, env, os.path.join(folder, "最后结果.html"), pdf, os.path.join(scratch, "profile"))
    info = run(["pdfinfo", pdf])
    faults = [] if re.search(r"^Pages:\s+1$", info, re.M) else ["not one page"]
    text = " ".join(run(["pdftotext", "-enc", "UTF-8", pdf, "-"]).split())
    faults += ["%r not printed" % part for part in says if part not in text]
    return faults


def main():
    parser = argparse.ArgumentParser(description="Prints pickup's plan sheet and checks the printed page.")
    parser.add_argument("bin_dir", help="the folder of pickup")
    parser.add_argument("--font", help="the only font for Chinese text (a fontconfig family)")
    args = parser.parse_args()
    bin_dir = os.path.abspath(args.bin_dir)
    browser = shutil.which("chromium")
    for tool in ("chromium", "pdfinfo", "pdftotext", "fc-list", "fc-match"):
        if shutil.which(tool) is None:
            fail(tool + " is not installed")
    scratch = tempfile.mkdtemp(prefix="sheet-print-")
    try:
        env = dict(os.environ)
        if args.font:
            env = chinese_font.environment(args.font, os.path.join(bin_dir, "..", "fontconfig"))
        fonts = set()
        for board in BOARDS:
            for language in LOCALES:
                faults, font = check(bin_dir, browser, env, scratch, board, language)
                if faults:
                    fail("%s, %s sheet, Chinese text in %s:\n  %s" % (board, language, font, "\n  ".join(faults)))
                fonts.add(font)
        for board, status, says in NO_PLAN:
            faults = check_no_plan(bin_dir, browser, env, scratch, board, status, says)
            if faults:
                fail("%s, the sheet without a plan, Chinese text in %s:\n  %s"
                     % (board, ", ".join(sorted(fonts)), "\n  ".join(faults)))
        print("sheet print check: %d sheets, each one A4 page holding its plan, and %d saying why there is"
              " none; Chinese text in %s" % (len(BOARDS) * len(LOCALES), len(NO_PLAN), ", ".join(sorted(fonts))))
    except chinese_font.FontError as e:
        fail(str(e))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
