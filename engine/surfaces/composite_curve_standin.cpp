// Stand-in until the composite-curve builder is built: the request is
// stored as it stands, without recomputing the curve from its members.
#include "engine/surfaces/composite_curve.h"

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/store/entity_create.h"

void store_composite_curve() {
  std::int32_t id = 0, status = 0;
  eu11(6, CONWRK.subtype, CONWRK.int_count, CONWRK.int_params, CONWRK.real_count, CONREAL.real_params, id, status);
}
