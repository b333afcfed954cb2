// The entity-id list that the display passes draw when eg08 is called with
// minus its length; commands also use it as a work list of ids. Entry n
// (1-based) is display_id_list[n - 1].
#pragma once

#include <cstdint>

inline constexpr std::int32_t DISPLAY_ID_LIST_SIZE = 1024;
extern std::int32_t display_id_list[DISPLAY_ID_LIST_SIZE];  // entity ids, 1-based in the commands' use
