// The IGES export command (link 31) and the parts of its file that belong
// to the drawing as a whole: view matrices, colours, views, the drawing
// properties and the drawing entity, and groups.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "exchange/iges/export/iges_layout.h"

// How an export ended.
enum class IgesWriteEnd { WRITTEN, ABANDONED, WRITE_FAILED };

// Writes the current drawing as the IGES file `path` with the four global
// answers: under a scratch name beside it, renamed only when complete, so
// a failed write leaves no file. Reads the drawing, the views, SYSMOD,
// CMDSTA, VIEWST; writes the export context.
IgesWriteEnd export_iges_drawing(const std::string& path, const IgesGlobalAnswers& answers);

// write_iges_group: the 402 form 15 of the current group entity, members
// in the order their IGES entities were written.
void write_iges_group();

// Seam for the tests: the clock of the global section (null: the local
// clock).
void set_iges_clock(std::tm (*clock)());
