// The characters of a dimension's value: fractions of an inch, feet and
// inches, and the tolerance behind the value.
//
// Each routine writes a counted text (a 32-bit character count, then the
// characters) and never writes past the record it is given.
#pragma once

#include <array>
#include <cstdint>
#include <span>

// The 1/64 fractions reduced, numerator in the first two characters and
// denominator in the last two; cell k is k/64 and cell 64 "0   ".
extern const std::array<std::array<char, 4>, 65> fraction_cell_table;

// A dimension value (inches, or feet for units code 5) in the fraction
// form: the whole units, then a backslash and the stacked-fraction cell;
// CMDSTA.dim_units 5 and 6 give feet and inches. "****" at 10000 or more.
// Reads CMDSTA.dim_units, SYSMOD.fraction_step.
void format_dimension_fraction(float value, std::span<char> record);

// A number for the number display in plain fractions (2-1/2, 11/64) or feet
// and inches (5'3-1/2") by SYSMOD.data_display_mode 1, 2 (value in feet) or 3
// (value in inches). "****" at 10,000,000 or more.
// Reads SYSMOD.data_display_mode, SYSMOD.fraction_step.
void format_fraction_64ths(float value, std::span<char> record);

// The tolerance text ("~" and one value when both are equal, else "+", the
// upper value, "-" and the lower value) appended behind the counted text
// already in the record. Reads SYSMOD.tol_upper, SYSMOD.tol_lower,
// SYSMOD.angle_units, CMDSTA.dim_decimals, CMDSTA.next_link,
// CMDSTA.drafting_kind.
void append_tolerance_text(std::span<char> record);
