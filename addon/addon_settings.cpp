// The add-on's folder settings and the path variables of its start.
#include "addon/addon_settings.h"

#include <cstdlib>

#include "addon/addon_paths.h"
#include "addon/addon_state.h"
#include "engine/exec/engine_main.h"
#include "platform/settings/settings_store.h"
#include "platform/units/units.h"

namespace {

std::string without_trailing_separator(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string home_folder() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? std::string(home) : std::string("/");
}

std::string built_in_folder(AddonFolder folder) {
  switch (folder) {
    case AddonFolder::FORMAT_HOME: return engine_startup.cad_home.empty() ? home_folder() : engine_startup.cad_home;
    case AddonFolder::DOCUMENT_STORE_MEK:
      return join_addon_path(addon_folder_setting(AddonFolder::DOCUMENT_STORE), "Mek");
    case AddonFolder::CAD_HOME:
    case AddonFolder::SEATING_PLAN_HOME:
    case AddonFolder::DOCUMENT_STORE: break;
  }
  return home_folder();
}

template <std::size_t N>
void read_path_variable(const char* name, AddonText<N>& field, const std::string& fallback, const char* debug_label) {
  if (!copy_environment_value(name, field)) field.set(fallback);
  if (debug_label != nullptr && addon_state.debug_level != 0)
    units::write_console_line(std::string(debug_label) + " = " + std::string(field.view()));
}

}  // namespace

std::string_view addon_folder_entry(AddonFolder folder) {
  switch (folder) {
    case AddonFolder::CAD_HOME: return "CadHomePath";
    case AddonFolder::FORMAT_HOME: return "FormatHomePath";
    case AddonFolder::SEATING_PLAN_HOME: return "SeatingPlanHomePath";
    case AddonFolder::DOCUMENT_STORE: return "DocumentStorePath";
    case AddonFolder::DOCUMENT_STORE_MEK: return "DocumentStoreMekPath";
  }
  return {};
}

std::string addon_folder_setting(AddonFolder folder) {
  const std::string_view entry = addon_folder_entry(folder);
  for (const auto& value : {settings::read_user_value(ADDON_SETTINGS_SECTION, entry),
                            settings::read_machine_value(ADDON_SETTINGS_SECTION, entry)})
    if (value && !value->empty()) return without_trailing_separator(*value);
  return without_trailing_separator(built_in_folder(folder));
}

std::string extract_tool_setting() {
  for (const auto& value : {settings::read_user_value(ADDON_SETTINGS_SECTION, EXTRACT_TOOL_ENTRY),
                            settings::read_machine_value(ADDON_SETTINGS_SECTION, EXTRACT_TOOL_ENTRY)})
    if (value && !value->empty()) return *value;
  return join_addon_path(built_in_folder(AddonFolder::FORMAT_HOME), "TC_MEK_EXTRACT.EXE");
}

void read_addon_path_variables() {
  AddonState& a = addon_state;
  read_path_variable("ZIVADUZPATH", a.cad_home_path, addon_folder_setting(AddonFolder::CAD_HOME), "Cad Home Path");
  read_path_variable("CADFORMATPATH", a.format_home_path, addon_folder_setting(AddonFolder::FORMAT_HOME),
                     "Format Home Path");
  read_path_variable("SPHOMEPATH", a.sp_home_path, addon_folder_setting(AddonFolder::SEATING_PLAN_HOME),
                     "SP Home Path");
  read_path_variable("TCPATH", a.tc_path, addon_folder_setting(AddonFolder::DOCUMENT_STORE), nullptr);
  read_path_variable("TCMEKPATH", a.mek_path, addon_folder_setting(AddonFolder::DOCUMENT_STORE_MEK), nullptr);
  read_path_variable("DWGFORMATREV", a.format_revision, "d", "DWG Rev");
}
