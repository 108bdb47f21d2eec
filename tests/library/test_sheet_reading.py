"""How the sheet's print check reads a printed page: texts followed into the
lines they wrap to but not into a neighbouring column, and a table's rows by
where they stand, on made-up lines as pdftotext finds them.
"""
import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sheet_print_check as check  # noqa: E402


def page(*lines):
    """Lines of (text, x0, top, x1, bottom), as page_lines gives them."""
    found = [(check.bare(text), tuple(map(float, box))) for text, *box in lines]
    return sorted(found, key=lambda line: line[1][1])


# Two cells of a table row, each wrapped onto a second line, and a row far below.
ROUTE = page(
    ("(8,7) → (8,8)", 160, 100, 215, 111),
    ("(1,1) (1,2) (1,3)", 235, 100, 400, 111),
    ("(4,4) (5,4)", 160, 111, 215, 122),
    ("(1,4) (1,5)", 235, 111, 320, 122),
    ("(9,9)", 235, 200, 260, 211),
)


@pytest.mark.parametrize(
    "item, tops",
    [
        ("(1,1) (1,2) (1,3)", [100]),
        ("(1,2)(1,3)", [100]),  # spaces aside
        ("(1,1) (1,2) (1,3) (1,4) (1,5)", [100]),  # wrapped onto the line below it
        ("(1,3) (1,4)", [100]),
        ("(1,4) (1,5)", [111]),  # at the line it begins in, not the one it wraps from
        ("(1,5) (9,9)", []),  # not onto a line further down than a line's height
        ("(8,8) (4,4)", [100]),
        ("(8,8) (1,4)", []),  # nor into the next column's line below
        ("(8,8) (1,1)", []),  # nor across into the next column
        ("(1,1)", [100]),
        ("(5,5)", []),
    ],
)
def test_a_text_is_found_where_it_begins(item, tops):
    assert check.tops_of(ROUTE, item) == tops


# A bold instruction that pdftotext split into two lines on one row, where its
# Chinese meets its digits, and a cell of the next column further right.
SPLIT = page(
    ("抓取颜色为绿的", 73, 440, 146.6, 467),
    ("2个去绿7", 146.6, 440, 189.8, 467),
    ("(3,3) → (4,5)", 230, 450, 280, 460),
)


@pytest.mark.parametrize(
    "item, tops",
    [
        ("抓取颜色为绿的2个去绿7", [440]),  # on into the line split off beside it
        ("2个去绿7", [440]),
        ("去绿7 (3,3)", []),  # not across the gap into the next column
    ],
)
def test_a_text_split_on_its_row_is_found(item, tops):
    assert check.tops_of(SPLIT, item) == tops


# The picture's list of the instructions above the table, then two rows of it.
TABLE = page(
    ("1 抓取颜色为红的0个去红2", 346, 60, 460, 75),
    ("2 抓取颜色为绿的0个去绿3", 346, 80, 460, 95),
    ("Route cells", 330, 150, 400, 160),
    ("抓取颜色为红的0个去红2", 73, 170, 196, 185),
    ("(8,7) (8,8)", 331, 171, 373, 182),
    ("pick up 0 red blocks, go to red 2", 73, 186, 212, 197),
    ("抓取颜色为绿的0个去绿3", 73, 205, 196, 220),
    ("(4,6) (4,7)", 331, 206, 373, 217),
)
FIRST = ["抓取颜色为红的0个去红2", "pick up 0 red blocks, go to red 2", "(8,7) (8,8)"]
SECOND = ["抓取颜色为绿的0个去绿3", "(4,6) (4,7)"]


@pytest.mark.parametrize(
    "rows, fault",
    [
        ([FIRST, SECOND], None),
        ([FIRST], None),
        ([SECOND, FIRST], "step 2: '抓取颜色为红的0个去红2' not below the row before (at [60.0, 170.0])"),
        ([FIRST, ["(8,7) (8,8)"]], "step 2: '(8,7) (8,8)' not below the row before (at [171.0])"),
        ([FIRST, ["(4,6) (4,8)"]], "step 2: '(4,6) (4,8)' not on the page"),
    ],
)
def test_the_rows_of_the_table_stand_one_under_another(rows, fault):
    # The picture's copies of the instructions, above the table, are not its rows.
    assert check.in_rows(TABLE, rows, below=150) == ([fault] if fault else [])


@pytest.mark.parametrize(
    "css, families",
    [
        ("Arial, Microsoft YaHei, sans-serif", ["Arial", "Microsoft YaHei", "sans-serif"]),
        ('"Noto Sans CJK SC", \'SimHei\' , serif', ["Noto Sans CJK SC", "SimHei", "serif"]),
    ],
)
def test_the_families_a_style_asks_for(css, families):
    assert check.chinese_font.families_of(css) == families


@pytest.mark.parametrize(
    "family, pattern",
    [
        ("Noto Sans CJK SC", "Noto Sans CJK SC:lang=zh-cn"),
        ("sans-serif", "sans\\-serif:lang=zh-cn"),  # a bare - would start a point size
        ("A:B,C", "A\\:B\\,C:lang=zh-cn"),
    ],
)
def test_a_family_as_a_fontconfig_pattern(family, pattern):
    assert check.chinese_font.chinese_pattern(family) == pattern
