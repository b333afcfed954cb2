// IGES commands that the command entries call, which the link table wires.
// Qt-free, so that the engine's link table may include it.
#pragma once

#include <cstdint>

// IGES 4.0 output (link 31).
void write_iges_file();
// IGES import front end (link 32).
void prepare_iges_import();
// IGES entity translation (link 38).
void translate_iges_entities();
