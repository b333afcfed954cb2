// The output commands' rule for keyed file names.
#include "engine/files/output_file_name.h"

#include <algorithm>
#include <cctype>

#include "engine/files/file_kind_listings.h"

std::optional<std::string> output_file_name(std::string_view typed, std::string_view extension) {
  if (typed.size() > OUTPUT_NAME_MOST) return std::nullopt;
  std::string name(typed);
  auto count = static_cast<std::int32_t>(name.size());
  replace_control_chars(name, count);
  std::string upper(extension);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  const bool has_it = name.size() > 4 && (name.ends_with(extension) || name.ends_with(upper));
  if (!has_it) name += extension;
  return name;
}
