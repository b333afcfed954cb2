// Tests between views.
#pragma once

#include <cstdint>

// test_views_parallel: result 1 when the z axes of views a and b are
// parallel (either sense): their cross product's squared length lies below
// CMDSTA.parallel_tol. View 0 is the model view; an id that names no stored
// view is parallel to nothing.
void test_views_parallel(std::int32_t view_a, std::int32_t view_b, std::int32_t& result);
