// The program's main window run inside a test's own (forked) process, for a
// scripted user that works its widgets with Qt events: the frame, its
// graphics area and status-bar prompt, and the run itself.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.h"

class GraphicsWindow;
class QMainWindow;

namespace in_process {

// The visible main window, or nothing yet.
QMainWindow* main_frame();
// The main window's graphics area, or nothing yet.
GraphicsWindow* graphics_area();
// The status bar's first pane: where the prompt of the moment is shown.
QString status_prompt();

// The first run on the console, in `work` with the HOME, TMPDIR and
// configuration under `box` that run_window gives the window: `keys` on
// standard input (the work file's layout accepted first, and what else the
// case needs made before the window opens).
testsupport::RunResult run_console_first(const testsupport::TempDir& box, const std::filesystem::path& work,
                                         const std::string& keys);

// Starts the scripted user's timer: `tick` every 100 ms once the window's
// event loop runs.
void start_ticking(void (*tick)());

// Runs the program's window (offscreen) in a forked child, in `work`, with a
// fresh HOME, TMPDIR and configuration under `box` (no first-start dialog),
// the bundled data folder, `args` after the program's name, and `start_user`
// run once the application object exists (the scripted user's timer).
testsupport::RunResult run_window(const testsupport::TempDir& box, const std::filesystem::path& work,
                                  const std::vector<std::string>& args, void (*start_user)());

}  // namespace in_process
