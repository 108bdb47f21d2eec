/* Plans the board in a file (board.txt by default) and prints the start zone
 * and the pick-up steps, each with the cells of its route in driving order.
 *   cc example.c $(pkg-config --cflags --libs planner) -o example && ./example board.txt */
#include <planner.h>
#include <stdio.h>

int main(int argc, char** argv) {
    static char text[1 << 20];
    planner_result* result = NULL;
    FILE* file = fopen(argc > 1 ? argv[1] : "board.txt", "rb");
    if (file == NULL) return perror("example"), 1;
    size_t length = fread(text, 1, sizeof text, file);
    fclose(file);
    if (planner_plan_text(text, length, PLANNER_ENGLISH, &result) != PLANNER_OK) return 1;
    const planner_plan* plan = planner_result_plan(result);
    int status = 0;
    if (plan->outcome == PLANNER_REFUSED) {
        fprintf(stderr, "%s\n", plan->refusal);
        status = 1;
    } else if (plan->outcome == PLANNER_NO_COVER) {
        puts("No solution.");
        status = 2;
    } else {
        printf("start zone (%d, %d)\n", (int)plan->start_zone.row, (int)plan->start_zone.column);
        for (int k = 0; k < PLANNER_PAIR_VALUES; ++k) {
            const planner_instruction* step = &plan->instructions[k];
            printf("%d. %s:", k + 1, step->english);
            const int v = step->value; /* 0 only on a board out of the usual form */
            for (int i = 0; v > 0 && i < plan->connections[v - 1].route_length; ++i) {
                const planner_position at = plan->connections[v - 1].route[i];
                printf(" (%d, %d)", (int)at.row, (int)at.column);
            }
            printf("\n");
        }
    }
    planner_result_free(result);
    return status;
}
