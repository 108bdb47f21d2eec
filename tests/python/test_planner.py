"""The Python module against the real programs and pickup on real files, and
its JSON against the schema in docs/.

Needs PYTHONPATH naming the folder of the planner package (the build's
python/ folder) and PLANNER_BIN_DIR the folder of the programs.
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys

import jsonschema
import pytest

import planner

ROOT = pathlib.Path(__file__).resolve().parents[2]
FIXTURES = ROOT / "tests" / "fixtures"
BIN = pathlib.Path(os.environ["PLANNER_BIN_DIR"])
SCHEMA = json.loads((ROOT / "docs" / "plan.schema.json").read_text(encoding="utf-8"))
INITIAL = "输入最初格子1-8.txt"
ENGLISH = dict(os.environ, LC_ALL="C.UTF-8")


def fixture(name):
    return (FIXTURES / name).read_bytes()


def worked_board():
    return (ROOT / "examples" / "board.txt").read_bytes()


# Boards with a cover, without one, out of the usual form, and refused.
BOARDS = {
    "worked": worked_board(),
    "rows": fixture("stage3/rows_board.txt"),
    "no cover": fixture("stage1/blocked_start.txt"),
    "six greens": fixture("odd/six_greens.txt"),
    "nine in a row": fixture("odd/nine_in_a_row.txt"),
    "after the board": fixture("odd/after_the_board.txt"),
    "value above 9": b"1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4 0 99",
}


def without_file_names(text):
    """The programs' lines with "program: file: " taken out: the module's
    messages, on a board that no program read from a file."""
    for label in (f"tavrin: {INITIAL}: ", "dunmere: 最短连接方式.txt: "):
        text = text.replace(label, "")
    return text


def run_programs(folder, board, *programs):
    """Runs the programs one after another in folder on the board, each while
    the one before succeeded; the files of the chain by name."""
    folder.mkdir()
    (folder / INITIAL).write_bytes(board)
    for program in programs:
        if subprocess.run([BIN / program], cwd=folder, env=ENGLISH, capture_output=True).returncode:
            break
    return {p.name: p.read_bytes() for p in folder.iterdir() if p.name != INITIAL}


@pytest.mark.parametrize("name", BOARDS)
def test_files_and_json_are_those_of_the_programs_and_pickup(name, tmp_path):
    board = BOARDS[name]
    alone = run_programs(tmp_path / "alone", board, "tavrin", "kolbeck", "dunmere", "planview")
    chain = run_programs(tmp_path / "pickup", board, "pickup")
    try:
        plan = planner.plan(board)
    except planner.BoardError:
        assert all(content == b"" for content in alone.values())
        assert chain["最后结果.json"] == b""
        return
    assert plan.files() == {file: alone.get(file, b"") for file in planner.FILE_NAMES}
    assert plan.to_json() == without_file_names(chain["最后结果.json"].decode())
    jsonschema.validate(json.loads(plan.to_json()), SCHEMA)


def test_refused_board_raises_with_tavrins_line_and_cell(tmp_path):
    board = BOARDS["value above 9"]
    (tmp_path / INITIAL).write_bytes(board)
    tavrin = subprocess.run([BIN / "tavrin"], cwd=tmp_path, env=ENGLISH, capture_output=True)
    with pytest.raises(planner.BoardError) as refused:
        planner.plan(board)
    assert refused.value.message + "\n" == without_file_names(tavrin.stderr.decode())
    assert (refused.value.row, refused.value.column) == (3, 2)
    with pytest.raises(planner.BoardError) as no_cell:
        planner.plan("1 2 3", language="zh")
    assert (no_cell.value.row, no_cell.value.column) == (None, None)
    assert "颜色 1（蓝）只有 1 块" in no_cell.value.message


def test_board_forms_give_one_plan():
    text = worked_board()
    cells = [int(v) for v in text.split()]
    rows = [cells[r * 8:(r + 1) * 8] for r in range(8)]
    json_of = planner.plan(text).to_json()
    for board in (text.decode(), cells, rows, tuple(map(tuple, rows)), bytearray(text)):
        assert planner.plan(board).to_json() == json_of


def test_worked_plan_fields():
    plan = planner.plan(worked_board())
    assert plan.covered and plan.outcome == "plan" and plan.warnings == []
    assert plan.start_zone == (9, 9)
    assert plan.board[0] == (1, 0, 0, 1, 1, 0, 0, 0)
    assert plan.instructions[0] == planner.Instruction(
        2, 2, 0, "抓取颜色为红的0个去红2", "抓取颜色为红的0个去红2".encode("gbk"),
        "pick up 0 red blocks, go to red 2")
    assert plan.ranking[0] == (2, 2)
    blue = plan.connections[1]
    assert (blue.first, blue.last, blue.rank, blue.route_cells) == ((1, 5), (3, 2), 5, 6)
    assert plan.routes[1] == [(1, 5), (2, 5), (2, 4), (2, 3), (2, 2), (3, 2)]
    assert plan.to_json().encode() == fixture("library/worked_plan.json")


def test_no_cover_is_a_plan_that_is_not_covered():
    plan = planner.plan(BOARDS["no cover"])
    assert not plan.covered and plan.outcome == "no_cover"
    assert plan.board is not None and plan.routes is None and plan.start_zone is None
    assert plan.files()["所有块连接方式.txt"] == b"No solution.\r\n"
    jsonschema.validate(json.loads(plan.to_json()), SCHEMA)


def test_routes_walk_from_first_end_to_last_over_the_route_grid():
    for name in ("worked", "rows", "six greens", "nine in a row"):
        plan = planner.plan(BOARDS[name])
        for value, c in plan.connections.items():
            in_grid = {(r + 1, k + 1) for r in range(8) for k in range(8)
                       if plan.route[r][k] == value}
            assert set(c.route) == in_grid and len(c.route) == len(in_grid) == c.route_cells
            if not c.route:
                continue
            assert (c.route[0], c.route[-1]) == (c.first, c.last)
            for (r1, k1), (r2, k2) in zip(c.route, c.route[1:]):
                assert abs(r1 - r2) + abs(k1 - k2) == 1
            assert all(plan.cover[r - 1][k - 1] == value for r, k in c.route)


@pytest.mark.parametrize("board, error", [
    ([0] * 63, TypeError),
    ([[0] * 8] * 7, TypeError),
    ([0.5] * 64, TypeError),
    ([2**31] + [0] * 63, ValueError),
])
def test_boards_that_are_no_board_are_refused_before_the_library(board, error):
    with pytest.raises(error):
        planner.plan(board)


def test_unknown_language_is_refused():
    with pytest.raises(ValueError):
        planner.plan(worked_board(), language="fr")


def test_library_found_through_planner_library(tmp_path):
    package = tmp_path / "planner"
    package.mkdir()
    shutil.copy(pathlib.Path(planner.__file__), package / "__init__.py")
    library = pathlib.Path(planner.__file__).parent / (
        "planner.dll" if os.name == "nt" else "libplanner.so")
    env = dict(os.environ, PYTHONPATH=str(tmp_path), PLANNER_LIBRARY=str(library))
    script = "import planner; print(planner.plan(open(0, 'rb').read()).start_zone)"
    found = subprocess.run([sys.executable, "-c", script], input=worked_board(), env=env,
                           capture_output=True)
    assert found.stdout == b"(9, 9)\n", found.stderr
    env.pop("PLANNER_LIBRARY")
    missing = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True)
    assert missing.returncode != 0 and b"PLANNER_LIBRARY is not set" in missing.stderr
