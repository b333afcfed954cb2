// Stand-in until grouping and the surface builders are built: a group is
// stored from its member list and its members' group counts raised; a
// surface is stored (or its data replaced) as given, without the mesh
// entities the real builder makes.
#include "engine/select/entity_builders.h"

#include <algorithm>
#include <vector>

#include "engine/construct/block_conwrk.h"
#include "engine/store/saved_state.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"

void mark_members_grouped(std::int32_t count) {
  count = std::clamp(count, 0, MAX_INT_WORDS - 1);
  std::vector<std::int32_t> ints(static_cast<std::size_t>(count) + 1);
  ints[0] = count;
  for (std::int32_t k = 1; k <= count; ++k) {
    const std::int32_t member = CONWRK.int_params[k];
    ints[static_cast<std::size_t>(k)] = member;
    eu02(member);
    if (ENTHDR.field_w3_10 < 31) ++ENTHDR.field_w3_10;
    eu03(member);
  }
  std::int32_t id = 0, status = 0;
  eu11(15, 0, count + 1, ints.data(), 0, nullptr, id, status);
}

void store_surface_mesh(const SurfaceMeshRequest& request, const std::int32_t* ints, const float* reals,
                        std::int32_t& id) {
  std::int32_t status = 0;
  if (request.subtype == SURFACE_REPLACE)
    eu11a(id, request.int_count, ints, request.real_count, reals, status);
  else
    eu11(request.type, request.subtype, request.int_count, ints, request.real_count, reals, id, status);
}
