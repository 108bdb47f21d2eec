// A console window that a program opened for itself (started by a double click
// on Windows) closes as soon as the program ends, before its messages can be
// read. Such a program waits for a key first; started from a console or a
// script, or with its output redirected, it never waits.
#pragma once

namespace planner {

// What the program finds about its console when it ends.
struct ConsoleState {
    unsigned processes = 0;       // processes attached to its console; 0 when it has none
    bool input_console = false;   // standard input is the console
    bool output_console = false;  // standard output is the console
    bool error_console = false;   // standard error is the console
};

// True when the console is the program's own window: no other process (a
// command prompt, a script, the program that started it) shares it, and all
// three standard handles are that console.
bool waits_for_key(const ConsoleState& console);

// On Windows, when waits_for_key holds, shows "按任意键关闭窗口…" with the
// English line under it and waits for a key. Elsewhere it does nothing.
void hold_own_console_window();

}  // namespace planner
