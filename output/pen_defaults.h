// The pen-size defaults files ("plt.mlf", "gbr.mlf", "pdf.mlf") of the
// program folder.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The sizes of a defaults text into `sizes`, in file order: the first line
// is a heading, each further line a 2-column pen number and a 20-column
// size in inches; reading stops at the first line that holds no positive
// size, and when `sizes` is full. Returns the sizes taken. Touches no
// shared words.
std::int32_t read_pen_defaults(std::string_view text, std::span<float> sizes);
// The named file of the program folder (ZIVADUZ) read as above into `sizes`;
// false when the file cannot be read (the sizes are then unchanged).
bool read_pen_defaults_file(std::string_view name, std::span<float> sizes);
