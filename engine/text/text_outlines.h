// Text outlines for crosshatching: the contours of a note's characters in a
// proportional stroke font, as closed point lists that a crosshatch boundary
// takes as islands.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/text/stroke_fonts.h"

// The text's layout ratios, as the note stores them (its real words 5-7).
struct OutlineRatios {
  float spacing = 1.0f;  // delta
  float aspect = 1.0f;  // a
  float line_spacing = 1.5f;  // ds
};

// The contours of `count` characters of `text` from `start` (1-based),
// `height` high at `origin`, turned by `angle` radians, justified 0 left,
// 1 centre, otherwise right; each contour x, y pairs. Code 127 starts the
// next line one line step (ds x height) down, perpendicular to the baseline.
// Touches no shared words.
std::vector<std::vector<float>> text_outline_contours(const float origin[2], float height, std::int32_t count,
                                                      const char* text, std::int32_t start, float angle,
                                                      std::int32_t justification, const StrokeFontView& font,
                                                      const OutlineRatios& ratios);

// hatch_text_outlines: for fonts 7 to 12 (Helvetica Bold, Regular, the
// loaded stroke-font file) appends every contour to the open boundary word
// stream (write_block_stream mode 1 through `stream`), IBCOM word c + 1 the
// words of contour c and IBCOM word 1 the number of contours; fonts below 7
// (and above 12) write nothing and leave IBCOM alone. The ratios come from
// the current note's real words 5-7 (ENTHDR.real_offset).
// A contour keeps all its points however many a font file gives it (the
// stream's values are single words). Reads ENTHDR, stroke_arrays. Writes
// IBCOM.words.
void hatch_text_outlines(const float origin[2], float height, std::int32_t count, const char* text, std::int32_t start,
                         float angle, std::int32_t font, std::int32_t justification, std::int32_t* stream);
