// Lengths shown as fractions of an inch or in feet and inches.
#pragma once

#include <span>

// Writes the length into a prompt record (a 32-bit count, then the text)
// by SYSMOD.data_display_mode: 1 fractions; 2 feet and inches from feet;
// 3 feet and inches from inches.
void format_fraction_64ths(float length, std::span<char> record);
