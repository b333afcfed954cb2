// The output commands' rule for keyed file names.
#include "engine/files/output_file_name.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/exec/block_icntl.h"
#include "engine/files/file_kind_listings.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/store/saved_state.h"

std::optional<std::string> output_file_name(std::string_view typed, std::string_view extension) {
  return output_file_name(typed, extension, extension);
}

std::optional<std::string> output_file_name(std::string_view typed, std::string_view extension, std::string_view kept) {
  if (typed.size() > OUTPUT_NAME_MOST) return std::nullopt;
  std::string name(typed);
  auto count = static_cast<std::int32_t>(name.size());
  replace_control_chars(name, count);
  std::string upper(kept);
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  const bool has_it = name.size() > 4 && (name.ends_with(kept) || name.ends_with(upper));
  if (!has_it) name += extension;
  return name;
}

bool overwrite_allowed(const std::string& name, bool chooser_confirmed) {
  std::error_code ec;
  if (!std::filesystem::exists(name, ec)) return true;
  return existing_file_may_be_overwritten(chooser_confirmed);
}

bool existing_file_may_be_overwritten(bool chooser_confirmed) {
  if (ICNTL.output_overwrite == 2) {
    const Prompt36 chain[1] = {Prompt36("File Exists, Overwrite Not Allowed")};
    show_message_wait_key(chain);
    return false;
  }
  if (ICNTL.output_overwrite != 0 || chooser_confirmed) return true;
  Prompt36 question("File Exists, Overwrite?");
  ig04(question);
  return CMDSTA.key_status < 0 && CMDSTA.reply == 1;
}
