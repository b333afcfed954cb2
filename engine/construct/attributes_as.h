// A scoped change of the attributes new entities take: the pieces of a
// divided curve and the copies of a curve carry their source's pen, level,
// weight, colour and line font, and the modal settings come back after.
#pragma once

#include <cstdint>

#include "engine/store/block_adcom.h"
#include "engine/store/saved_state.h"

// The attributes a new entity takes from the modal settings, swapped for
// those of a source entity for the life of the object.
class AttributesOf {
 public:
  AttributesOf(std::int32_t pen, std::int32_t level, std::int32_t weight, std::int32_t colour, std::int32_t font)
      : pen_(ADCOM.current_pen), level_(ADCOM.current_level), weight_(SYSMOD.weight), colour_(SYSMOD.colour),
        font_(CMDSTA.line_font) {
    ADCOM.current_pen = pen;
    ADCOM.current_level = level;
    SYSMOD.weight = weight;
    SYSMOD.colour = colour;
    CMDSTA.line_font = font;
  }
  ~AttributesOf() {
    ADCOM.current_pen = pen_;
    ADCOM.current_level = level_;
    SYSMOD.weight = weight_;
    SYSMOD.colour = colour_;
    CMDSTA.line_font = font_;
  }
  AttributesOf(const AttributesOf&) = delete;
  AttributesOf& operator=(const AttributesOf&) = delete;

 private:
  std::int32_t pen_, level_, weight_, colour_, font_;  // the modal settings before
};
