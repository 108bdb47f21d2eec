/* The block pick-up planner as a C library: one board in, the whole plan out.
 *
 * A call plans one board, given as 64 cell codes or as the text of an initial
 * grid file, into a planner_result that the library allocates and the caller
 * frees with planner_result_free. The result holds the plan as a struct
 * planner_plan (the outcome: a plan, no cover, or a refused board with
 * tavrin's message; the warnings, the three grids, every connection with its
 * route in the order it is walked, the ranking, the start zone and the eight
 * pick-up instructions), the plan as JSON, the exact bytes of each of the
 * chain's four files and the program that found each warning. Everything is
 * what the programs tavrin, kolbeck, dunmere and planview compute and write
 * for the same board, made once by the call.
 *
 * Rows and columns count from 1, as in the report and the messages: a board
 * cell has row and column 1 to 8, and 0 and 9 name the ring around the board
 * (the start zone is a corner of it). A cell of 0, 0 is no cell.
 *
 * The library keeps no global state, prints nothing, never exits or aborts and
 * may be called from several threads at once; a result may be read from
 * several threads at once too. The plan calls
 * return a PLANNER_* status; after an error they leave no result (NULL). C99
 * and C++. */
#ifndef PLANNER_H
#define PLANNER_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32) && defined(PLANNER_BUILDING_DLL)
#define PLANNER_API __declspec(dllexport)
#else
#define PLANNER_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* --- Version ------------------------------------------------------------------ */
#define PLANNER_VERSION_MAJOR 2
#define PLANNER_VERSION_MINOR 0
#define PLANNER_VERSION_PATCH 0
/* 10000 * major + 100 * minor + patch; the major changes with the calls or the struct's layout. */
#define PLANNER_VERSION \
    (10000 * PLANNER_VERSION_MAJOR + 100 * PLANNER_VERSION_MINOR + PLANNER_VERSION_PATCH)

/* The PLANNER_VERSION the library was built with. */
PLANNER_API int32_t planner_version(void);

/* --- Constants ---------------------------------------------------------------- */
#define PLANNER_ROWS 8
#define PLANNER_COLUMNS 8
#define PLANNER_CELLS 64
#define PLANNER_PAIR_VALUES 8 /* the connections, by pair value 1..8 */

/* Warnings: at most 140 occur for any input (one for each of the 64 values
 * read, the 4 colours, 63 lines of a file, the text after the board, the 8
 * pair values and the checks of kolbeck's and dunmere's input; the last ten
 * only with a plan, whose blocks, on 8 cells at least, give no warning of a
 * value), so the slots never run out. */
#define PLANNER_MAX_WARNINGS 140
#define PLANNER_LINE_SIZE 256    /* bytes of a warning slot, its NUL included */
#define PLANNER_MESSAGE_SIZE 512 /* bytes of the refusal message, its NUL included */
#define PLANNER_TEXT_SIZE 64     /* bytes of an instruction's text, its NUL included */

/* Statuses. */
#define PLANNER_OK 0
#define PLANNER_ERROR_ARGUMENT 1 /* a null pointer, an unknown language */
#define PLANNER_ERROR_MEMORY 2   /* memory ran out */
#define PLANNER_ERROR_INTERNAL 3 /* a fault of the library */

/* The status in words, in English and UTF-8, for a log or a message: "out of
 * memory", ...; "unknown status" for a number no function returns. Never
 * NULL; the text is the library's and lasts as long as it is loaded. */
PLANNER_API const char* planner_status_text(int status);

/* Languages of the messages and warnings. */
#define PLANNER_ENGLISH 0
#define PLANNER_CHINESE 1

/* Outcomes. */
#define PLANNER_PLAN 1     /* a full cover: the whole plan is filled in */
#define PLANNER_NO_COVER 2 /* no pairing has a full cover: tavrin writes "No solution." */
#define PLANNER_REFUSED 3  /* tavrin refuses the board: see refusal */

/* The chain's four files. */
#define PLANNER_FILE_CONNECTIONS 0 /* 所有块连接方式.txt, tavrin's */
#define PLANNER_FILE_SHORTEST 1    /* 最短连接方式.txt, kolbeck's */
#define PLANNER_FILE_REPORT 2      /* 最后结果.txt, dunmere's (GBK) */
#define PLANNER_FILE_PICTURE 3     /* 最后结果.svg, planview's */
#define PLANNER_FILES 4

/* --- The plan ----------------------------------------------------------------- */
/* A place by row and column number: 1..8 on the board, 0 and 9 the ring. */
typedef struct planner_position {
    int32_t row;
    int32_t column;
} planner_position;

/* One connection, by its pair value. */
typedef struct planner_connection {
    int32_t value;                         /* pair value 1..8 */
    int32_t colour;                        /* colour code 1..4: 1 blue, 2 red, 3 green, 4 yellow */
    planner_position first;                /* its block first in reading order (0, 0: none) */
    planner_position last;                 /* its block last in reading order (0, 0: none) */
    int32_t cell_count;                    /* the cover cells */
    planner_position cells[PLANNER_CELLS]; /* in reading order */
    int32_t route_length;                  /* the cells of route */
    planner_position route[PLANNER_CELLS]; /* its shortest route, first end to last */
    int32_t route_cells;                   /* the route grid's cells of its value */
    int32_t rank;                          /* its place in the ranking 1..8; 0: none */
} planner_connection;

/* One entry of the ranking. */
typedef struct planner_ranked {
    int32_t value;       /* pair value; 0 for an empty record */
    int32_t route_cells; /* its route cells */
} planner_ranked;

/* One pick-up instruction. */
typedef struct planner_instruction {
    int32_t value;                /* the pair value to go to; 0 for an empty record */
    int32_t colour;               /* its colour code; 0 for an empty record */
    int32_t count;                /* the blocks to pick up */
    char text[PLANNER_TEXT_SIZE]; /* the report's line in UTF-8: 抓取颜色为红的0个去红2 */
    char text_gbk[PLANNER_TEXT_SIZE]; /* the same in GBK bytes, as the report holds it */
    char english[PLANNER_TEXT_SIZE];  /* pick up 0 red blocks, go to red 2 */
} planner_instruction;

/* Everything a call plans. Strings are UTF-8 (text_gbk aside) and end in NUL.
 * Grids are [row - 1][column - 1]. */
typedef struct planner_plan {
    int32_t language; /* PLANNER_ENGLISH or PLANNER_CHINESE */
    int32_t outcome;  /* PLANNER_PLAN, PLANNER_NO_COVER or PLANNER_REFUSED */
    /* When refused: tavrin's message, without the program and file it prints
     * before it (no file was read), and the cell it names (0, 0: none). */
    char refusal[PLANNER_MESSAGE_SIZE];
    planner_position refusal_cell;
    /* The findings on a board out of the usual form, tavrin's, kolbeck's and
     * dunmere's warnings as they print them but for the program and file, in
     * that order (planner_result_warning_program names each one's program). */
    int32_t warning_count;
    char warnings[PLANNER_MAX_WARNINGS][PLANNER_LINE_SIZE];
    /* The board as read (not when refused). */
    int32_t has_board;
    int32_t board[PLANNER_ROWS][PLANNER_COLUMNS];
    /* The rest only for a plan. */
    int32_t marked[PLANNER_ROWS][PLANNER_COLUMNS];         /* every block holds its pair value */
    int32_t cover[PLANNER_ROWS][PLANNER_COLUMNS];          /* every cell its connection's value */
    int32_t route[PLANNER_ROWS][PLANNER_COLUMNS];          /* every route cell its value, else 0 */
    planner_connection connections[PLANNER_PAIR_VALUES];   /* pair value v at v - 1 */
    planner_ranked ranking[PLANNER_PAIR_VALUES];           /* fewest route cells first */
    planner_position start_zone;                           /* a corner: (0|9, 0|9) */
    planner_instruction instructions[PLANNER_PAIR_VALUES]; /* in rank order */
} planner_plan;

/* --- The struct's layout ------------------------------------------------------ */
/* For a language that reads the plan from its bytes (the Python module does):
 * each field of the structs above by name, "planner_plan.board",
 * "planner_connection.route", ...; and each struct by its name alone
 * ("planner_plan"), at offset 0, one element of its size. */
typedef struct planner_field {
    const char* name;
    int32_t offset; /* bytes from the start of its struct */
    int32_t count;  /* elements of its outer array: 8 for a grid's rows, 140 warnings; 1 if none */
    int32_t size;   /* bytes of one element */
} planner_field;

/* The table of fields, *count of them (count may be NULL); the library's,
 * lasting as long as it is loaded. */
PLANNER_API const planner_field* planner_plan_layout(size_t* count);

/* --- Planning ----------------------------------------------------------------- */
/* What a plan call made: the plan, its JSON, the four files and the programs
 * of the warnings, all held by the library until planner_result_free. */
typedef struct planner_result planner_result;

/* Plans the board of 64 cell codes in reading order (0 empty, 1..4 a colour),
 * read as tavrin reads the grid text of those values, into a new *result. */
PLANNER_API int planner_plan_cells(const int32_t cells[PLANNER_CELLS], int32_t language,
                                   planner_result** result);

/* Plans the board in the bytes of an initial grid file, read exactly as
 * tavrin reads 输入最初格子1-8.txt, into a new *result. */
PLANNER_API int planner_plan_text(const char* text, size_t length, int32_t language,
                                  planner_result** result);

/* Frees a result and everything its accessors gave; NULL is let be. */
PLANNER_API void planner_result_free(planner_result* result);

/* --- What a result holds ------------------------------------------------------ */
/* Each gives what the result holds, valid until it is freed; NULL for a NULL
 * result. Texts end in a NUL past *length (length may be NULL). */

/* The plan. */
PLANNER_API const planner_plan* planner_result_plan(const planner_result* result);

/* The plan as JSON: UTF-8, keys in a fixed order, CR LF line ends; what
 * pickup writes in 最后结果.json for the board. It is written from the run the
 * first time it is asked for: NULL when memory runs out then. */
PLANNER_API const char* planner_result_json(const planner_result* result, size_t* length);

/* The bytes of one of the four files (PLANNER_FILE_*) as the program writes it
 * for the board; empty where it writes none (a refused board, no cover); NULL
 * for an unknown file. */
PLANNER_API const char* planner_result_file(const planner_result* result, int32_t file,
                                            size_t* length);

/* The program that found warning number warning (from 0) of the plan:
 * "tavrin", "kolbeck" or "dunmere"; NULL past the warnings. */
PLANNER_API const char* planner_result_warning_program(const planner_result* result,
                                                       int32_t warning);

/* The name of file PLANNER_FILE_* in UTF-8 ("所有块连接方式.txt", ...); NULL when unknown. */
PLANNER_API const char* planner_file_name(int32_t file);

#ifdef __cplusplus
}
#endif

#endif /* PLANNER_H */
