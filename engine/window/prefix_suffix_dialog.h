// The "Dimension Prefix/Suffix" dialog of Edit Drafting Entity: the new
// prefix and suffix of a dimension's text asked together. Plain C++ types
// only.
#pragma once

#include <cstdint>
#include <string>

// run_prefix_suffix_dialog: both fields start empty; OK puts the typed texts
// (at most 32 characters each) into `prefix` and `suffix` and returns 1;
// Cancel, or no windowed application, returns 0 and changes neither.
std::int32_t run_prefix_suffix_dialog(std::string& prefix, std::string& suffix);
