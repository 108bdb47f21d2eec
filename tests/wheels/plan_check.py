"""Plans each board file named and prints, for each, its JSON or its refusal:
run by the Python under test and by the build's own, whose output it must
match byte for byte.

    plan_check.py BOARD...
"""

import sys

import planner

for path in sys.argv[1:]:
    with open(path, "rb") as board:
        try:
            print(planner.plan(board.read()).to_json())
        except planner.BoardError as refusal:
            print("refused:", refusal)
