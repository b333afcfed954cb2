// The IGES export command (link 31) and the parts of its file that belong
// to the drawing as a whole: view matrices, colours, views, the drawing
// properties and the drawing entity, and groups.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "exchange/iges/export/iges_layout.h"

// How an export ended.
enum class IgesWriteEnd { WRITTEN, ABANDONED, WRITE_FAILED };

// Writes the current drawing as the IGES file `path` with the four global
// answers: under a scratch name beside it, renamed only when complete, so
// a failed write leaves no file. Reads the drawing, the views, SYSMOD,
// CMDSTA, VIEWST; writes the export context.
IgesWriteEnd export_iges_drawing(const std::string& path, const IgesGlobalAnswers& answers);

// One of the drawing layout's first eight slots as the export reads it:
// the view number (negative when the slot is empty), the view's origin on
// the sheet and its scale (1 when none is stored).
inline constexpr std::int32_t IGES_LAYOUT_SLOTS = 8;
struct IgesLayoutSlot {
  std::int32_t view;
  float origin[2];
  float scale;
};
// The slots of the drawing layout entity VIEWST.layout_entity; without one,
// the model view alone in slot 1 at the origin and scale 1. Writes ENTHDR.
std::array<IgesLayoutSlot, IGES_LAYOUT_SLOTS> iges_layout_slots();
// The slots (from 1) that get a view entity: every slot holding a view the
// drawing defines while the layout is shown, else the first such slot only.
// Touches no shared words.
std::vector<std::int32_t> exported_layout_slots(const std::array<IgesLayoutSlot, IGES_LAYOUT_SLOTS>& slots,
                                                bool layout_on, std::int32_t defined_views);

// write_iges_group: the 402 form 15 of the current group entity, members
// in the order their IGES entities were written.
void write_iges_group();

// Seam for the tests: the clock of the global section (null: the local
// clock).
void set_iges_clock(std::tm (*clock)());
