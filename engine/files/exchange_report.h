// The word an import or export ends with in the window: what the import
// made, or that the export's file was written, over the status bar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Entities made so far in this drawing (ENTHDR.adcom_next_seq): taken
// before an import, so that its end can tell how many it made.
std::int32_t entities_made_so_far();

// "<kind> File Read: 1 Entity Created" ("No Entities Created", "12
// Entities Created"). Touches no shared words.
std::string import_report_text(std::string_view kind, std::int64_t made);
// "<kind> File Written: <path>". Touches no shared words.
std::string export_report_text(std::string_view kind, std::string_view path);

// The end of an import begun when entities_made_so_far() was `before`.
// Reads ENTHDR.adcom_next_seq.
void report_import(std::string_view kind, std::int32_t before);
// The end of an import that tells its own count.
void report_imported(std::string_view kind, std::int64_t made);
// The end of an export that wrote `path`.
void report_file_written(std::string_view kind, std::string_view path);
