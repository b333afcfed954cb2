// Settings lookups: the user's file, then the machine-wide file, then computed defaults.
#include "shell/app_settings.h"

#include <QStandardPaths>
#include <QString>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/window/window_services.h"
#include "platform/os/data_folder.h"
#include "platform/os/os_services.h"
#include "platform/settings/settings_store.h"

namespace {

// Appends the vendor and product folders to a base folder and makes them
// (and a missing base); a folder that cannot be made is left for the engine
// to report when it uses it.
std::string vendor_folder(std::string base) {
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base == "/") base.clear();
  const std::string folder = base + "/Ostrel/CAD Vek";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

// The user's own application-data folder.
std::string user_data_folder() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString();
}

// The data folder shared by all users: the first system data folder.
std::string shared_data_folder() {
  const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    if (folder != user) return folder.toStdString();
  return {};
}

std::string temp_folder_created() {
  std::string folder = system_temp_folder();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

std::optional<std::int32_t> setting_int(const std::optional<std::string>& text) {
  std::int32_t value = 0;
  if (text && parse_setting_int(*text, value)) return value;
  return std::nullopt;
}

}  // namespace

bool parse_setting_int(std::string_view text, std::int32_t& value) {
  std::string s(text);
  const char* begin = s.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(begin, &end, 10);
  if (end == begin || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

std::string computed_setting_default(std::string_view section, std::string_view entry, std::string_view default_text) {
  if (section != "Environment") return std::string(default_text);
  // An installed program keeps its data apart from its binary: the
  // installed data folder beside it, or a build folder's own.
  if (entry == "ZIVADUZ") return first_data_folder(data_folder_candidates(program_folder()));
  if (entry == "HOME") return vendor_folder(user_data_folder());
  if (entry == "TMPDIR") return temp_folder_created();
  if (entry == "PATTERNS_DIRECTORY") return vendor_folder(shared_data_folder());
  return std::string(default_text);
}

std::string get_app_setting(std::string_view section, std::string_view entry, std::string_view default_text,
                            std::size_t max_length) {
  std::string result = settings::read_user_value(section, entry).value_or(std::string(default_text));
  if (result == default_text) result = settings::read_machine_value(section, entry).value_or(std::string(default_text));
  if (result == default_text) result = computed_setting_default(section, entry, default_text);
  if (result.size() > max_length) result.resize(max_length);
  return result;
}

std::int32_t get_app_setting_int(std::string_view section, std::string_view entry, std::int32_t default_value) {
  const std::optional<std::int32_t> user = setting_int(settings::read_user_value(section, entry));
  if (user && *user != default_value) return *user;
  return setting_int(settings::read_machine_value(section, entry)).value_or(default_value);
}

bool put_app_setting(std::string_view section, std::string_view entry, std::string_view text) {
  return settings::write_user_value(section, entry, text);
}

bool put_app_setting_int(std::string_view section, std::string_view entry, std::int32_t value) {
  return settings::write_user_value(section, entry, std::to_string(value));
}

std::string get_environment_value(std::string_view name) {
  const std::string key(name);
  if (const char* value = std::getenv(key.c_str())) return value;
  std::string value = get_app_setting("Environment", name, "");
  if (value == "%Temp%" || (value.empty() && name == "TMPDIR")) value = system_temp_folder();
  return value;
}

std::int32_t get_temp_dir_field(char* field, std::int32_t field_size) {
  if (field == nullptr || field_size <= 0) return 0;
  const std::string value = get_environment_value("TMPDIR");
  // Room is kept for the blank that ends the value.
  const std::size_t n = std::min(value.size(), static_cast<std::size_t>(field_size - 1));
  value.copy(field, n);
  field[n] = ' ';
  return static_cast<std::int32_t>(n);
}
