// The Picard file reader: a MOSS plot file's instructions replayed into the
// drawing: pen movements as lines and 2-D strings, texts as notes, pen and
// layer records as the current pen and level, and the window the views are
// fitted to. The records are replayed by read_picard_records, which touches
// no shared words.
#pragma once

#include <cstdint>
#include <functional>

#include "output/import/imported_entity.h"
#include "platform/units/units.h"

// What the replay takes from the drawing.
struct PicardSettings {
  float work_depth = 0.0f;  // z of every entity made
  float text_modals[3] = {};  // character delta, aspect and downspace ratios of the notes
  float deg_to_rad = 0.017453292f;
};

// The words a replay changes as it goes, given their values at the start.
struct PicardState {
  std::int32_t pen = 0;  // the pen minus 1 of what is made next
  std::int32_t level = -1;  // the level of what is made next
  float window_min[2] = {0.0f, 0.0f};
  float window_max[2] = {0.0f, 0.0f};
};

// What the replay asks as it goes.
struct PicardHooks {
  std::function<bool()> stop;  // before each record: true ends the replay
  std::function<void()> counted;  // each record handled (not skipped by its column 6)
};

// Replays the records `next` gives until the end of the file (or `stop`),
// giving each entity made, with the attributes of `like` and the pen and
// level of `state` at that moment, to `make`. Columns 1-5 hold the code,
// 6-17 and 18-29 x and y (12 columns, 3 implied decimals), 30-33 up to four
// characters of a text; a record whose column 6 is not blank, or whose
// numbers are none, is passed over. A pen record for a pen outside 1-16 is
// passed over; a text takes at most four characters a record and at most
// the characters a note holds. Touches no shared words.
void read_picard_records(const units::RecordSource& next, const PicardSettings& settings, PicardState& state,
                         const ImportedEntitySink& make, const ImportedEntity& like, const PicardHooks& hooks = {});

// read_picard_file: the file open on the MOSS unit, of `lines` lines (for
// the progress), replayed into the drawing; the views are then fitted to
// its window, the unit closed, the level put back, and the command ends
// through the return to the menu (its step 6). Reads CMDSTA.work_depth,
// CMDSTA.char_ratios, CMDSTA.deg_to_rad, SYSMOD.weight, CMDSTA.line_font,
// SYSMOD.area_fill. Writes ADCOM.current_pen, VIEWST.window_min,
// VIEWST.window_max, VIEWST.rotation, VIEWST.offset, MACSTA.journal_suspend,
// ICNTL.abort_request, CMDSTA.step; the message and question lines.
void read_picard_file(std::int32_t lines);
