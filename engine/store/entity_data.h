// The data of the entity read last with eu04, copied out of the resident
// integer and real pages (its counts as eu04 left them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

std::vector<std::int32_t> resident_int_data();
std::vector<float> resident_real_data();
// Real words `from` to from + n - 1 (from 0) of that entity copied to `out`
// with no copy of the rest; false, with nothing copied, when it holds fewer.
bool copy_resident_reals(std::size_t from, std::size_t n, float* out);
// Writes n_ints integer and n_reals real words back over the current entity's
// data in the resident pages (held to its own counts) and marks the pages
// changed.
void write_resident_data(const std::int32_t* ints, std::int32_t n_ints, const float* reals, std::int32_t n_reals);
// The current entity's counts and data copied into caller buffers of at least
// 512 integer and 1,024 real words; the counts are held to 511 and 1,023 and
// the words beyond them are 0.
void copy_resident_data(std::int32_t counts[2], std::int32_t* ints, float* reals);
