// Where a drafting entity keeps its font number: one word of its integer
// data, bits 0-7 and 9, with bit 8 in bit 26 (type 40 and the feature
// control frame, type 43 subtype 2, whose bit 23 is part of its
// characteristic) or bit 23 (the others). The drawing save lists the user fonts (numbers above 10) and the
// retrieve renumbers them.
#pragma once

#include <cstdint>

#include "engine/geom/entity_layouts.h"

// The integer word (1-based) that holds a drafting entity's font number;
// 0 for the types that have none.
inline std::int32_t font_word_index(std::int32_t type) {
  switch (type) {
    case TYPE_LINEAR_DIMENSION:
    case TYPE_ORDINATE_DIMENSION:
    case TYPE_RUNNING_DIMENSION: return 4;
    case TYPE_DIAMETER_DIMENSION:
    case TYPE_ANGULAR_DIMENSION: return 3;
    case TYPE_RADIUS_DIMENSION:
    case TYPE_LABEL:
    case TYPE_IGES_DRAFTING:
    case TYPE_TOLERANCE_FRAME: return 2;
    case TYPE_NOTE: return 1;
    default: return 0;
  }
}

// The bit that holds font bit 8.
inline int font_high_bit(std::int32_t type, std::int32_t subtype) {
  const bool frame = type == TYPE_TOLERANCE_FRAME && subtype == 2;
  return type == TYPE_ORDINATE_DIMENSION || frame ? 26 : 23;
}

inline std::int32_t font_number(std::uint32_t w, std::int32_t type, std::int32_t subtype = 0) {
  const int high = font_high_bit(type, subtype);
  return static_cast<std::int32_t>((w & 0xFFu) | (((w >> high) & 1u) << 8) | (((w >> 9) & 1u) << 9));
}

inline std::uint32_t with_font_number(std::uint32_t w, std::int32_t type, std::int32_t number,
                                      std::int32_t subtype = 0) {
  const int high = font_high_bit(type, subtype);
  const auto n = static_cast<std::uint32_t>(number);
  w &= ~(0xFFu | (1u << high) | (1u << 9));
  return w | (n & 0xFFu) | (((n >> 8) & 1u) << high) | (((n >> 9) & 1u) << 9);
}

// A note's justification (0 left, 1 centre, 2 right; 3 aligned, from DXF)
// sits in bits 10-11 of its format word, above the font's bit 9. Every
// reader and writer of a note takes it through these two, so that a note
// reads the same on the screen, on the page and in every exchange file.
// Drawings of releases before 4.1 kept it in bits 9-10; the retrieve moves
// it up (retrieve_repair.cpp), so stored drawings hold bits 10-11 as well.
inline constexpr int NOTE_JUSTIFICATION_SHIFT = 10;

constexpr std::int32_t note_justification(std::int32_t word) { return (word >> NOTE_JUSTIFICATION_SHIFT) & 3; }

constexpr std::int32_t with_note_justification(std::int32_t word, std::int32_t justification) {
  return (word & ~(3 << NOTE_JUSTIFICATION_SHIFT)) | ((justification & 3) << NOTE_JUSTIFICATION_SHIFT);
}
