// Stand-in until the clipboard and shaded renderer of the window layer are
// built: the clipboard command records its call and goes back to the
// operations menu; there is never a shaded image.
#include "engine/window/window_commands.h"

#include "engine/exec/command_entries.h"

void run_clipboard_command() { unbuilt_worker("run_clipboard_command"); }
std::int32_t resize_shade_image() { return 0; }
void render_shaded_view() {}
