"""The Python module against the real programs and pickup on real files, and
its JSON against the schema in docs/.

Needs PYTHONPATH naming the folder of the planner package (the build's
python/ folder) and PLANNER_BIN_DIR the folder of the programs.
"""

import ast
import ctypes
import gc
import itertools
import json
import os
import pathlib
import pickle
import pydoc
import re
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
    "a colour short": b"1 2 3",
}


# The programs that print lines, each with the label it puts before them.
LABELS = {"tavrin": f"tavrin: {INITIAL}: ", "kolbeck": "kolbeck: 所有块连接方式.txt: ",
          "dunmere": "dunmere: 最短连接方式.txt: "}


def without_file_names(text):
    """The programs' lines with "program: file: " taken out: the module's
    messages, on a board that no program read from a file."""
    for label in LABELS.values():
        text = text.replace(label, "")
    return text


def without_message(json_text):
    """A refusal's JSON with its message left out: the message names the file
    where pickup read one, and the text where the board was given as text."""
    refusal = json.loads(json_text)
    assert refusal["outcome"] == "refused" and refusal["refusal"]["message"]
    refusal["refusal"]["message"] = ""
    return refusal


def run_programs(folder, board, *programs):
    """Runs the programs one after another in folder on the board, each while
    the one before succeeded; the files of the chain by name, and the lines
    of those that print the findings (planview repeats dunmere's)."""
    folder.mkdir()
    (folder / INITIAL).write_bytes(board)
    lines = ""
    for program in programs:
        run = subprocess.run([BIN / program], cwd=folder, env=ENGLISH, capture_output=True)
        if program in LABELS and (program == "tavrin" or run.returncode == 0):
            lines += run.stderr.decode()
        if run.returncode:
            break
    return {p.name: p.read_bytes() for p in folder.iterdir() if p.name != INITIAL}, lines


@pytest.mark.parametrize("name", BOARDS)
def test_files_and_json_are_those_of_the_programs_and_pickup(name, tmp_path):
    board = BOARDS[name]
    alone, lines = run_programs(tmp_path / "alone", board, "tavrin", "kolbeck", "dunmere",
                                "planview")
    chain, _ = run_programs(tmp_path / "pickup", board, "pickup")
    try:
        plan = planner.plan(board)
    except planner.BoardError as refused:
        assert all(content == b"" for content in alone.values())
        assert all(content == b"" for name, content in chain.items()
                   if name not in ("最后结果.json", "最后结果.html"))
        assert without_message(refused.to_json()) == without_message(chain["最后结果.json"])
        jsonschema.validate(json.loads(refused.to_json()), SCHEMA)
        return
    assert plan.files() == {file: alone.get(file, b"") for file in planner.FILE_NAMES}
    # Each warning as the program it names prints it, a str that keeps its program when pickled.
    assert "".join(f"{LABELS[w.program]}{w}\n" for w in plan.warnings) == lines
    for warning in pickle.loads(pickle.dumps(plan.warnings)):
        assert isinstance(warning, str) and warning.program in LABELS
    assert plan.to_json() == without_file_names(chain["最后结果.json"].decode())
    jsonschema.validate(json.loads(plan.to_json()), SCHEMA)


def test_names_and_codes_kept_in_the_module_are_the_librarys():
    library = ctypes.CDLL(planner._lib._name)
    library.planner_file_name.restype = ctypes.c_char_p
    names = [library.planner_file_name(k) for k in range(len(planner.FILE_NAMES) + 1)]
    assert names[-1] is None
    assert planner.FILE_NAMES == tuple(name.decode() for name in names[:-1])
    header = (ROOT / "include" / "planner.h").read_text(encoding="utf-8")
    for code, name in [(planner._PLAN, "PLANNER_PLAN"), (planner._REFUSED, "PLANNER_REFUSED")]:
        assert re.search(rf"^#define {name}\s+{code}\b", header, re.M), name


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
    assert plan.start_zone == (9, 9) and plan.start_zone.column == 9
    assert plan.start_corner == "bottom-right"
    assert plan.instructions[0].colour_name == "red"
    assert plan.connections[4].colour_name == "yellow" and plan.connections[8].colour_name == "yellow"
    assert plan.ranking[0].value == 2 and plan.routes[1][0].row == 1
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


def cells_with(value, at=1):
    """64 empty cells but the one at reading-order position at."""
    return [0] * at + [value] + [0] * (63 - at)


def rows_with(row, column, value):
    rows = [[0] * 8 for _ in range(8)]
    rows[row - 1][column - 1] = value
    return rows


CODES = "is not a cell code (0 empty, 1 blue, 2 red, 3 green, 4 yellow)"


# What is no board, or a board with a value that is no cell code, each with
# the error, its words and, for a BoardError, the cell it names.
@pytest.mark.parametrize("board, error, words, cell", [
    ([0] * 63, TypeError, "64 cell codes expected, got 63", None),
    ([0] * 65, TypeError, "64 cell codes expected, got more than 64", None),
    ([], TypeError, "64 cell codes expected, got 0", None),
    (itertools.repeat(0), TypeError, "got more than 64", None),
    (itertools.repeat([0] * 8), TypeError, "8 rows of 8 cell codes expected, got more than 8 rows",
     None),
    ([itertools.repeat(0)] * 8, TypeError, "row 1 has more than 8 cell codes", None),
    ([[0] * 8] * 7, TypeError, "got 7 rows", None),
    ([[0] * 8] * 7 + [[0] * 7], TypeError, "row 8 has 7 cell codes, 8 expected", None),
    ([[0] * 8] * 7 + [0], TypeError, "row 8 is int, not a row", None),
    ({k: 0 for k in range(64)}, TypeError, "not a dict", None),
    (42, TypeError, "not int", None),
    (None, TypeError, "not NoneType", None),
    (cells_with(True), TypeError, "row 1, column 2: a cell code is an int from 0 to 4, not bool True",
     None),
    (cells_with(0.5), TypeError, "not float 0.5", None),
    (cells_with("1"), TypeError, "not str '1'", None),
    (cells_with(5), planner.BoardError, "row 1, column 2: 5 " + CODES, (1, 2)),
    (cells_with(-1, 63), planner.BoardError, "row 8, column 8: -1 " + CODES, (8, 8)),
    (cells_with(9, 8), planner.BoardError, "row 2, column 1: 9 " + CODES, (2, 1)),
    (cells_with(10), planner.BoardError, "10 " + CODES, (1, 2)),
    (cells_with(2**31), planner.BoardError, "2147483648 " + CODES, (1, 2)),
    (rows_with(4, 3, 7), planner.BoardError, "row 4, column 3: 7 " + CODES, (4, 3)),
    (tuple(map(tuple, rows_with(8, 1, -5))), planner.BoardError, "row 8, column 1: -5 " + CODES,
     (8, 1)),
])
def test_what_is_no_board_says_what_was_given(board, error, words, cell):
    with pytest.raises(error) as raised:
        planner.plan(board)
    assert words in str(raised.value)
    if error is planner.BoardError:
        assert str(raised.value) == raised.value.message
        assert (raised.value.row, raised.value.column) == cell
        refusal = json.loads(raised.value.to_json())
        jsonschema.validate(refusal, SCHEMA)
        assert (refusal["outcome"], refusal["refusal"]["message"]) == ("refused", str(raised.value))
        assert (refusal["refusal"]["row"], refusal["refusal"]["column"]) == cell


def test_numpy_boards_plan_like_lists():
    numpy = pytest.importorskip("numpy")
    text = worked_board()
    cells = [int(v) for v in text.split()]
    json_of = planner.plan(text).to_json()
    for board in (numpy.array(cells), numpy.array(cells, dtype=numpy.int8).reshape(8, 8),
                  list(numpy.array(cells).reshape(8, 8)), [numpy.int64(v) for v in cells]):
        assert planner.plan(board).to_json() == json_of
    with pytest.raises(planner.BoardError) as refused:
        planner.plan(numpy.array(rows_with(2, 3, 6)))
    assert (refused.value.row, refused.value.column) == (2, 3)
    for board, words in [(numpy.zeros(64, dtype=bool), "not bool False"),
                         (numpy.zeros(64), "not float 0.0"),
                         (numpy.zeros((4, 16), dtype=int), "got 4 rows"),
                         (numpy.int64(3), "not int")]:
        with pytest.raises(TypeError, match=words):
            planner.plan(board)


def test_errors_of_the_module_are_planner_errors():
    with pytest.raises(planner.PlannerError):
        planner.plan(b"1 2 x")
    assert issubclass(planner.BoardError, ValueError)
    with pytest.raises(planner.LibraryError) as fault:
        planner._Result(planner._lib.planner_plan_text, b"", 0, 2)  # a language the module refuses first
    assert fault.value.status == 1 and "bad argument" in str(fault.value)
    assert isinstance(fault.value, planner.PlannerError)


def test_plan_holds_its_result_while_others_come_and_go():
    plan = planner.plan(worked_board())
    json_text = plan.to_json()
    for board in BOARDS.values():
        try:
            planner.plan(board).files()
        except planner.BoardError:
            pass
    gc.collect()
    fresh = planner.plan(worked_board())
    assert plan.connections == fresh.connections and plan.routes == fresh.routes
    assert plan.to_json() == json_text == fresh.to_json()


def test_help_on_plan_names_every_field():
    described = pydoc.render_doc(planner.Plan)
    plan = planner.plan(worked_board())
    fields = [name for name in dir(plan) if not name.startswith("_")]
    assert {"outcome", "start_corner", "connections", "to_json"} <= set(fields)
    for name in fields:
        assert described.count(name) >= 1, name
    assert planner.__version__.count(".") == 2


def test_module_is_python_3_8():
    source = pathlib.Path(planner.__file__).read_text(encoding="utf-8")
    ast.parse(source, feature_version=(3, 8))
    assert (pathlib.Path(planner.__file__).parent / "py.typed").is_file()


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
    script = "import planner; print(tuple(planner.plan(open(0, 'rb').read()).start_zone))"
    found = subprocess.run([sys.executable, "-c", script], input=worked_board(), env=env,
                           capture_output=True)
    assert found.stdout == b"(9, 9)\n", found.stderr
    env.pop("PLANNER_LIBRARY")
    missing = subprocess.run([sys.executable, "-c", script], env=env, capture_output=True)
    assert missing.returncode != 0 and b"PLANNER_LIBRARY is not set" in missing.stderr


def elf_for(library, machine):
    """The library's bytes with the ELF header's machine field made machine."""
    data = bytearray(library.read_bytes())
    data[18:20] = machine.to_bytes(2, "little")
    return bytes(data)


def running_machine():
    """The ELF machine field of the interpreter the system runs (under qemu-user too)."""
    with open("/proc/self/exe", "rb") as interpreter:
        head = interpreter.read(20)
    return int.from_bytes(head[18:20], "little" if head[5] == 1 else "big")


# A library that cannot load says why: not there, or built for another machine
# (each machine but the one this Python runs on).
@pytest.mark.skipif(sys.platform != "linux", reason="an ELF library")
@pytest.mark.parametrize("name, machine, words", [
    ("missing.so", None, "does not exist"),
    ("x86_64.so", 62, "is built for x86_64"),
    ("arm64.so", 183, "is built for aarch64 (ARM 64-bit)"),
    ("armhf.so", 40, "is built for ARM (32-bit)"),
])
def test_library_that_cannot_load_says_why(tmp_path, name, machine, words):
    if machine is not None and machine == running_machine():
        pytest.skip("this Python's own machine")
    package = tmp_path / "planner"
    package.mkdir()
    shutil.copy(pathlib.Path(planner.__file__), package / "__init__.py")
    library = tmp_path / name
    if machine is not None:
        library.write_bytes(elf_for(pathlib.Path(planner.__file__).parent / "libplanner.so", machine))
    env = dict(os.environ, PYTHONPATH=str(tmp_path), PLANNER_LIBRARY=str(library))
    failed = subprocess.run([sys.executable, "-c", "import planner"], env=env, capture_output=True)
    assert failed.returncode != 0
    assert words in failed.stderr.decode(), failed.stderr
    if machine is not None:
        assert "but this Python runs on " in failed.stderr.decode(), failed.stderr


@pytest.mark.parametrize("error, words", [
    ("/lib/x86_64-linux-gnu/libc.so.6: version `GLIBC_2.33' not found (required by libplanner.so)",
     "needs the GNU C library (glibc) version 2.33 or later"),
    ("/lib/libstdc++.so.6: version `GLIBCXX_3.4.29' not found (required by libplanner.so)",
     "needs the GNU C++ library (libstdc++) version 3.4.29 or later"),
    ("libplanner.so: invalid ELF header", "cannot be loaded: libplanner.so: invalid ELF header"),
])
def test_too_old_a_system_is_named(error, words):
    library = str(pathlib.Path(planner.__file__).parent / "libplanner.so")
    assert words in planner._load_failure(library, OSError(error))
