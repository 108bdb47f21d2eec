"""The Python module's cost per call over the C call it makes, measured with timeit
on a board without a cover, the worked example and a slow board:
  planner.plan(board)       the module: arguments in, the plan object out
  the C call alone          planner_plan_cells through ctypes, its arguments made once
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
    "worked example": (fixtures / "stage3/worked_board.txt").read_bytes(),
    "slow, hunt-sides-02": (fixtures / "slow/hunt-sides-02.txt").read_bytes(),
}


def best_us(call, number):
    return min(timeit.repeat(call, number=number, repeat=7)) / number * 1e6


for name, text in boards.items():
    cells = [int(v) for v in text.split()[:64]]
    c_cells = planner._cell_codes(cells)
    c_plan = planner._Plan()
    number = 20 if name.startswith("slow") else 2000
    c_call = best_us(lambda: planner._lib.planner_plan_cells(c_cells, 0, c_plan), number)
    module = best_us(lambda: planner.plan(cells), number)
    plan = planner.plan(cells)
    to_json = best_us(plan.to_json, 200)
    files = best_us(plan.files, 200)
    print(f"{name}: planner.plan {module:.1f} us, the C call alone {c_call:.1f} us, "
          f"the module's own {module - c_call:.1f} us; to_json {to_json:.0f} us, files {files:.0f} us")
