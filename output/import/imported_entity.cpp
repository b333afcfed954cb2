// Stores an entity an outside-file reader made, under its own attributes.
#include "output/import/imported_entity.h"

#include "engine/exec/block_cmdsta.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/block_adcom.h"
#include "engine/store/entity_create.h"
#include "engine/store/saved_state.h"

std::int32_t store_imported_entity(const ImportedEntity& e) {
  const std::int32_t pen = ADCOM.current_pen, weight = SYSMOD.weight, font = CMDSTA.line_font;
  const std::int32_t level = ADCOM.current_level, fill = SYSMOD.area_fill;
  ADCOM.current_pen = e.pen;
  SYSMOD.weight = e.weight;
  CMDSTA.line_font = e.line_font;
  ADCOM.current_level = e.level;
  SYSMOD.area_fill = e.area_fill;
  std::int32_t id = 0, status = 0;
  eu11(e.type, e.subtype, static_cast<std::int32_t>(e.ints.size()), e.ints.data(),
       static_cast<std::int32_t>(e.reals.size()), e.reals.data(), id, status);
  ADCOM.current_pen = pen;
  SYSMOD.weight = weight;
  CMDSTA.line_font = font;
  ADCOM.current_level = level;
  SYSMOD.area_fill = fill;
  return id;  // a cut status still made the entity
}

void append_points(ImportedEntity& e, std::span<const ImportedPoint> points) {
  for (const ImportedPoint& p : points) {
    e.reals.push_back(p.x);
    e.reals.push_back(p.y);
  }
}

void put_string_points(ImportedEntity& e, std::span<const ImportedPoint> points) {
  const auto n = static_cast<std::int32_t>(points.size());
  e.ints = {n};
  e.reals = {1.0f, static_cast<float>(n), 0.0f};
  append_points(e, points);
}

std::int32_t store_with_current_attributes(std::span<ImportedEntity> entities) {
  std::int32_t made = 0;
  for (ImportedEntity& e : entities) {
    e.pen = ADCOM.current_pen;
    e.weight = SYSMOD.weight;
    e.line_font = CMDSTA.line_font;
    e.level = ADCOM.current_level;
    e.area_fill = SYSMOD.area_fill;
    if (store_imported_entity(e) != 0) ++made;
  }
  return made;
}
