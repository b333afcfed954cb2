// The data of the entity read last with eu04, copied out of the resident
// integer and real pages (its counts as eu04 left them).
#pragma once

#include <cstdint>
#include <vector>

std::vector<std::int32_t> resident_int_data();
std::vector<float> resident_real_data();
