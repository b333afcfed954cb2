// Finding a drawing file by the name recorded in its header.
#pragma once

#include <cstdint>
#include <span>

// name: the wanted name field (41 characters: name, "_" sheet, ".dwg").
// status 0 and the field replaced by the file name when a drawing of the
// current folder records that name; status 1 and the field unchanged
// otherwise.
void list_drawing_files(std::span<char, 41> name, std::int32_t& status);
