// The pattern chooser and the Create Pattern and Retrieve Pattern dialogs.
// Plain C++ types only; the dialogs implement them. Without a windowed
// application each answers Cancel.
#pragma once

#include <cstdint>
#include <string>

// The pattern chooser with its "Pattern Library:" selector: true with the
// chosen file's name (extension included, no folder); the folder goes to
// pattern_library_words.chosen_pattern_folder (and, for a library other
// than the private one, pattern_library_path) and ICNTL.pattern_library_kind
// to the library chosen. False on Cancel, the kind as it was.
bool choose_pattern_to_write(std::string& name);
bool choose_pattern_to_read(std::string& name);

// "Create Pattern" (caption "Snapshot a Pattern" when CMDSTA.sub_item is 8):
// 0 on Cancel; else (origin - 1) + 4 (entities - 1) + 8 duplicates + 16 name
// length, the name in CONWRK.pattern_name and keyed X, Y in real parameters
// 1 and 2.
std::int32_t run_create_pattern_dialog();
// "Retrieve Pattern" ("Retrieve Pattern Template" in the template mode): 0
// on Cancel; else origin + 4 group + 8 mirroring + 32 name length, the name,
// the scale (real parameter 4 and SYSMOD.pattern_scale), the angle (5 and
// SYSMOD.pattern_angle), the layer mode and keyed X, Y stored.
std::int32_t run_retrieve_pattern_dialog();
