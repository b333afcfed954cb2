// Stand-in until the surface builders are built: a surface is stored (or
// its data replaced) as given, without the mesh entities the real builder
// makes.
#include "engine/select/entity_builders.h"

#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"

void store_surface_mesh(const SurfaceMeshRequest& request, const std::int32_t* ints, const float* reals,
                        std::int32_t& id) {
  std::int32_t status = 0;
  if (request.subtype == SURFACE_REPLACE)
    eu11a(id, request.int_count, ints, request.real_count, reals, status);
  else
    eu11(request.type, request.subtype, request.int_count, ints, request.real_count, reals, id, status);
}
