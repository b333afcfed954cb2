// Stand-in until the plot routine and its plot files are built: the record
// access the preview and printing read through, without the plot routine.
#include "output/plot_file.h"

#include <cstdio>
#include <string>

#include "engine/exec/text_utils.h"

namespace {
std::FILE* plot_stream = nullptr;
std::int32_t other_order = 0;  // 1: every word is byte-reversed on reading

constexpr std::int32_t FIRST_CODE = 10;
}  // namespace

void openplt(std::string_view name, std::int32_t& status) {
  status = 1;
  std::FILE* f = std::fopen(std::string(name).c_str(), "a+b");
  if (!f) return;
  other_order = 0;
  PlotRecord first{};
  if (std::fread(&first, sizeof first, 1, f) == 1 && first.code != FIRST_CODE) {
    swap_word_bytes(first.code);
    if (first.code != FIRST_CODE) {
      std::fclose(f);
      return;
    }
    other_order = 1;
  }
  std::rewind(f);
  plot_stream = f;
  status = 0;
}

void closeplt(std::int32_t& status) {
  status = 0;
  if (plot_stream) std::fclose(plot_stream);
  plot_stream = nullptr;
}

void rewind_plot_file() {
  if (plot_stream) std::rewind(plot_stream);
}

void read_plot_record(PlotRecord& record, std::int32_t& status) {
  status = 1;
  if (!plot_stream || std::fread(&record, sizeof record, 1, plot_stream) != 1) return;
  if (other_order == 1) {
    swap_word_bytes(record.x);
    swap_word_bytes(record.y);
    swap_word_bytes(record.code);
  }
  status = 0;
}

void write_plot_record(const PlotRecord& record, std::int32_t& status) {
  status = plot_stream && std::fwrite(&record, sizeof record, 1, plot_stream) == 1 ? 0 : 1;
}
