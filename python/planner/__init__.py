"""The block pick-up planner from Python, over its C library (ctypes, no compiler).

    import planner
    plan = planner.plan(open("board.txt").read())   # or 64 numbers, or 8 rows of 8
    print(plan.start_zone, plan.instructions[0].english, plan.routes[2])

plan(board) returns a Plan; a board that tavrin refuses raises BoardError with
its message, row and column. Rows and columns count from 1, as in the report.

The shared library (libplanner.so, on Windows planner.dll) is looked for in
this package's folder, then in the folder holding the package, then at the
path in the environment variable PLANNER_LIBRARY.
"""

import ctypes
import functools
import os
import struct
from typing import NamedTuple, Optional

__all__ = ["plan", "Plan", "BoardError", "Connection", "Instruction", "FILE_NAMES"]

ROWS = COLUMNS = 8
CELLS = 64
PAIR_VALUES = 8
MAX_WARNINGS = 140
LINE_SIZE = 256
MESSAGE_SIZE = 512
TEXT_SIZE = 64
VERSION_MAJOR = 1

_OK, _ARGUMENT, _MEMORY = 0, 1, 2
_LANGUAGES = {"en": 0, "zh": 1}
_PLAN, _NO_COVER, _REFUSED = 1, 2, 3

# The chain's four files, in the order the programs write them.
FILE_NAMES = ("所有块连接方式.txt", "最短连接方式.txt", "最后结果.txt", "最后结果.svg")


# --- The struct planner_plan of planner.h -----------------------------------------
class _Position(ctypes.Structure):
    _fields_ = [("row", ctypes.c_int32), ("column", ctypes.c_int32)]


class _Connection(ctypes.Structure):
    _fields_ = [
        ("value", ctypes.c_int32),
        ("colour", ctypes.c_int32),
        ("first", _Position),
        ("last", _Position),
        ("cell_count", ctypes.c_int32),
        ("cells", _Position * CELLS),
        ("route_length", ctypes.c_int32),
        ("route", _Position * CELLS),
        ("route_cells", ctypes.c_int32),
        ("rank", ctypes.c_int32),
    ]


class _Ranked(ctypes.Structure):
    _fields_ = [("value", ctypes.c_int32), ("route_cells", ctypes.c_int32)]


class _Instruction(ctypes.Structure):
    _fields_ = [
        ("value", ctypes.c_int32),
        ("colour", ctypes.c_int32),
        ("count", ctypes.c_int32),
        ("text", ctypes.c_char * TEXT_SIZE),
        ("text_gbk", ctypes.c_char * TEXT_SIZE),
        ("english", ctypes.c_char * TEXT_SIZE),
    ]


_Grid = (ctypes.c_int32 * COLUMNS) * ROWS


class _Plan(ctypes.Structure):
    _fields_ = [
        ("language", ctypes.c_int32),
        ("outcome", ctypes.c_int32),
        ("refusal", ctypes.c_char * MESSAGE_SIZE),
        ("refusal_cell", _Position),
        ("warning_count", ctypes.c_int32),
        ("warnings", (ctypes.c_char * LINE_SIZE) * MAX_WARNINGS),
        ("has_board", ctypes.c_int32),
        ("board", _Grid),
        ("marked", _Grid),
        ("cover", _Grid),
        ("route", _Grid),
        ("connections", _Connection * PAIR_VALUES),
        ("ranking", _Ranked * PAIR_VALUES),
        ("start_zone", _Position),
        ("instructions", _Instruction * PAIR_VALUES),
    ]


# --- The library ------------------------------------------------------------------
def _library_path():
    name = "planner.dll" if os.name == "nt" else "libplanner.so"
    here = os.path.dirname(os.path.abspath(__file__))
    for folder in (here, os.path.dirname(here)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            return path
    path = os.environ.get("PLANNER_LIBRARY")
    if path:
        return path
    raise ImportError(f"planner: no {name} in {here} or beside it, and PLANNER_LIBRARY is not set")


def _load():
    lib = ctypes.CDLL(_library_path())
    size_p = ctypes.POINTER(ctypes.c_size_t)
    plan_p = ctypes.POINTER(_Plan)
    for name, args in [
        ("planner_plan_cells", [ctypes.c_char_p, ctypes.c_int32, plan_p]),
        ("planner_plan_text", [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int32, plan_p]),
        ("planner_json", [plan_p, ctypes.c_char_p, ctypes.c_size_t, size_p]),
        ("planner_file", [plan_p, ctypes.c_int32, ctypes.c_char_p, ctypes.c_size_t, size_p]),
    ]:
        function = getattr(lib, name)
        function.argtypes = args
        function.restype = ctypes.c_int
    lib.planner_version.restype = ctypes.c_int32
    lib.planner_plan_size.restype = ctypes.c_size_t
    if lib.planner_version() // 10000 != VERSION_MAJOR or lib.planner_plan_size() != ctypes.sizeof(_Plan):
        raise ImportError(f"planner: {_library_path()} is version {lib.planner_version()} "
                          f"with a plan of {lib.planner_plan_size()} bytes; this module is for "
                          f"{VERSION_MAJOR}.x with {ctypes.sizeof(_Plan)}")
    return lib


_lib = _load()


def _check(status):
    if status == _MEMORY:
        raise MemoryError("planner: out of memory")
    if status != _OK:
        raise RuntimeError(f"planner: the library failed with status {status}")


# --- The plan ---------------------------------------------------------------------
class BoardError(ValueError):
    """A board that tavrin refuses: its message, and the row and column it names (or None)."""

    def __init__(self, message, row, column):
        super().__init__(message)
        self.message = message
        self.row = row
        self.column = column


class Connection(NamedTuple):
    value: int  # pair value 1..8
    colour: int  # colour code 1..4: 1 blue, 2 red, 3 green, 4 yellow
    first: Optional[tuple]  # (row, column) of its block first in reading order
    last: Optional[tuple]  # and of its last
    cells: list  # its cover cells in reading order
    route: list  # its shortest route, first end to last
    route_cells: int  # the route grid's cells of its value
    rank: int  # its place in the ranking 1..8; 0: none


class Instruction(NamedTuple):
    value: int  # the pair value to go to; 0 for an empty record
    colour: int  # its colour code
    count: int  # the blocks to pick up
    text: str  # the report's words: 抓取颜色为红的0个去红2
    text_gbk: bytes  # the same in GBK bytes, as the report holds them
    english: str  # pick up 0 red blocks, go to red 2


# The plan is read from the struct's bytes in a few unpacks, far quicker than
# field by field through ctypes.
_GRIDS = struct.Struct(f"={4 * CELLS}i")  # board, marked, cover, route: one after another
_RANKING_AND_ZONE = struct.Struct(f"={2 * PAIR_VALUES + 2}i")
_INSTRUCTION = struct.Struct(f"=3i{TEXT_SIZE}s{TEXT_SIZE}s{TEXT_SIZE}s")
_INTS = [struct.Struct(f"={n}i") for n in range(2 * CELLS + 1)]  # n integers
_CELLS = _Connection.cells.offset
_ROUTE_LENGTH = _Connection.route_length.offset
_ROUTE = _Connection.route.offset
_ROUTE_CELLS = _Connection.route_cells.offset
assert _INSTRUCTION.size == ctypes.sizeof(_Instruction)


def _grid(values, k):
    return tuple(values[(k * ROWS + r) * COLUMNS:(k * ROWS + r + 1) * COLUMNS] for r in range(ROWS))


def _cells(raw, offset, count):
    """count positions from offset on, as (row, column) pairs."""
    values = _INTS[2 * count].unpack_from(raw, offset)
    return list(zip(values[0::2], values[1::2]))


def _position(row, column):
    return (row, column) if row else None


def _text(data):
    return data.split(b"\0", 1)[0]


def _connection(raw, at):
    value, colour, first_row, first_column, last_row, last_column, count = \
        _INTS[7].unpack_from(raw, at)
    (length,) = _INTS[1].unpack_from(raw, at + _ROUTE_LENGTH)
    route_cells, rank = _INTS[2].unpack_from(raw, at + _ROUTE_CELLS)
    return Connection(value, colour, _position(first_row, first_column),
                      _position(last_row, last_column), _cells(raw, at + _CELLS, count),
                      _cells(raw, at + _ROUTE, length), route_cells, rank)


def _instruction(raw, offset):
    value, colour, count, text, gbk, english = _INSTRUCTION.unpack_from(raw, offset)
    return Instruction(value, colour, count, _text(text).decode(), _text(gbk),
                       _text(english).decode())


class Plan:
    """A planned board: a full cover (covered) or none. The fields of a plan are
    None when there is no cover. connections and routes are read from the
    library's struct when first asked for."""

    def __init__(self, c_plan):
        self._c = c_plan
        raw = memoryview(c_plan).cast("B")
        self.language = "zh" if c_plan.language == _LANGUAGES["zh"] else "en"
        self.covered = c_plan.outcome == _PLAN
        self.outcome = "plan" if self.covered else "no_cover"
        self.warnings = [c_plan.warnings[i].value.decode() for i in range(c_plan.warning_count)]
        grids = _GRIDS.unpack_from(raw, _Plan.board.offset)
        self.board = _grid(grids, 0) if c_plan.has_board else None
        self.marked = self.cover = self.route = None
        self.ranking = self.start_zone = self.instructions = None
        if not self.covered:
            return
        self.marked, self.cover, self.route = (_grid(grids, k) for k in (1, 2, 3))
        ranked = _RANKING_AND_ZONE.unpack_from(raw, _Plan.ranking.offset)
        self.ranking = list(zip(ranked[0:16:2], ranked[1:16:2]))
        self.start_zone = ranked[16:18]
        size = ctypes.sizeof(_Instruction)
        self.instructions = [_instruction(raw, _Plan.instructions.offset + k * size)
                             for k in range(PAIR_VALUES)]

    @functools.cached_property
    def connections(self):
        """Connection by pair value 1..8."""
        if not self.covered:
            return None
        raw, size = memoryview(self._c).cast("B"), ctypes.sizeof(_Connection)
        return {v + 1: _connection(raw, _Plan.connections.offset + v * size)
                for v in range(PAIR_VALUES)}

    @functools.cached_property
    def routes(self):
        """The route of each pair value 1..8 as (row, column) cells, first end to last."""
        return {v: c.route for v, c in self.connections.items()} if self.covered else None

    def _output(self, call, *args):
        length = ctypes.c_size_t()
        _check(call(self._c, *args, None, 0, length))
        buffer = ctypes.create_string_buffer(length.value + 1)
        _check(call(self._c, *args, buffer, len(buffer), length))
        return buffer.raw[:length.value]

    def to_json(self):
        """The plan as JSON (str), the same as pickup's 最后结果.json."""
        return self._output(_lib.planner_json).decode()

    def files(self):
        """The four files' bytes by name, as the programs write them for the board
        (empty where they write none)."""
        return {name: self._output(_lib.planner_file, k) for k, name in enumerate(FILE_NAMES)}

    def __repr__(self):
        return f"<planner.Plan {self.outcome} start_zone={self.start_zone}>"


def _cell_codes(board):
    """64 cell codes from 64 numbers or 8 rows of 8, as 32-bit integers."""
    values = list(board)
    if len(values) == ROWS and not any(isinstance(v, int) for v in values):
        values = [v for row in values for v in row]
    if len(values) != CELLS:
        raise TypeError("planner: a board is 64 integers, 8 rows of 8 integers, or a file's text")
    try:
        return _CELL_CODES.pack(*values)
    except struct.error:
        if all(isinstance(v, int) for v in values):
            raise ValueError("planner: a cell code is a 32-bit integer") from None
        raise TypeError("planner: a cell code is an integer") from None


_CELL_CODES = struct.Struct(f"={CELLS}i")


def plan(board, language="en"):
    """Plans a board: 64 cell codes in reading order, 8 rows of 8, or the text of
    an initial grid file (str or bytes), read as tavrin reads the file. Messages
    and warnings are in language "en" or "zh". Returns a Plan; raises BoardError
    for a board that tavrin refuses."""
    if language not in _LANGUAGES:
        raise ValueError(f"planner: language is 'en' or 'zh', not {language!r}")
    c_plan = _Plan()
    if isinstance(board, str):
        board = board.encode()
    if isinstance(board, (bytes, bytearray, memoryview)):
        text = bytes(board)
        _check(_lib.planner_plan_text(text, len(text), _LANGUAGES[language], c_plan))
    else:
        _check(_lib.planner_plan_cells(_cell_codes(board), _LANGUAGES[language], c_plan))
    if c_plan.outcome == _REFUSED:
        cell = _position(c_plan.refusal_cell.row, c_plan.refusal_cell.column)
        raise BoardError(c_plan.refusal.decode(), *(cell or (None, None)))
    return Plan(c_plan)
