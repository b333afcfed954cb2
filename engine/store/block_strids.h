// Stream words: descriptors of the open drawing-file streams and of the byte
// streams of output drivers, numbered as the extension library sees them.
#pragma once

#include <cstddef>
#include <cstdint>

struct StridsBlock {
  std::int32_t drawing_stream;  // the drawing being retrieved or saved
  std::int32_t second_stream;  // a drawing inspected while the first is open
  std::int32_t spare_3[2];  // free (descriptors 3-4)
  std::int32_t output_stream;  // PCL5/HP-GL/2 or Gerber output
  std::int32_t spare_6[4];  // free (descriptors 6-9)
  std::int32_t aux_stream;  // PostScript/EPS output, or HP-GL/PCL5 and Point Line index input
  std::int32_t part_stream;  // Point Line 2D part file being read
  std::int32_t tablet_port;  // open tablet port
  std::int32_t spare_13[4];  // free (descriptors 13-16)
};

extern StridsBlock STRIDS;

static_assert(sizeof(StridsBlock) == 16 * 4);
static_assert(offsetof(StridsBlock, drawing_stream) == (1 - 1) * 4);
static_assert(offsetof(StridsBlock, second_stream) == (2 - 1) * 4);
static_assert(offsetof(StridsBlock, output_stream) == (5 - 1) * 4);
static_assert(offsetof(StridsBlock, aux_stream) == (10 - 1) * 4);
static_assert(offsetof(StridsBlock, part_stream) == (11 - 1) * 4);
static_assert(offsetof(StridsBlock, tablet_port) == (12 - 1) * 4);
