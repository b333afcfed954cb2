// IGES commands that the command entries call.
#pragma once

#include <cstdint>

// IGES 4.0 output (link 31).
void write_iges_file();
// IGES import front end (link 32).
void prepare_iges_import();
// IGES entity translation (link 38).
void translate_iges_entities();
