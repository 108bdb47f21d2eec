"""The library inside the installed package, called directly: a struct that no
plan call filled is refused with PLANNER_ERROR_ARGUMENT, the library catching
what it raised inside (its own C++ runtime and unwinder, on the system's C
library), and a planned struct gives its JSON.

Run with the module's tests, by the Python the wheel was installed into.
"""

import ctypes
import os

import pytest

import planner

OK, ERROR_ARGUMENT = 0, 1
FOLDER = os.path.dirname(planner.__file__)
LIBRARY = ctypes.CDLL(os.path.join(FOLDER, "planner.dll" if os.name == "nt" else "libplanner.so"))
LIBRARY.planner_plan_size.restype = ctypes.c_size_t
PLAN_SIZE = LIBRARY.planner_plan_size()
BOARD = open(os.path.join(os.path.dirname(__file__), "..", "..", "examples", "board.txt"), "rb").read()


def json_status(plan):
    length = ctypes.c_size_t()
    return LIBRARY.planner_json(plan, None, ctypes.c_size_t(0), ctypes.byref(length)), length.value


def planned():
    plan = ctypes.create_string_buffer(PLAN_SIZE)
    status = LIBRARY.planner_plan_text(BOARD, ctypes.c_size_t(len(BOARD)), 0, plan)
    assert status == OK
    return plan


def spoilt(offset):
    """The worked plan with four bytes of 0xFF at offset: an outcome, count or
    language no plan call gives."""
    plan = planned()
    ctypes.memmove(ctypes.addressof(plan) + offset, b"\xff\xff\xff\xff", 4)
    return plan


@pytest.mark.parametrize("plan, expected", [
    (lambda: ctypes.create_string_buffer(PLAN_SIZE), ERROR_ARGUMENT),  # all zero: no outcome
    (lambda: spoilt(0), ERROR_ARGUMENT),  # language -1
    (lambda: spoilt(4), ERROR_ARGUMENT),  # outcome -1
    (planned, OK),
], ids=["zeroed", "language", "outcome", "planned"])
def test_json_of_a_struct(plan, expected):
    status, length = json_status(plan())
    assert status == expected
    assert (length > 0) == (expected == OK)
