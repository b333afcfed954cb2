// The recent-drawing list kept in the per-user settings ("Recent File
// List", entries "File1" to "File9", newest first).
#include <filesystem>
#include <system_error>

#include "engine/window/frame_bridge.h"
#include "engine/window/window_layer.h"
#include "engine/window/window_services.h"
#include "platform/settings/settings_store.h"

std::string recent_drawing_path;

namespace {

constexpr int recent_limit = 9;
constexpr std::int32_t first_recent_command = 0xE110;
constexpr std::int32_t OPEN_COMMAND = 12300;
constexpr std::size_t path_limit = 256;
const char* const recent_section = "Recent File List";

std::string entry_name(int i) { return "File" + std::to_string(i); }

}  // namespace

std::vector<std::string> recent_drawings() {
  std::vector<std::string> list;
  for (int i = 1; i <= recent_limit; ++i) {
    std::string path = settings::read_user_value(recent_section, entry_name(i)).value_or("");
    if (!path.empty()) list.push_back(std::move(path));
  }
  return list;
}

std::int32_t add_recent_drawing(std::string_view path) {
  if (path.size() < 4 || path.substr(path.size() - 4) != ".dwg") return 1;
  std::error_code ec;
  const std::string full = std::filesystem::absolute(std::filesystem::path(path), ec).lexically_normal().string();
  // A path the list cannot hold whole is not kept cut.
  if (ec || full.size() > path_limit) return 1;
  std::vector<std::string> list = recent_drawings();
  std::erase(list, full);
  list.insert(list.begin(), full);
  settings::SettingEntries entries;
  for (int i = 1; i <= recent_limit; ++i)
    entries.emplace_back(entry_name(i),
                         static_cast<std::size_t>(i) <= list.size() ? list[static_cast<std::size_t>(i) - 1] : "");
  // The list is only remembered for later runs; the drawing is open either way.
  (void)settings::write_values(settings::user_settings_file(), recent_section, entries);
  return 0;
}

std::int32_t open_recent_drawing(std::int32_t command) {
  const std::int32_t index = command - first_recent_command;
  const std::vector<std::string> list = recent_drawings();
  recent_drawing_path = index >= 0 && static_cast<std::size_t>(index) < list.size()
                            ? list[static_cast<std::size_t>(index)]
                            : std::string();
  // The frame's open command asks the save question and then opens it.
  (void)post_frame_command(OPEN_COMMAND);
  return 1;
}
