// The geometry store with the words the transform routines read: angles in
// degrees, inch tolerances, an arc resolution, and the data of an entity
// read back whole.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/store/saved_state.h"
#include "tests/engine/geom/geom_store_fixture.h"

class TransformFixture : public GeomStoreFixture {
 protected:
  void SetUp() override {
    GeomStoreFixture::SetUp();
    CMDSTA.deg_to_rad = 3.1415927f / 180.0f;
    CMDSTA.units_scale = 1.0f;
    CMDSTA.chord_tolerance = 0.001f;
    CMDSTA.point_tolerance = 1e-6f;
    CMDSTA.arc_resolution = 20.0f;
    CMDSTA.modify_mode = 0;
    CMDSTA.select_state = 0;
    VIEWST.defined_views = 2;
  }

  // A copy made by one of the copy routines: counts and both buffers.
  struct Copy {
    std::int32_t counts[2] = {0, 0};
    std::int32_t ints[512] = {};
    float reals[1024] = {};
    std::vector<float> real_vector() const { return {reals, reals + counts[1]}; }
    std::vector<std::int32_t> int_vector() const { return {ints, ints + counts[0]}; }
  };
  // The copy a routine of the (id, offset, scale, counts, ints, reals) form makes.
  using CopyRoutine = void (*)(std::int32_t, const float*, float, std::int32_t*, std::int32_t*, float*);
  static Copy copied(CopyRoutine routine, std::int32_t id, float s, std::array<float, 3> d) {
    Copy c;
    routine(id, d.data(), s, c.counts, c.ints, c.reals);
    return c;
  }
};
