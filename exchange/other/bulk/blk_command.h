// The bulk-data command (link 199, entered through run_blk_file_command):
// its decisions that touch no shared words, and the writer that walks the
// entities into the open file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The file name for a keyed name: nothing when it has more than 96
// characters; control characters become '_'; ".blk" is appended unless the
// name has more than 4 characters and ends in ".blk" or ".BLK". Touches no
// shared words.
std::optional<std::string> blk_file_name(std::string_view typed);

// What a Bulk Data Output dialog's result says: 1 Screen Select or 2 All
// Displayed (bits 0-1), the decimals 1-6 (bits 2-4). Touches no shared
// words.
struct BlkDialogChoice {
  std::int32_t entities;
  std::int32_t decimals;
};
BlkDialogChoice blk_dialog_choice(std::int32_t result);

// write_blk_file: every live entity that is shown (picked empty and
// `all` true), or the entities of `picked` in their order, to the file open
// on the bulk-data unit in the decimals of IBCOM word 1: points, lines,
// arcs, 2-D strings and notes as their own records, the other curves and
// the drafting entities as the line and text records of output device 8
// (SYSMOD.device 8 and the plot words set by the caller), each after an
// attribute record when its attributes differ from the last written.
// Shows "Writing Bulk Data File" and the progress (20 ... 100 per cent).
// Stops when ICNTL.abort_request is 1 (cleared) or a record cannot be
// written (blk_writer_state.write_errors). Reads ENTHDR, the stores;
// keeps CMDSTA.pass_view and ADCOM.current_pen; writes
// CMDSTA.redraw_request (1).
void write_blk_file(bool all, std::span<const std::int32_t> picked);
