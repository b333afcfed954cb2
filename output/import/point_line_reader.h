// The Point Line 2D drawing reader: the text index (".drw") with its part
// names and colour table, and the binary part files whose records become
// lines, circles, arcs, line strings and notes. Touches no shared words: the
// command hands in the engine's palette and text modals and stores what
// comes back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/import/imported_entity.h"

// What the reader needs of the engine.
struct PointLineSetting {
  std::array<std::array<std::int32_t, 3>, 15> palette{};  // engine colours 0-14 as red, green, blue
  float pi = 3.1415927f;
  float deg_to_rad = 3.1415927f / 180.0f;
  float char_delta = 1.0f, char_aspect = 1.0f, char_down_space = 0.0f;
};

// One part of the index: its file name (name and extension) and its level
// name (the name without the extension).
struct PointLinePart {
  std::string file_name;
  std::string level_name;
};

struct PointLineIndex {
  std::vector<PointLinePart> parts;
  std::array<std::int32_t, 256> colour_map{};  // file colour number -> engine colour
  bool second_layout = false;
};

// An entity of a part with the engine colour it is made in.
struct PointLineEntity {
  ImportedEntity entity;
  std::int32_t colour = 0;  // SYSMOD.colour
};

// The reader's answer: the entities of every part, or the message that says
// why nothing is to be made.
struct PointLineDrawing {
  std::vector<PointLinePart> parts;
  std::vector<PointLineEntity> entities;
  std::string message;  // empty when the drawing was read; at most 36 characters
  std::string detail;  // what was wrong with the part `message` names
};

// The record type and length in words (header included) of header word `h`;
// length 0 for a type whose length is not known.
struct PointLineRecord {
  std::int32_t type = 0, length = 0;
};
PointLineRecord point_line_record_length(std::uint32_t h);

// The engine colour (0-14) nearest to `rgb` by squared distance; the lower
// of equal distances.
std::int32_t nearest_engine_colour(const std::array<std::int32_t, 3>& rgb, const PointLineSetting& s);

// The index text read: the parts and the colour map; a message instead when
// the index cannot be used.
std::optional<PointLineIndex> read_point_line_index(std::string_view text, const PointLineSetting& s,
                                                    std::string& message);

// One part file's entities on `level`; false with a message when the part
// is damaged. A part whose length word is 1 or not above 65 has none.
bool read_point_line_part(std::string_view bytes, const PointLineIndex& index, const PointLineSetting& s,
                          std::int32_t level, std::vector<PointLineEntity>& out, std::string& message);

// The part files' bytes by name, or nothing when the file cannot be read.
using PointLinePartSource = std::function<std::optional<std::string>(const std::string& file_name)>;

// The index and every part it names.
PointLineDrawing read_point_line_drawing(std::string_view index_text, const PointLinePartSource& parts,
                                         const PointLineSetting& s);
