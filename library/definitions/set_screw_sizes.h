// The set screw and tapped hole size columns over the fastener rows
// (fastener_sizes.h): nominal diameter, pitch, socket key size and dog
// point diameter. Row 1 holds the set screw last specified.
#pragma once

#include "library/core/fastener_sizes.h"

struct SetScrewSizeTable {
  SizeColumn diameter;  // nominal diameter D
  SizeColumn pitch;  // pitch P, also the end chamfer
  SizeColumn socket_size;  // hexagon socket key size H across the flats; 0 where no socket set screw is made
  SizeColumn dog_point;  // dog point diameter Dp
};
extern SetScrewSizeTable set_screw_size_table;

// The dog point diameter of a specified set screw of diameter D: the
// table's ratio, about two thirds of the diameter. Touches no shared words.
float specified_dog_point(float D);
