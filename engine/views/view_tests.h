// Tests between views.
#pragma once

#include <cstdint>

// result nonzero when the Z axes of views a and b are parallel (either
// sense), else 0.
void test_views_parallel(std::int32_t view_a, std::int32_t view_b, std::int32_t& result);
