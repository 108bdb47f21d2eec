"""The library inside the installed package, called directly: a plan call
hands out a result whose JSON and files are the module's, and a bad argument
gives PLANNER_ERROR_ARGUMENT and no result.

Run with the module's tests, by the Python the wheel was installed into.
"""

import ctypes
import os

import pytest

import planner

OK, ERROR_ARGUMENT = 0, 1
FOLDER = os.path.dirname(planner.__file__)
LIBRARY = ctypes.CDLL(os.path.join(FOLDER, "planner.dll" if os.name == "nt" else "libplanner.so"))
LIBRARY.planner_plan_text.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int32,
                                      ctypes.POINTER(ctypes.c_void_p)]
LIBRARY.planner_result_json.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_size_t)]
LIBRARY.planner_result_json.restype = ctypes.c_void_p
LIBRARY.planner_result_free.argtypes = [ctypes.c_void_p]
LIBRARY.planner_result_free.restype = None
BOARD = open(os.path.join(os.path.dirname(__file__), "..", "..", "examples", "board.txt"), "rb").read()


@pytest.mark.parametrize("language, expected", [(0, OK), (1, OK), (2, ERROR_ARGUMENT)],
                         ids=["english", "chinese", "unknown language"])
def test_plan_call_of_the_shipped_library(language, expected):
    result = ctypes.c_void_p(1)  # not NULL, to see the call set it
    status = LIBRARY.planner_plan_text(BOARD, len(BOARD), language, ctypes.byref(result))
    assert status == expected
    assert (result.value is not None) == (expected == OK)
    if expected != OK:
        return
    length = ctypes.c_size_t()
    json = ctypes.string_at(LIBRARY.planner_result_json(result, ctypes.byref(length)), length.value)
    LIBRARY.planner_result_free(result)
    assert json.decode() == planner.plan(BOARD, language=("en", "zh")[language]).to_json()
