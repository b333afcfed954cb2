// The file-name rule that the output commands apply to a name keyed at the
// prompt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The most characters a keyed output file name may have.
inline constexpr std::size_t OUTPUT_NAME_MOST = 96;

// The file name for `typed` with `extension` (".pos"): nothing when the name
// is longer than 96 characters; control characters become '_'; the
// extension is appended unless the name is longer than 4 characters and
// already ends in it, in lower or in upper case. Touches no shared words.
std::optional<std::string> output_file_name(std::string_view typed, std::string_view extension);
