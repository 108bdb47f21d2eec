"""The block pick-up planner from Python, over its C library (ctypes, no compiler).

    import planner
    plan = planner.plan(open("board.txt", "rb").read())   # or 64 codes, or 8 rows of 8
    print(plan.start_zone, plan.start_corner, plan.instructions[0].english, plan.routes[2])

plan(board) returns a Plan, whose outcome is "plan" (a full cover) or
"no_cover". A board given as cell codes takes only the codes 0 to 4 (0 empty,
1 blue, 2 red, 3 green, 4 yellow); the text of a board file is read exactly as
tavrin reads the file, odd forms and warnings alike. A board that is refused
raises BoardError with the message, the row and the column it names, and the
refusal as JSON. Rows and columns count from 1, as in the report; 0 and 9 name
the ring around the board, where the start zone lies.

Errors: BoardError for a board refused (a ValueError), TypeError for something
that is no board at all, LibraryError for a fault of the library (out of
memory: OutOfMemoryError, also a MemoryError); all but TypeError are
PlannerError. A library that cannot be loaded makes the import fail with an
ImportError saying why.

The shared library (libplanner.so, on Windows planner.dll) is looked for in
this package's folder, then in the folder holding the package, then at the
path in the environment variable PLANNER_LIBRARY.
"""

import ctypes
import functools
import itertools
import json
import os
import platform
import re
import struct
import sys
from typing import Any, Dict, List, NamedTuple, Optional, Sequence, Tuple, Union

__version__ = "2.0.0"

__all__ = ["plan", "Plan", "Position", "Connection", "Instruction", "Ranked", "PlannerError",
           "BoardError", "LibraryError", "OutOfMemoryError", "WarningLine", "COLOURS", "CORNERS",
           "FILE_NAMES", "__version__"]

ROWS = COLUMNS = 8
CELLS = 64
PAIR_VALUES = 8
VERSION_MAJOR = 2
VERSION_MINOR = 0  # the oldest library of this major with every call used here

_OK, _ARGUMENT, _MEMORY = 0, 1, 2
_LANGUAGES = {"en": 0, "zh": 1}

# The chain's four files, in the order the programs write them.
FILE_NAMES = ("所有块连接方式.txt", "最短连接方式.txt", "最后结果.txt", "最后结果.svg")

# The colour of each cell code, as the JSON names them: COLOURS[code].
COLOURS = ("empty", "blue", "red", "green", "yellow")

# The corner of the ring around the board that each start zone is, by its
# (row, column): row 0 is above the board's first row, column 0 left of its
# first column, 9 below or right of the eighth.
CORNERS = {(0, 0): "top-left", (0, 9): "top-right", (9, 0): "bottom-left",
           (9, 9): "bottom-right"}

# --- The library ------------------------------------------------------------------
class _Field(ctypes.Structure):
    """An entry of the library's table of the plan's layout (planner_field)."""
    _fields_ = [("name", ctypes.c_char_p), ("offset", ctypes.c_int32), ("count", ctypes.c_int32),
                ("size", ctypes.c_int32)]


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



# Machines by the number an executable's header gives them: ELF's e_machine
# and PE's Machine field.
_ELF_MACHINES = {3: "x86 (32-bit)", 8: "MIPS", 20: "PowerPC", 21: "PowerPC 64-bit",
                 22: "s390x", 40: "ARM (32-bit)", 62: "x86_64", 183: "aarch64 (ARM 64-bit)",
                 243: "RISC-V"}
_PE_MACHINES = {0x14C: "x86 (32-bit)", 0x1C4: "ARM (32-bit)", 0x8664: "x86_64",
                0xAA64: "aarch64 (ARM 64-bit)"}


def _machine_of(path: str) -> Optional[str]:
    """The machine an ELF or PE file is built for, in words; None when the file
    cannot be read or is neither."""
    try:
        with open(path, "rb") as file:
            head = file.read(64)
            if head[:4] == b"\x7fELF" and len(head) >= 20:
                order = "<" if head[5] == 1 else ">"
                (machine,) = struct.unpack_from(order + "H", head, 18)
                bits = "32-bit" if head[4] == 1 else "64-bit"
                return _ELF_MACHINES.get(machine, f"machine {machine}") + f", {bits} ELF"
            if head[:2] == b"MZ" and len(head) >= 64:
                (at,) = struct.unpack_from("<I", head, 0x3C)
                file.seek(at)
                pe = file.read(6)
                if pe[:4] == b"PE\0\0" and len(pe) == 6:
                    (machine,) = struct.unpack_from("<H", pe, 4)
                    return _PE_MACHINES.get(machine, f"machine {machine:#x}") + ", PE"
    except OSError:
        pass
    return None


def _load_failure(path: str, error: OSError) -> str:
    """Why the library at path did not load, in words: no such file, built for
    another machine, or a system older than the one it was built for."""
    if not os.path.isfile(path):
        return f"planner: the library {path} does not exist"
    # The interpreter as the system runs it: sys.executable may be a script
    # or a link that starts it.
    built_for = _machine_of(path)
    running = _machine_of("/proc/self/exe") or _machine_of(sys.executable)
    if built_for and running and built_for != running:
        return (f"planner: the library {path} is built for {built_for}, but this Python "
                f"runs on {running}: install the planner built for {platform.machine()}")
    needed = re.search(r"\b(GLIBC|GLIBCXX|CXXABI)_([0-9.]+)'? not found", str(error))
    if needed:
        what = {"GLIBC": "the GNU C library (glibc)",
                "GLIBCXX": "the GNU C++ library (libstdc++)",
                "CXXABI": "the GNU C++ library (libstdc++)"}[needed.group(1)]
        libc, version = platform.libc_ver()
        has = f"; this system has {libc} {version}" if libc and needed.group(1) == "GLIBC" else ""
        return (f"planner: the library {path} needs {what} version {needed.group(2)} or "
                f"later{has}: the system is too old for this build of it")
    return f"planner: the library {path} cannot be loaded: {error}"


def _load() -> Any:
    path = _library_path()
    try:
        lib = ctypes.CDLL(path)
    except OSError as error:
        raise ImportError(_load_failure(path, error)) from None
    size_p = ctypes.POINTER(ctypes.c_size_t)
    result_p = ctypes.POINTER(ctypes.c_void_p)
    lib.planner_version.restype = ctypes.c_int32
    version = lib.planner_version()
    if version // 10000 != VERSION_MAJOR or version // 100 % 100 < VERSION_MINOR:
        raise ImportError(f"planner: {path} is version {version}; this module is for "
                          f"{VERSION_MAJOR}.{VERSION_MINOR} or a later {VERSION_MAJOR}.x")
    for name, args, result in [
        ("planner_plan_cells", [ctypes.c_char_p, ctypes.c_int32, result_p], ctypes.c_int),
        ("planner_plan_text", [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int32, result_p],
         ctypes.c_int),
        ("planner_result_free", [ctypes.c_void_p], None),
        ("planner_result_json", [ctypes.c_void_p, size_p], ctypes.c_void_p),
        ("planner_result_file", [ctypes.c_void_p, ctypes.c_int32, size_p], ctypes.c_void_p),
        ("planner_result_warning_program", [ctypes.c_void_p, ctypes.c_int32], ctypes.c_char_p),
        ("planner_result_plan", [ctypes.c_void_p], ctypes.c_void_p),
        ("planner_plan_layout", [size_p], ctypes.POINTER(_Field)),
    ]:
        function = getattr(lib, name)
        function.argtypes = args
        function.restype = result
    lib.planner_status_text.argtypes = [ctypes.c_int]
    lib.planner_status_text.restype = ctypes.c_char_p
    return lib


_lib = _load()


# --- Errors -----------------------------------------------------------------------
class PlannerError(Exception):
    """Every error this module raises of its own: a board refused, a fault of the library."""


class LibraryError(PlannerError, RuntimeError):
    """A call of the library failed: status is its PLANNER_* status, the message its words."""

    def __init__(self, status: int) -> None:
        text = _lib.planner_status_text(status).decode()
        super().__init__(f"planner: the library failed: {text} (status {status})")
        self.status = status


class OutOfMemoryError(LibraryError, MemoryError):
    """The library ran out of memory."""


def _check(status: int) -> None:
    if status == _MEMORY:
        raise OutOfMemoryError(status)
    if status != _OK:
        raise LibraryError(status)


class _Result:
    """A result of a plan call of the library, freed when this goes."""

    _free = _lib.planner_result_free  # kept here for the end of the interpreter

    def __init__(self, call: Any, *args: Any) -> None:
        self.pointer = ctypes.c_void_p()
        _check(call(*args, ctypes.byref(self.pointer)))

    def __del__(self) -> None:
        self._free(self.pointer)

    def text(self, call: Any, *args: Any) -> bytes:
        """The bytes an accessor of the result gives."""
        length = ctypes.c_size_t()
        address = call(self.pointer, *args, ctypes.byref(length))
        if address is None:
            raise OutOfMemoryError(_MEMORY)
        return ctypes.string_at(address, length.value)

    def json(self) -> str:
        return self.text(_lib.planner_result_json).decode()


def _json_string(text: str) -> str:
    return json.dumps(text, ensure_ascii=False)


def _refusal_json(message: str, row: int, column: int, language: str) -> str:
    """The JSON of a refusal made here, as the library writes one: its JSON of
    a text it refuses at the same cell, with this message in place of its own."""
    text = b"0 " * ((row - 1) * COLUMNS + column - 1) + b"x"
    theirs = _Result(_lib.planner_plan_text, text, len(text), _LANGUAGES[language]).json()
    their_message = json.loads(theirs)["refusal"]["message"]
    return theirs.replace(_json_string(their_message), _json_string(message), 1)


class BoardError(PlannerError, ValueError):
    """A board that is refused.

    message  tavrin's line for a board read as text; for cell codes, the cell
             and the value that is not a code: "row 1, column 2: 5 is not a
             cell code (0 empty, 1 blue, 2 red, 3 green, 4 yellow)"
    row      the row of the cell it names, 1..8, or None
    column   the column of that cell, 1..8, or None
    to_json() the refusal as JSON, as pickup writes it in 最后结果.json
    """

    def __init__(self, message: str, row: Optional[int], column: Optional[int],
                 result: Optional[_Result] = None, language: str = "en") -> None:
        super().__init__(message)
        self.message = message
        self.row = row
        self.column = column
        self._result = result
        self._language = language

    def to_json(self) -> str:
        """The refusal as JSON (str): outcome "refused", the message, its cell."""
        if self._result is None:  # refused here, at a cell, before the library
            return _refusal_json(self.message, self.row, self.column, self._language)
        return self._result.json()


# --- The plan ---------------------------------------------------------------------
class Position(NamedTuple):
    """A place on the board, or on the ring around it, by row and column from 1
    (0 and 9 the ring); equal to the plain tuple (row, column)."""
    row: int
    column: int


class Connection(NamedTuple):
    """One connection of the cover, by its pair value."""
    value: int  # pair value 1..8
    colour: int  # colour code 1..4: 1 blue, 2 red, 3 green, 4 yellow
    first: Optional[Position]  # its block first in reading order
    last: Optional[Position]  # and its last
    cells: List[Position]  # its cover cells in reading order
    route: List[Position]  # its shortest route, first end to last
    route_cells: int  # the route grid's cells of its value
    rank: int  # its place in the ranking 1..8; 0: none

    @property
    def colour_name(self) -> str:
        """The colour in words: "blue", "red", "green" or "yellow"."""
        return COLOURS[self.colour]


class Instruction(NamedTuple):
    """One pick-up instruction, a line of the report."""
    value: int  # the pair value to go to; 0 for an empty record
    colour: int  # its colour code; 0 for an empty record
    count: int  # the blocks to pick up
    text: str  # the report's words: 抓取颜色为红的0个去红2
    text_gbk: bytes  # the same in GBK bytes, as the report holds them
    english: str  # pick up 0 red blocks, go to red 2

    @property
    def colour_name(self) -> str:
        """The colour in words; "empty" for an empty record."""
        return COLOURS[self.colour] if 0 <= self.colour < len(COLOURS) else "empty"


class Ranked(NamedTuple):
    """An entry of the ranking: a pair value (0: an empty record) and its route cells."""
    value: int
    route_cells: int


Grid = Tuple[Tuple[int, ...], ...]


# --- Reading the plan from its bytes ----------------------------------------------
# By the library's table of the struct's layout; fields read in one unpack are
# checked to follow each other in it. A few unpacks are far quicker than field
# by field through ctypes, or than reading the JSON.
def _layout() -> Dict[str, _Field]:
    count = ctypes.c_size_t()
    table = _lib.planner_plan_layout(ctypes.byref(count))
    return {field.name.decode(): field for field in table[:count.value]}


_LAYOUT = _layout()


def _unpacker(struct_name: str, *names: str) -> Tuple[int, struct.Struct]:
    """The offset of the first of the named fields of a struct and one unpack
    of them all: int32 values, and bytes for a char array."""
    fields = [_LAYOUT[f"{struct_name}.{name}"] for name in names]
    for before, after in zip(fields, fields[1:]):
        if after.offset != before.offset + before.count * before.size:
            raise ImportError(f"planner: {struct_name}.{after.name.decode()} does not follow "
                              f"{before.name.decode()} in the library's layout")
    form = "".join(f"{f.count}s" if f.size == 1 else f"{f.count * f.size // 4}i" for f in fields)
    return fields[0].offset, struct.Struct("=" + form)


def _size(name: str) -> int:
    return _LAYOUT[name].size


_PLAN_SIZE = _size("planner_plan")
_HEAD = _unpacker("planner_plan", "language", "outcome", "refusal", "refusal_cell",
                  "warning_count")
_WARNINGS = _LAYOUT["planner_plan.warnings"]
_GRIDS = _unpacker("planner_plan", "has_board", "board", "marked", "cover", "route")
_STEPS = _unpacker("planner_plan", "ranking", "start_zone")
_CONNECTIONS = _LAYOUT["planner_plan.connections"].offset
_INSTRUCTIONS = _LAYOUT["planner_plan.instructions"].offset
_CONNECTION_SIZE = _size("planner_connection")
_INSTRUCTION_SIZE = _size("planner_instruction")
_ENDS = _unpacker("planner_connection", "value", "colour", "first", "last", "cell_count")
_CELLS = _LAYOUT["planner_connection.cells"].offset
_ROUTE_LENGTH = _unpacker("planner_connection", "route_length")
_ROUTE = _LAYOUT["planner_connection.route"].offset
_COUNTS = _unpacker("planner_connection", "route_cells", "rank")
_INSTRUCTION = _unpacker("planner_instruction", "value", "colour", "count", "text", "text_gbk",
                         "english")
_INTS = [struct.Struct(f"={n}i") for n in range(2 * CELLS + 1)]  # n integers


def _grid(values: Sequence[int], k: int) -> Grid:
    """Grid k of values, grids of 64 one after another."""
    return tuple(values[(k * ROWS + r) * COLUMNS:(k * ROWS + r + 1) * COLUMNS] for r in range(ROWS))


# A Position of a (row, column) pair, made the quickest way a named tuple is.
_new_position = functools.partial(tuple.__new__, Position)


def _cells(raw: Any, offset: int, count: int) -> List[Position]:
    """count positions from offset on."""
    values = _INTS[2 * count].unpack_from(raw, offset)
    return list(map(_new_position, zip(values[0::2], values[1::2])))


def _position(row: int, column: int) -> Optional[Position]:
    return _new_position((row, column)) if row else None


def _text(data: bytes) -> bytes:
    return data.split(b"\0", 1)[0]


def _unpack(raw: Any, at: int, unpacker: Tuple[int, struct.Struct]) -> Tuple[Any, ...]:
    offset, form = unpacker
    return form.unpack_from(raw, at + offset)


def _connection(raw: Any, at: int) -> Connection:
    value, colour, first_row, first_column, last_row, last_column, count = _unpack(raw, at, _ENDS)
    (length,) = _unpack(raw, at, _ROUTE_LENGTH)
    route_cells, rank = _unpack(raw, at, _COUNTS)
    return Connection(value, colour, _position(first_row, first_column),
                      _position(last_row, last_column), _cells(raw, at + _CELLS, count),
                      _cells(raw, at + _ROUTE, length), route_cells, rank)


def _instruction(raw: Any, at: int) -> Instruction:
    value, colour, count, text, gbk, english = _unpack(raw, at, _INSTRUCTION)
    return Instruction(value, colour, count, _text(text).decode(), _text(gbk),
                       _text(english).decode())


class WarningLine(str):
    """A warning: the line as the program prints it but for the program and
    file (a str), and program, the program that found it: "tavrin", "kolbeck"
    or "dunmere"."""
    program: str

    def __new__(cls, line: str, program: str) -> "WarningLine":
        warning = super().__new__(cls, line)
        warning.program = program
        return warning

    def __reduce__(self) -> Tuple[Any, Tuple[str, str]]:  # pickled with its program
        return WarningLine, (str(self), self.program)


class _Read(NamedTuple):
    """The head of a plan's struct: its outcome, its refusal and its warnings."""
    language: int
    outcome: int
    refusal: str
    refusal_row: int
    refusal_column: int
    warnings: List[WarningLine]


_PLAN, _REFUSED = 1, 3  # the outcomes PLANNER_PLAN and PLANNER_REFUSED


def _head(result: _Result, raw: Any) -> _Read:
    language, outcome, refusal, row, column, warning_count = _unpack(raw, 0, _HEAD)
    warnings = []
    for i in range(warning_count):
        at = _WARNINGS.offset + i * _WARNINGS.size
        line = _text(raw[at:at + _WARNINGS.size]).decode()
        program = _lib.planner_result_warning_program(result.pointer, i).decode()
        warnings.append(WarningLine(line, program))
    return _Read(language, outcome, _text(refusal).decode(), row, column, warnings)


class Plan:
    """A planned board: a full cover, or a board without one.

    outcome       "plan" (a full cover) or "no_cover" (no pairing of the blocks
                  fills all 64 cells: tavrin writes "No solution.")
    covered       outcome == "plan"
    language      "en" or "zh", the language of the warnings
    warnings      the findings on a board out of the usual form: tavrin's,
                  kolbeck's and dunmere's lines as they print them (list of
                  WarningLine, a str whose program names the program)
    board         the board as read: 8 rows of 8 cell codes (tuples)
    The fields below are None when there is no cover:
    marked        8 rows of 8: every block holds its pair value 1..8
    cover         8 rows of 8: every cell its connection's pair value
    route         8 rows of 8: every route cell its pair value, else 0
    ranking       8 Ranked (value, route_cells), fewest route cells first
    start_zone    the Position (row, column) of the corner the pick-up starts
                  from: 0 or 9 each
    start_corner  that corner in words: "top-left", "top-right",
                  "bottom-left" or "bottom-right" (row 0 is above row 1)
    instructions  the 8 Instruction in rank order
    connections   Connection by pair value 1..8 (dict)
    routes        the route of each pair value 1..8, Positions first end to last
    to_json()     the plan as JSON, as pickup writes it in 最后结果.json
    files()       the four files' bytes by name, as the programs write them
    """

    language: str
    outcome: str
    covered: bool
    warnings: List[WarningLine]
    board: Optional[Grid]
    marked: Optional[Grid]
    cover: Optional[Grid]
    route: Optional[Grid]
    ranking: Optional[List[Ranked]]
    start_zone: Optional[Position]
    instructions: Optional[List[Instruction]]

    def __init__(self, result: _Result, raw: Any, head: _Read) -> None:
        self._result = result
        self._raw = raw
        self.language = "zh" if head.language == _LANGUAGES["zh"] else "en"
        self.covered = head.outcome == _PLAN
        self.outcome = "plan" if self.covered else "no_cover"
        self.warnings = head.warnings
        grids = _unpack(raw, 0, _GRIDS)
        has_board, grids = grids[0], grids[1:]
        self.board = _grid(grids, 0) if has_board else None
        self.marked = self.cover = self.route = None
        self.ranking = self.start_zone = self.instructions = None
        if not self.covered:
            return
        self.marked, self.cover, self.route = (_grid(grids, k) for k in (1, 2, 3))
        ranked = _unpack(raw, 0, _STEPS)
        self.ranking = list(map(Ranked._make, zip(ranked[0:16:2], ranked[1:16:2])))
        self.start_zone = Position(ranked[16], ranked[17])
        self.instructions = [_instruction(raw, _INSTRUCTIONS + k * _INSTRUCTION_SIZE)
                             for k in range(PAIR_VALUES)]

    @property
    def start_corner(self) -> Optional[str]:
        """The start zone's corner in words: "top-left", "top-right", "bottom-left"
        or "bottom-right"; None without a cover."""
        return CORNERS[self.start_zone] if self.start_zone else None

    @functools.cached_property
    def connections(self) -> Optional[Dict[int, Connection]]:
        """Connection by pair value 1..8; None without a cover."""
        if not self.covered:
            return None
        return {v + 1: _connection(self._raw, _CONNECTIONS + v * _CONNECTION_SIZE)
                for v in range(PAIR_VALUES)}

    @functools.cached_property
    def routes(self) -> Optional[Dict[int, List[Position]]]:
        """The route of each pair value 1..8 as Positions, first end to last; None without a cover."""
        connections = self.connections
        return {v: c.route for v, c in connections.items()} if connections else None

    def to_json(self) -> str:
        """The plan as JSON (str), the same as pickup's 最后结果.json."""
        return self._result.json()

    def files(self) -> Dict[str, bytes]:
        """The four files' bytes by name, as the programs write them for the board
        (empty where they write none)."""
        return {name: self._result.text(_lib.planner_result_file, k)
                for k, name in enumerate(FILE_NAMES)}

    def __repr__(self) -> str:
        return f"<planner.Plan {self.outcome} start_zone={self.start_zone}>"


# --- The board --------------------------------------------------------------------
Board = Union[str, bytes, bytearray, memoryview, Sequence[int], Sequence[Sequence[int]]]

_NO_BOARD = "a board is 64 cell codes, 8 rows of 8 cell codes, or a board file's text (str or bytes)"
_CELL_CODES = struct.Struct(f"={CELLS}i")


def _plain(value: Any) -> Any:
    """A numpy array or number as Python lists and numbers; anything else as it is."""
    tolist = getattr(value, "tolist", None)
    return tolist() if callable(tolist) and not isinstance(value, (list, tuple)) else value


def _is_row(value: Any) -> bool:
    return hasattr(value, "__iter__") and not isinstance(value, (str, bytes, bytearray, dict))


def _first(items: Any, n: int) -> List[Any]:
    """At most n + 1 items of items, so that an endless iterator ends."""
    return list(itertools.islice(items, n + 1))


def _how_many(items: List[Any], n: int) -> str:
    return str(len(items)) if len(items) <= n else f"more than {n}"


# A value of a list that is no cell code, at its cell, in each language.
_NOT_A_CODE = {
    "en": "row {row}, column {column}: {value} is not a cell code "
          "(0 empty, 1 blue, 2 red, 3 green, 4 yellow)",
    "zh": "第 {row} 行第 {column} 列：{value} 不是格子代码（0 空，1 蓝，2 红，3 绿，4 黄）",
}


def _refuse_code(values: List[Any], language: str) -> None:
    """Raises for the first value that is not a cell code 0..4: TypeError for
    one that is no integer (bool included), BoardError for one out of range,
    its words in the language of the plan's messages."""
    for i, value in enumerate(values):
        row, column = i // COLUMNS + 1, i % COLUMNS + 1
        value = _plain(value)
        if isinstance(value, bool) or not isinstance(value, int):
            raise TypeError(f"planner: row {row}, column {column}: a cell code is an int "
                            f"from 0 to 4, not {type(value).__name__} {value!r}")
        if not 0 <= value <= 4:
            message = _NOT_A_CODE[language].format(row=row, column=column, value=value)
            raise BoardError(message, row, column, language=language)


def _cell_values(board: Any) -> List[Any]:
    """The 64 values of 64 items or 8 rows of 8, in reading order."""
    if isinstance(board, dict):
        raise TypeError(f"planner: {_NO_BOARD}, not a dict")
    board = _plain(board)
    if not _is_row(board):
        raise TypeError(f"planner: {_NO_BOARD}, not {type(board).__name__}")
    items = _first(board, CELLS)
    if not items or not _is_row(_plain(items[0])):
        if len(items) != CELLS:
            raise TypeError(f"planner: 64 cell codes expected, got {_how_many(items, CELLS)}")
        return items
    if len(items) != ROWS:
        raise TypeError(f"planner: 8 rows of 8 cell codes expected, got "
                        f"{_how_many(items, ROWS)} rows")
    values = []
    for r, row in enumerate(items, 1):
        row = _plain(row)
        if not _is_row(row):
            raise TypeError(f"planner: row {r} is {type(row).__name__}, not a row of 8 cell codes")
        cells = _first(row, COLUMNS)
        if len(cells) != COLUMNS:
            raise TypeError(f"planner: row {r} has {_how_many(cells, COLUMNS)} cell codes, "
                            f"8 expected")
        values += cells
    return values


def _cell_codes(board: Any, language: str) -> bytes:
    """The 64 cell codes of a board as the library takes them."""
    values = _cell_values(board)
    if not all(type(v) is int for v in values) or min(values) < 0 or max(values) > 4:
        _refuse_code(values, language)
    return _CELL_CODES.pack(*values)


def plan(board: Board, language: str = "en") -> Plan:
    """Plans a board: 64 cell codes in reading order or 8 rows of 8 (lists,
    tuples, numpy arrays; codes 0 empty, 1 blue, 2 red, 3 green, 4 yellow), or
    the text of a board file (str or bytes), read exactly as tavrin reads the
    file. Warnings and tavrin's messages are in language "en" or "zh".

    Returns a Plan (outcome "plan" or "no_cover"). Raises BoardError for a
    board that is refused (a code out of 0..4, or a text tavrin refuses),
    TypeError for what is no board (the wrong type, number of codes or rows),
    ValueError for an unknown language, LibraryError for a fault of the library.
    """
    if language not in _LANGUAGES:
        raise ValueError(f"planner: language is 'en' or 'zh', not {language!r}")
    if isinstance(board, str):
        board = board.encode()
    if isinstance(board, (bytes, bytearray, memoryview)):
        text = bytes(board)
        result = _Result(_lib.planner_plan_text, text, len(text), _LANGUAGES[language])
    else:
        result = _Result(_lib.planner_plan_cells, _cell_codes(board, language),
                         _LANGUAGES[language])
    # The struct read where the result holds it, which lives as long as the Plan.
    raw = (ctypes.c_char * _PLAN_SIZE).from_address(_lib.planner_result_plan(result.pointer))
    head = _head(result, raw)
    if head.outcome == _REFUSED:
        cell = _position(head.refusal_row, head.refusal_column)
        raise BoardError(head.refusal, *(cell or (None, None)), result)
    return Plan(result, raw, head)
