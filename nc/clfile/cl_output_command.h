// "Output CL-File" (link 175, with its writing links 176 and 177): the
// decisions of its dialogue that touch no shared words.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The most characters of a keyed CL file name.
inline constexpr std::size_t CL_NAME_MOST = 96;

// The file written for a keyed name: nothing when it has more than 96
// characters; control characters become '_'; a name that ends in ".clp"
// (either case) is kept, any other ends in ".clp" in place of a ".clf" or
// ".CLF" it ends in, or after it. Touches no shared words.
std::optional<std::string> cl_file_name(std::string_view typed);

// The 88-character part-name buffer of a keyed part name: the name padded
// with blanks to 66 characters, in 11 groups of 6, each followed by two
// blanks. Touches no shared words.
std::string cl_part_name_buffer(std::string_view typed);
