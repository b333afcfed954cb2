// The dialogs of the shading module: its file choosers and the "Shading
// Modals" property sheet. Plain C++ types only; the dialogs implement them.
#pragma once

#include <cstdint>
#include <string>

// The PostScript and shading-archive choosers: true and the chosen path, or
// false when cancelled (path unchanged).
bool choose_postscript_file(std::string& path);
bool choose_shade_archive_to_write(std::string& path);
bool choose_shade_archive_to_read(std::string& path);

// The "Shading Modals" sheet over the module's rotation direction (-1 or
// +1), pan/zoom percent, rotation angle (degrees) and repeat factor and the
// renderer's settings; all change only on OK.
void run_shading_modals_sheet(std::int32_t& direction, float& pan_zoom_percent, float& angle, std::int32_t& repeat);
