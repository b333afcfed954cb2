// One entity an outside-file reader makes, with the attributes it carries,
// and the routine that stores it in the drawing. The readers build these
// without touching shared words, so that their logic is tested alone.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

struct ImportedEntity {
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  std::int32_t pen = 0;  // ADCOM.current_pen while it is made
  std::int32_t weight = 0;  // SYSMOD.weight
  std::int32_t line_font = 0;  // CMDSTA.line_font
  std::int32_t level = 0;  // ADCOM.current_level
  std::int32_t area_fill = 0;  // SYSMOD.area_fill
};

struct ImportedPoint {
  float x, y;
};

// `points` as the 2-D string's data: the count as its integer word, then
// 1.0, the count, 0.0 and x, y of each point. Touches no shared words.
void put_string_points(ImportedEntity& e, std::span<const ImportedPoint> points);
// x, y of each point appended to the entity's reals.
void append_points(ImportedEntity& e, std::span<const ImportedPoint> points);

// Takes an entity and gives back its id (0 when none was made).
using ImportedEntitySink = std::function<std::int32_t(const ImportedEntity&)>;

// Makes `e` through eu11 with its attributes as the current ones, which are
// put back afterwards. Reads and writes ADCOM.current_pen, SYSMOD.weight,
// CMDSTA.line_font, ADCOM.current_level, SYSMOD.area_fill. Returns the id.
std::int32_t store_imported_entity(const ImportedEntity& e);
// Each of `entities` stored with the current attributes (those listed
// above, read when it is made). Returns the count made.
std::int32_t store_with_current_attributes(std::span<ImportedEntity> entities);
