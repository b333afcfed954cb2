// A drawing with the top view as model, current and work view, curves
// written into it, and construction links run inside the link dispatcher
// with every other link stopped on arrival.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tests/engine/exec/link_stops.h"
#include "tests/engine/geom/geom_store_fixture.h"

// How a construction run ended.
using ConstructionRun = StoppedRun;

class LineEngineFixture : public GeomStoreFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs `body` as the entry of link `as_link`; every other link stops the
  // run and is reported.
  ConstructionRun run_in_dispatcher(const std::function<void()>& body, std::int32_t as_link = 59);

  std::int32_t point(float x, float y, float z = 0.0f);
  std::int32_t line(float x1, float y1, float x2, float y2, float z1 = 0.0f, float z2 = 0.0f);
  std::int32_t circle(float cx, float cy, float r);

  // The lines of the drawing other than `except`, as their real words 2-7.
  std::vector<std::vector<float>> lines_except(const std::vector<std::int32_t>& except);

 private:
  SavedLinkTable saved_links_;
};
