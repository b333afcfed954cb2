// The system-modal set-up at start-up: the values the system modals start
// with and the prompt layout the prompt layer works in.
#pragma once

#include <cstdint>

// set_up_system_modals: small crosshairs of size 25 and an auto-save
// interval of 10 minutes unless one was set already, then the prompt layout
// from the window height and the font's character width and line height (7
// and 9 without a display), kept as the copy repntm restores. Reads
// ICNTL.no_display, VIEWST.window_height, SYSMOD.status_line,
// SYSMOD.menu_font, CMDSTA.display_mode. Writes ICNTL.crosshair_mode,
// ICNTL.crosshair_size, AUTOSV.interval, CMDSTA.prompt_layout and its saved
// copy.
void set_up_system_modals(std::int32_t char_width, std::int32_t line_height);
