// Chained selection: the curves joined end to end from a picked curve.
#pragma once

#include <cstdint>

// eu18, chain from a picked curve: list[0] holds the picked curve; `count`
// holds the list's capacity on entry and the number of ids in the chain on
// return. Each curve added is selected (eg07) and shown selected.
void eu18(std::int32_t* list, std::int32_t& count);
