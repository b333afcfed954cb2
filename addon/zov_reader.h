// The .zov reader: read_zov_stream turns the records of an open .zov file
// into entities of the current drawing, with the attribute and modal records
// setting the values each entity is made with, the header restoring the
// drawing's modals, and placement (scale and offset) while a format or a
// sticker is read. A damaged file is refused whole: the entities the read
// made are deleted, the modal words and add-on values are put back, and a
// message names the file.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "addon/zov_format.h"

// The reader's window: 204,800 bytes of the file at a time; a record whose
// end would pass byte 202,752 of the window is read again from the start of
// a new window.
constexpr std::int32_t ZOV_WINDOW_BYTES = 204800;
constexpr std::int32_t ZOV_WINDOW_WORDS = ZOV_WINDOW_BYTES / 4;
constexpr std::int32_t ZOV_WINDOW_REREAD_BYTES = 202752;

// The most data words of one entity.
constexpr std::int32_t ZOV_MOST_ENTITY_INTS = 511;
constexpr std::int32_t ZOV_MOST_ENTITY_REALS = 1023;

// How a read ended.
enum class ZovReadEnd {
  END_RECORD,  // an end record (0, 8224 or 9999)
  END_OF_FILE,  // the file ended between records
  REFUSED,  // a damaged record: nothing of the read is kept
};

struct ZovReadResult {
  ZovReadEnd end = ZovReadEnd::END_RECORD;
  std::int32_t entities = 0;  // entities made and kept
  std::string reason;  // REFUSED: what was wrong, for the message
};

// read_zov_stream: reads the .zov file open on `descriptor` (binary, from
// its start) to its end record; `file_name` names it in the message of a
// refused file ("Zov File Error"). The read's debug lines follow
// addon_state.debug_level.
// Reads and writes the engine words of ZovEngineWords, zov_modals,
// addon_state; creates entities (eu11) with the current entity tag.
ZovReadResult read_zov_stream(int descriptor, std::string_view file_name);

// The arc angles as the reader takes them: a start angle between 4.76837e-8
// and 0.0001 (both excluded) becomes 0; else a negative start adds 2 pi to
// both, and a start and an end both above 2 pi lose 2 pi. Touches no shared
// words.
std::array<float, 2> normalized_zov_arc_angles(float start, float end);

// The placement of the reader: while `on`, points are first multiplied by
// `scale` when `scaled` (a format or a sticker), then moved by the offset;
// lengths are only multiplied. Touches no shared words.
struct ZovPlacement {
  bool on = false;
  bool scaled = false;
  float scale = 1.0f;
  float dx = 0.0f, dy = 0.0f;

  std::array<float, 2> point(float x, float y) const;
  float length(float r) const;
};
// The placement addon_state and zov_modals describe now.
ZovPlacement current_zov_placement();
