// The add-on's open and save choosers over its dialog host.
#include "addon/zov_choosers.h"

#include <cstring>
#include <string>

#include "addon/addon_dialogs.h"
#include "addon/addon_paths.h"

namespace {

// Whether `text` and its terminator fit in `field`.
bool fits(std::span<const char> field, std::string_view text) { return text.size() < field.size(); }

}  // namespace

std::int32_t choose_zov_file_to_open(std::string_view /*pattern*/, std::string_view initial_folder,
                                     std::span<char> folder_out, std::span<char> name_out,
                                     std::span<char> extension_out) {
  AddonChooserRequest request;
  request.kind = AddonChooserKind::OPEN;
  request.initial_folder = std::string(initial_folder);
  std::string chosen;
  if (!addon_dialogs().choose_file(request, chosen) || chosen.empty()) return 0;
  const ZovPathParts parts = split_zov_path(join_addon_path(initial_folder, chosen));
  // A part cut to its field would name some other file (the exit hook saves
  // to the folder and name chosen here): such a path is refused.
  if (!fits(folder_out, parts.folder) || !fits(name_out, parts.name) || !fits(extension_out, parts.extension)) return 0;
  copy_cut(folder_out, parts.folder);
  copy_cut(name_out, parts.name);
  copy_cut(extension_out, parts.extension);
  return 1;
}

std::int32_t choose_zov_file_to_save(std::string_view /*pattern*/, std::string_view initial_folder,
                                     std::span<char> path) {
  AddonChooserRequest request;
  request.kind = AddonChooserKind::SAVE;
  request.initial_folder = std::string(initial_folder);
  const void* nul = std::memchr(path.data(), 0, path.size());
  const std::size_t shown = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - path.data()) : path.size();
  request.initial_name = std::string(path.data(), shown);
  std::string chosen;
  if (!addon_dialogs().choose_file(request, chosen) || chosen.empty()) return 0;
  const std::string full = with_zov_extension(join_addon_path(initial_folder, chosen));
  if (!fits(path, full)) return 0;  // cut, it would name some other file
  copy_cut(path, full);
  return 1;
}
