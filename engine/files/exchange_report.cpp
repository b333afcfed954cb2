// The import and export reports over the status bar.
#include "engine/files/exchange_report.h"

#include "engine/store/saved_state.h"
#include "engine/window/prompt_window.h"

std::int32_t entities_made_so_far() { return ENTHDR.adcom_next_seq; }

std::string import_report_text(std::string_view kind, std::int64_t made) {
  std::string text = std::string(kind) + " File Read: ";
  if (made <= 0) return text + "No Entities Created";
  return text + std::to_string(made) + (made == 1 ? " Entity Created" : " Entities Created");
}

std::string export_report_text(std::string_view kind, std::string_view path) {
  std::string end(path);
  end.erase(end.find_last_not_of(' ') + 1);
  return std::string(kind) + " File Written: " + end;
}

void report_import(std::string_view kind, std::int32_t before) {
  const std::int64_t made = static_cast<std::int64_t>(entities_made_so_far()) - before;
  show_status_notice(import_report_text(kind, made));
}

void report_imported(std::string_view kind, std::int64_t made) { show_status_notice(import_report_text(kind, made)); }

void report_file_written(std::string_view kind, std::string_view path) {
  show_status_notice(export_report_text(kind, path));
}
