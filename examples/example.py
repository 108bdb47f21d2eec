"""Plans the board in a file (board.txt by default) and prints the start zone and
the pick-up steps with the cells of their routes, as example.c does.
    PYTHONPATH=<prefix>/lib/python3/dist-packages python3 example.py board.txt"""
import sys

import planner

plan = planner.plan(open(sys.argv[1] if len(sys.argv) > 1 else "board.txt", "rb").read())
print("start zone (%d, %d)" % plan.start_zone)
for k, step in enumerate(plan.instructions, 1):
    route = plan.routes[step.value] if step.value else []
    print(f"{k}. {step.english}:" + "".join(" (%d, %d)" % cell for cell in route))
