// View numbers and view ids: view records are numbered 1, 2, 3, ... in the
// order of their slots in the view pages.
#pragma once

#include <cstdint>

void view_number_to_id(std::int32_t number, std::int32_t& id);
void view_id_to_number(std::int32_t id, std::int32_t& number);
