// The add-on's folders as settings of the installation: where the program's
// own files, the format and sticker files, the seating plans and the
// document store's local files lie when no environment variable names them.
// A value in the user's settings file comes first, then the machine-wide
// file's, then the built-in default. And the reading of the path variables
// at the add-on's start, each into its field of the add-on state.
#pragma once

#include <string>
#include <string_view>

// The settings section and its entries.
constexpr std::string_view ADDON_SETTINGS_SECTION = "TitleBlockAddon";

enum class AddonFolder {
  CAD_HOME,  // "CadHomePath": ZIVADUZPATH's default; built in: the home folder
  FORMAT_HOME,  // "FormatHomePath": CADFORMATPATH's; built in: the program's data folder
  SEATING_PLAN_HOME,  // "SeatingPlanHomePath": SPHOMEPATH's; built in: the home folder
  DOCUMENT_STORE,  // "DocumentStorePath": TCPATH's; built in: the home folder
  DOCUMENT_STORE_MEK,  // "DocumentStoreMekPath": TCMEKPATH's; built in: "Mek" in the document store
};

// The entry name of a folder setting. Touches no shared words.
std::string_view addon_folder_entry(AddonFolder folder);
// The folder as the settings give it (user, then machine-wide, then built
// in), without a trailing '/' unless it is the root.
std::string addon_folder_setting(AddonFolder folder);

// "ExtractToolPath": the document store's extract tool, which writes a
// drawing's title-block data into the Mek folder; built in:
// "TC_MEK_EXTRACT.EXE" in the program's data folder.
constexpr std::string_view EXTRACT_TOOL_ENTRY = "ExtractToolPath";
std::string extract_tool_setting();

// The path variables of the add-on's start, in order: ZIVADUZPATH,
// CADFORMATPATH, SPHOMEPATH, TCPATH, TCMEKPATH and DWGFORMATREV, each into
// its field, an unset one taking its setting ("d" for the revision); with
// addon_state.debug_level on, the lines "Cad Home Path = ", "Format Home
// Path = ", "SP Home Path = " and "DWG Rev = " with the values.
// Writes addon_state's path fields and format_revision.
void read_addon_path_variables();
