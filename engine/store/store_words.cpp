#include "engine/store/store_words.h"

namespace {
std::int32_t work_area_starts[4];
}

std::int32_t& work_area_start(int k) { return work_area_starts[k - 1]; }
