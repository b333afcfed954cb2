// The surface re-mesh's decisions that touch no shared words: where a
// surface's display-path tail starts, and whether new paths fit the store.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The number of definition words ahead of the display-path tail of a
// surface of `type` with integer data `ints`; -1 for a surface without a
// tail the store could rebuild.
std::int32_t surface_definition_words(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints);

// Whether paths of the path modals (U-paths, V-paths, points per U-path,
// per V-path) fit a surface of `definition_words` definition words and
// `real_count` reals in one entity, as the surface store lays it out; when
// not, the points per path that would fit.
struct RemeshRoom {
  bool fits = true;
  std::int32_t points_u = 0, points_v = 0;
};
RemeshRoom remesh_room(std::int32_t definition_words, const std::array<std::int32_t, 4>& modals,
                       std::int32_t real_count);
