// The MIF command (link 118): the setting that switches its text import on.
// The command's entry run_mif_command is declared with the other exchange
// links (exchange/other/other_links.h).
#pragma once

#include <string_view>

// The environment setting that turns a keyed MIF name into a file to read
// (its text lines and point lists become notes and strings) instead of one
// to write: on when its value begins with "true" in any case; off when it is
// unset.
inline constexpr std::string_view MIF_TEXT_IMPORT_SETTING = "MIF_TEXT_IMPORT";

// Whether a value of the setting switches the import on. Touches no shared
// words.
bool mif_text_import_setting(std::string_view value);
// Whether the import is switched on now (the process environment, else the
// "Environment" settings).
bool mif_text_import_enabled();
