"""What the module says about a board given as a text or as a list of cell
codes: the cause named as the programs name it, in English and Chinese, and
never a program's or a file's name, since no file was read.

Needs PYTHONPATH naming the folder of the planner package (the build's
python/ folder).
"""

import pathlib

import pytest

import planner

ROOT = pathlib.Path(__file__).resolve().parents[2]


def example_lines():
    return (ROOT / "examples" / "board.txt").read_text().splitlines()


def example_edited(line, old, new):
    """The example board with the first old on line (from 1) made new; an
    empty old appends new to the line."""
    lines = example_lines()
    lines[line - 1] = lines[line - 1] + new if old == "" else lines[line - 1].replace(old, new, 1)
    return "\n".join(lines) + "\n"


def example_cells():
    return [int(v) for line in example_lines() for v in line.split()]


def cells_with(changes):
    """The example board's 64 cell codes with {index: code} changed."""
    cells = example_cells()
    for index, code in changes.items():
        cells[index] = code
    return cells


# Each refused board: as what, English and Chinese messages, and the cell named.
REFUSALS = [
    ("text, a row of nine values", example_edited(2, "", " 0"),
     "colour 2 (red) has 3 blocks (at row 7, column 4; row 8, column 1; row 8, column 8); "
     "every colour 1 to 4 needs four; likely cause: line 2 holds 9 values, not 8; what follows "
     "the 64th value is not read: 1 block of colour 2 (red) from line 8",
     "颜色 2（红）只有 3 块（第 7 行第 4 列、第 8 行第 1 列、第 8 行第 8 列），颜色 1 到 4 每种都要 4 "
     "块。可能的原因：文本第 2 行有 9 个数，不是 8 个；第 64 个数之后不会读取：颜色 2（红）1 块（文本第 "
     "8 行起）",
     None),
    ("text that ends early, two colours short", "1 1 1 1 2 2 2 3 3 3 3 4 4",
     "the text ends after 13 of the 64 values of a board, and colour 2 (red) has 3 blocks (at "
     "row 1, column 5; row 1, column 6; row 1, column 7), colour 4 (yellow) has 2 blocks (at row "
     "2, column 4; row 2, column 5); every colour 1 to 4 needs four",
     "文本在第 13 个数后就结束了，棋盘应有 64 个数；颜色 2（红）只有 3 块（第 1 行第 5 列、第 1 行第 6 "
     "列、第 1 行第 7 列），颜色 4（黄）只有 2 块（第 2 行第 4 列、第 2 行第 5 列），颜色 1 到 4 每种都要 "
     "4 块",
     None),
    ("text of no values", " \n",
     "the text holds no values; a board is 64 values, 0 to 4, row by row from the top",
     "文本里没有数：棋盘是 64 个数（0 到 4），从上到下逐行排列",
     None),
    ("text larger than the limit", " " * (1 << 20) + "1",
     "the text is larger than 1048576 bytes, far more than a grid file holds",
     "文本超过 1048576 字节，不是格子文件",
     None),
    ("UTF-16 text", "\ufeff1 1 1 1".encode("utf-16-le"),
     "the text is UTF-16 text; save it as ANSI or UTF-8 text",
     "文本是 UTF-16 文本，请另存为 ANSI 或 UTF-8 文本",
     None),
    ("text with a letter after a long row", example_edited(1, "", " 0").replace("1 3", "1 x", 1),
     "row 3, column 4: expected a number, found \"x\"; the cell is counted in reading order, and "
     "line 1 holds 9 values, not 8",
     "第 3 行第 4 列：应为数字，却是 \"x\"；格子按读取顺序计数，而文本第 1 行有 9 个数，不是 8 个",
     (3, 4)),
    # A list is refused at its first code out of 0..4, before it is read as a board.
    ("list, a 5 for a 4", cells_with({27: 5}),
     "row 4, column 4: 5 is not a cell code (0 empty, 1 blue, 2 red, 3 green, 4 yellow)",
     "第 4 行第 4 列：5 不是格子代码（0 空，1 蓝，2 红，3 绿，4 黄）",
     (4, 4)),
    ("list, a value above 9", cells_with({10: 12}),
     "row 2, column 3: 12 is not a cell code (0 empty, 1 blue, 2 red, 3 green, 4 yellow)",
     "第 2 行第 3 列：12 不是格子代码（0 空，1 蓝，2 红，3 绿，4 黄）",
     (2, 3)),
]


@pytest.mark.parametrize("what, board, english, chinese, cell", REFUSALS,
                         ids=[r[0] for r in REFUSALS])
def test_refusal_names_the_cause_and_no_file(what, board, english, chinese, cell):
    for language, message in (("en", english), ("zh", chinese)):
        with pytest.raises(planner.BoardError) as refused:
            planner.plan(board, language=language)
        assert refused.value.message == message
        assert (refused.value.row, refused.value.column) == (cell or (None, None))


# Boards planned with warnings: as what, English and Chinese warnings.
WARNINGS = [
    ("list with a fifth blue, named in reading order", cells_with({8: 1}),
     ["warning: row 3, column 2: a fifth block of colour 1 (blue), 5 blocks in all; a board "
      "holds four of each colour"],
     ["警告：第 3 行第 2 列：颜色 1（蓝）的第 5 块，共 5 块；每种颜色应为 4 块"]),
    ("text of uneven rows", example_edited(3, "0 1 3 0", "0 1 3"),
     ["warning: line 3: 7 values on this line; a row of the board holds 8"],
     ["警告：文本第 3 行：这一行有 7 个数，每行应为 8 个"]),
]


@pytest.mark.parametrize("what, board, english, chinese", WARNINGS, ids=[w[0] for w in WARNINGS])
def test_warnings_name_no_file(what, board, english, chinese):
    for language, lines in (("en", english), ("zh", chinese)):
        assert planner.plan(board, language=language).warnings == lines
