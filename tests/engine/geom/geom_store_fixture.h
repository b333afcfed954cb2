// An entity store with view records and geometric entities written straight
// into its pages, and the shared words the geometry routines read.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/store/saved_state.h"
#include "tests/engine/store/entity_store_fixture.h"

using Transform = std::array<float, 12>;

// The top view: view coordinates are model coordinates.
inline constexpr Transform kTopView = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
// The front view: x stays, the view's y is model z, its depth is -model y,
// moved by (10, 20, 30).
inline constexpr Transform kFrontView = {1, 0, 0, 0, 0, 1, 0, -1, 0, 10, 20, 30};

class GeomStoreFixture : public EntityStoreFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores a view record and returns its view id.
  std::int32_t make_view(const Transform& t);

  struct Curve {
    std::int32_t type = 1;
    std::int32_t subtype = 0;
    std::int32_t view = 0;  // 0: the model view
    std::vector<std::int32_t> ints;
    std::vector<float> reals;
    bool flag_23 = false;
  };
  std::int32_t make_curve(const Curve& c);

  // A point record of three reals per point, and a 3-D string of such
  // records (its range 1 to the number of points).
  std::int32_t make_point_record(const std::vector<std::array<float, 3>>& pts);
  std::int32_t make_3d_string(const std::vector<std::vector<std::array<float, 3>>>& records);

  std::int32_t top_ = 0;  // model, current and work view
  std::int32_t front_ = 0;

 private:
  CmdstaBlock saved_cmdsta_{};
  ViewstBlock saved_viewst_{};
  SysmodBlock saved_sysmod_{};
  AttmodBlock saved_attmod_{};
};
