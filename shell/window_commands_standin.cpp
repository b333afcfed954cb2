// Stand-in until the clipboard, plot preview and shaded renderer of the window
// layer are built: the commands record their call and go back to the
// operations menu; there is never a shaded image.
#include "engine/window/window_commands.h"

#include "engine/exec/command_entries.h"

void run_clipboard_command() { unbuilt_worker("run_clipboard_command"); }
void show_plot_preview() { unbuilt_worker("show_plot_preview"); }
void print_plot_preview() { unbuilt_worker("print_plot_preview"); }
std::int32_t resize_shade_image() { return 0; }
void render_shaded_view() { }
