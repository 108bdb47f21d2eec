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
        ("planner_plan_cells", [ctypes.POINTER(ctypes.c_int32), ctypes.c_int32, plan_p]),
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


def _offset(*path):
    """The offset of a field of _Plan, by its path of names and indexes."""
    kind, offset = _Plan, 0
    for step in path:
        if isinstance(step, int):
            kind = kind._type_
            offset += step * ctypes.sizeof(kind)
        else:
            field = getattr(kind, step)
            offset += field.offset
            kind = dict(kind._fields_)[step]
    return offset


_GRID = struct.Struct(f"={CELLS}i")
_CELL_LIST = struct.Struct(f"={2 * CELLS}i")
_GRIDS = {name: _offset(name) for name in ("board", "marked", "cover", "route")}
_CELL_LISTS = [(_offset("connections", v, "cells"), _offset("connections", v, "route"))
               for v in range(PAIR_VALUES)]


def _grid(raw, name):
    values = _GRID.unpack_from(raw, _GRIDS[name])
    return tuple(values[r * COLUMNS:(r + 1) * COLUMNS] for r in range(ROWS))


def _cells(raw, offset, count):
    values = _CELL_LIST.unpack_from(raw, offset)
    return [(values[2 * i], values[2 * i + 1]) for i in range(count)]


def _position(p):
    return (p.row, p.column) if p.row else None


class Plan:
    """A planned board: a full cover (covered) or none. The fields of a plan are
    None when there is no cover."""

    def __init__(self, c_plan):
        self._c = c_plan
        raw = memoryview(c_plan).cast("B")
        self.language = "zh" if c_plan.language == _LANGUAGES["zh"] else "en"
        self.covered = c_plan.outcome == _PLAN
        self.outcome = "plan" if self.covered else "no_cover"
        self.warnings = [c_plan.warnings[i].value.decode() for i in range(c_plan.warning_count)]
        self.board = _grid(raw, "board") if c_plan.has_board else None
        self.marked = self.cover = self.route = None
        self.connections = self.routes = self.ranking = None
        self.start_zone = self.instructions = None
        if not self.covered:
            return
        self.marked, self.cover, self.route = (_grid(raw, g) for g in ("marked", "cover", "route"))
        self.connections = {}
        for v, c in enumerate(c_plan.connections):
            cells, route = _CELL_LISTS[v]
            self.connections[v + 1] = Connection(
                c.value, c.colour, _position(c.first), _position(c.last),
                _cells(raw, cells, c.cell_count), _cells(raw, route, c.route_length),
                c.route_cells, c.rank)
        self.routes = {v: c.route for v, c in self.connections.items()}
        self.ranking = [(r.value, r.route_cells) for r in c_plan.ranking]
        self.start_zone = (c_plan.start_zone.row, c_plan.start_zone.column)
        self.instructions = [
            Instruction(i.value, i.colour, i.count, i.text.decode(), i.text_gbk, i.english.decode())
            for i in c_plan.instructions]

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
    """64 cell codes from 64 numbers or 8 rows of 8."""
    rows = list(board)
    if len(rows) == ROWS and all(not isinstance(r, int) for r in rows):
        rows = [v for row in rows for v in row]
    if len(rows) != CELLS or not all(isinstance(v, int) for v in rows):
        raise TypeError("planner: a board is 64 integers, 8 rows of 8 integers, or a file's text")
    if not all(-2**31 <= v < 2**31 for v in rows):
        raise ValueError("planner: a cell code is a 32-bit integer")
    return (ctypes.c_int32 * CELLS)(*rows)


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
        cell = _position(c_plan.refusal_cell)
        raise BoardError(c_plan.refusal.decode(), *(cell or (None, None)))
    return Plan(c_plan)
