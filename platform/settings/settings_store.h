// The program's settings files: a per-user file the program reads and
// writes, and a machine-wide file it only reads. Both are INI files with one
// section per settings section and one value per entry. Texts are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace settings {

// "Ostrel/zovozi.ini" under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config).
std::string user_settings_file();

// The first file of that relative name found in the system configuration
// folders ($XDG_CONFIG_DIRS, else /etc/xdg); empty when there is none.
std::string system_config_file(std::string_view relative_name);

// The machine-wide settings: the system's "Ostrel/ZOVOZI.ini".
inline std::string machine_settings_file() { return system_config_file("Ostrel/ZOVOZI.ini"); }

// The value of an entry of an INI file; nothing when the file, the section
// or the entry is missing.
std::optional<std::string> read_value(const std::string& file, std::string_view section, std::string_view entry);

// Writes one value, creating the file and its folder when needed. False
// when the file cannot be written.
[[nodiscard]] bool write_value(const std::string& file, std::string_view section, std::string_view entry,
                               std::string_view text);

// Writes several entries of one section at once (entry, text).
using SettingEntries = std::vector<std::pair<std::string, std::string>>;
[[nodiscard]] bool write_values(const std::string& file, std::string_view section, const SettingEntries& entries);

inline std::optional<std::string> read_user_value(std::string_view section, std::string_view entry) {
  return read_value(user_settings_file(), section, entry);
}

inline std::optional<std::string> read_machine_value(std::string_view section, std::string_view entry) {
  const std::string file = machine_settings_file();
  if (file.empty()) return std::nullopt;
  return read_value(file, section, entry);
}

[[nodiscard]] inline bool write_user_value(std::string_view section, std::string_view entry, std::string_view text) {
  return write_value(user_settings_file(), section, entry, text);
}

}  // namespace settings
