"""The Python module's cost per call over the C call it makes, measured with timeit
on a board without a cover, the worked example and a slow board:
  the C call alone          planner_plan_cells through ctypes, its arguments made
                            once, and planner_result_free
  planner.plan(board)       the module: arguments in, the plan object out
  planner.plan(board).routes  and the connections read too
  plan.to_json(), plan.files()
    python_overhead.py PYTHON_PACKAGE_DIR FIXTURE_DIR"""
import ctypes
import pathlib
import sys
import timeit

sys.path.insert(0, sys.argv[1])
import planner  # noqa: E402

fixtures = pathlib.Path(sys.argv[2])
boards = {
    "no cover": (fixtures / "stage1/blocked_start.txt").read_bytes(),
    "worked example": (fixtures / "../../examples/board.txt").read_bytes(),
    "slow, hunt-sides-02": (fixtures / "slow/hunt-sides-02.txt").read_bytes(),
}


def best_us(calls, number, rounds=15):
    """The least time per call of each call, in microseconds, the calls taking turns."""
    best = [float("inf")] * len(calls)
    for _ in range(rounds):
        for k, call in enumerate(calls):
            best[k] = min(best[k], timeit.timeit(call, number=number) / number * 1e6)
    return best


def c_call(c_cells):
    result = ctypes.c_void_p()
    planner._lib.planner_plan_cells(c_cells, 0, ctypes.byref(result))
    planner._lib.planner_result_free(result)


for name, text in boards.items():
    cells = [int(v) for v in text.split()[:64]]
    c_cells = planner._cell_codes(cells, "en")
    number = 5 if name.startswith("slow") else 500
    c_alone, module, routes = best_us([
        lambda: c_call(c_cells),
        lambda: planner.plan(cells),
        lambda: planner.plan(cells).routes], number)
    plan = planner.plan(cells)
    to_json, files = best_us([plan.to_json, plan.files], 100, 5)
    print(f"{name}: the C call alone {c_alone:.1f} us; planner.plan {module - c_alone:+.1f} us, "
          f"and reading its routes {routes - c_alone:+.1f} us; to_json {to_json:.1f} us, "
          f"files {files:.1f} us")
