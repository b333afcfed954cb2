// Plot-file access: the one open plot file, its byte-order probe and its
// 12-byte records.
#include "output/plot_file.h"

#include <cstdio>
#include <string>

#include "engine/exec/text_utils.h"

namespace {

std::FILE* plot_stream = nullptr;
PlotByteOrder byte_order = PLOT_NATIVE_ORDER;

void swap_record(PlotRecord& r) {
  swap_word_bytes(r.x);
  swap_word_bytes(r.y);
  swap_word_bytes(r.code);
}

void close_stream() {
  if (plot_stream) std::fclose(plot_stream);
  plot_stream = nullptr;
}

}  // namespace

PlotByteOrder probe_plot_file_order() {
  byte_order = PLOT_NATIVE_ORDER;
  if (!plot_stream) return byte_order;
  std::rewind(plot_stream);
  PlotRecord first{};
  if (std::fread(&first, sizeof first, 1, plot_stream) == 1 && first.code != PLOT_FIRST) {
    swap_word_bytes(first.code);
    byte_order = first.code == PLOT_FIRST ? PLOT_OTHER_ORDER : PLOT_NOT_A_PLOT_FILE;
  }
  std::rewind(plot_stream);
  return byte_order;
}

void openplt(std::string_view name, std::int32_t& status) {
  status = 1;
  // One plot file at a time: an earlier one is closed, not left open.
  close_stream();
  const std::string path(name);
  plot_stream = std::fopen(path.c_str(), "a+b");
  // A file that may only be read is still read (its writes then fail).
  if (!plot_stream) plot_stream = std::fopen(path.c_str(), "rb");
  if (!plot_stream) return;
  if (probe_plot_file_order() == PLOT_NOT_A_PLOT_FILE) {
    close_stream();
    return;
  }
  std::rewind(plot_stream);
  status = 0;
}

void closeplt(std::int32_t& status) {
  status = 0;
  if (plot_stream && std::fclose(plot_stream) != 0) status = 1;
  plot_stream = nullptr;
}

void rewind_plot_file() {
  if (plot_stream) std::rewind(plot_stream);
}

void read_plot_record(PlotRecord& record, std::int32_t& status) {
  status = 1;
  if (!plot_stream) return;
  PlotRecord r{};
  if (std::fread(&r, sizeof r, 1, plot_stream) != 1) return;
  if (byte_order == PLOT_OTHER_ORDER) swap_record(r);
  record = r;
  status = 0;
}

void write_plot_record(const PlotRecord& record, std::int32_t& status) {
  status = 1;
  if (!plot_stream) return;
  PlotRecord r = record;
  if (byte_order == PLOT_OTHER_ORDER) swap_record(r);
  // Appending after reads: the stream needs a positioning call between them.
  std::fseek(plot_stream, 0, SEEK_END);
  if (std::fwrite(&r, sizeof r, 1, plot_stream) == 1) status = 0;
}
