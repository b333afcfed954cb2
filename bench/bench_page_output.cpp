// The page writers on the same drawing: n lines (a move and a draw each,
// with a colour and a width change every 100 lines) written as a plain
// PostScript page, an EPS document, a PDF file, a PCL5 job and a Gerber
// file, each into a new file of a folder of its own. Besides the times, each reports the file's size and
// the read and write system calls per megabyte (10^6 bytes) it took, from
// the kernel's own counts of this process (/proc/self/io), and a copy of
// 64 MiB in memory gives the machine's memory-copy bandwidth beside them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/display/stroke_output.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/modals/block_sysmod.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "output/block_gbrfmt.h"
#include "output/block_pltmod.h"
#include "output/gerber/gerber_writer.h"
#include "output/page_choice.h"
#include "output/pdf/pdf_output.h"
#include "output/plot/plot_routine.h"
#include "output/postscript/postscript_output.h"

namespace {

struct Call {
  float x, y;
  std::int32_t code;
};

// Lines across a letter page in inches, none repeating the pen's point.
std::vector<Call> drawing(std::int64_t n) {
  std::vector<Call> calls;
  calls.reserve(static_cast<std::size_t>(2 * n + n / 50 + 2));
  for (std::int64_t k = 0; k < n; ++k) {
    if (k % 100 == 0) {
      calls.push_back({0, 0, static_cast<std::int32_t>(901 + (k / 100) % 6)});
      calls.push_back({0, 0, static_cast<std::int32_t>(10 + 10 * ((k / 100) % 3))});
    }
    const float x = 0.5f + static_cast<float>(k % 997) * 0.007f;
    const float y = 0.5f + static_cast<float>((k * 7) % 991) * 0.0093f;
    calls.push_back({x, y, 3});
    calls.push_back({x + 0.25f + static_cast<float>(k % 13) * 0.01f, y + static_cast<float>(k % 17) * 0.013f, 2});
  }
  return calls;
}

// The kernel's counts of this process's read and write calls.
struct CallCounts {
  std::int64_t reads = 0;
  std::int64_t writes = 0;
};
CallCounts call_counts() {
  CallCounts c;
  std::ifstream io("/proc/self/io");
  std::string key;
  std::int64_t value = 0;
  while (io >> key >> value) {
    if (key == "syscr:") c.reads = value;
    if (key == "syscw:") c.writes = value;
  }
  return c;
}

class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zovozi-bench-pages-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  std::string file(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

void set_up_page() {
  CONREAL.real_params[0] = 1.0f;  // plot scale
  CONREAL.real_params[1] = CONREAL.real_params[2] = 0.0f;
  CMDSTA.units_scale = 1.0f;
  CMDSTA.move_point[1] = 8.0f;
  CMDSTA.move_point[2] = 10.5f;
  ICNTL.pen_line_widths = 0;
  plot_color_mode = 1;
  last_device_colour = -1;
  std::memset(VIEWST.drawing_name, ' ', sizeof VIEWST.drawing_name);
  std::memcpy(VIEWST.drawing_name, "BENCH", 5);
}

void send(const std::vector<Call>& calls, void (*writer)(float&, float&, std::int32_t&)) {
  float x = 8.0f, y = 10.5f;
  std::int32_t code = 100;
  writer(x, y, code);
  for (const Call& c : calls) {
    x = c.x;
    y = c.y;
    code = c.code;
    writer(x, y, code);
  }
  x = y = 0.0f;
  code = 999;
  writer(x, y, code);
}

void report(benchmark::State& state, const std::string& path, CallCounts calls) {
  const double bytes = static_cast<double>(std::filesystem::file_size(path));
  const double runs = static_cast<double>(state.iterations());
  const double megabytes = bytes * runs / 1e6;
  state.counters["file_MB"] = bytes / 1e6;
  state.counters["writes_per_MB"] = static_cast<double>(calls.writes) / megabytes;
  state.counters["reads_per_MB"] = static_cast<double>(calls.reads) / megabytes;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes * runs));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each run: the file made anew (not timed), the document written and the
// file closed (timed); the read and write calls from the making to the
// close are counted.
struct PageWriter {
  bool (*open)(const std::string& path);
  void (*write)(float&, float&, std::int32_t&);
  void (*close)();
};

void page(benchmark::State& state, const PageWriter& writer, const char* name) {
  const std::vector<Call> calls = drawing(state.range(0));
  set_up_page();
  Folder folder;
  const std::string path = folder.file(name);
  CallCounts counted{};
  for (auto _ : state) {
    state.PauseTiming();
    const CallCounts before = call_counts();
    if (!writer.open(path)) {
      state.SkipWithError("the file cannot be made");
      break;
    }
    state.ResumeTiming();
    send(calls, writer.write);
    writer.close();
    state.PauseTiming();
    const CallCounts after = call_counts();
    counted.reads += after.reads - before.reads;
    counted.writes += after.writes - before.writes;
    state.ResumeTiming();
  }
  report(state, path, counted);
}

bool open_postscript(const std::string& path) {
  std::int32_t status = -1;
  create_binary_file(path, STRIDS.aux_stream, status);
  return status == 0;
}
void close_postscript() {
  // As the output command closes its file.
  flush_ps_output();
  close_binary_file(STRIDS.aux_stream);
  STRIDS.aux_stream = -1;
}
bool open_pdf(const std::string& path) {
  std::int32_t status = -1;
  open_pdf_output(path, status);
  return status == 0;
}
void close_pdf() {
  std::int32_t status = 0;
  close_pdf_output(status);
}

void BM_PostScriptPage(benchmark::State& state) {
  plot_paper_code = PAPER_LETTER;
  page(state, {open_postscript, write_postscript_stroke, close_postscript}, "page.pos");
}
void BM_EpsPage(benchmark::State& state) {
  plot_paper_code = PAPER_EPS;
  page(state, {open_postscript, write_postscript_stroke, close_postscript}, "page.eps");
}
void BM_PdfPage(benchmark::State& state) { page(state, {open_pdf, write_pdf_stroke, close_pdf}, "page.pdf"); }

// The PCL5 job: the plot routine in text mode between its job start and
// end, as the PCL5 output command runs it.
void plot_control(float x) {
  SYSMOD.device = DEVICE_PLOT_CONTROL;
  float y = 0.0f;
  std::int32_t code = 0;
  plot(x, y, code);
  SYSMOD.device = DEVICE_PLOT;
}
bool open_pcl5(const std::string& path) {
  std::int32_t status = -1;
  create_binary_file(path, STRIDS.output_stream, status);
  if (status != 0) return false;
  for (float& w : PLTMOD.pcl_line_widths) w = 0.35f;
  plot_control(PLOT_CONTROL_JOB_START);
  return true;
}
void close_pcl5() {
  plot_control(PLOT_CONTROL_JOB_END);
  close_binary_file(STRIDS.output_stream);
  STRIDS.output_stream = -1;
}
void BM_Pcl5Job(benchmark::State& state) { page(state, {open_pcl5, plot, close_pcl5}, "job.pcl"); }

// The Gerber file: no aperture file (every select D10), 2.4 digits with
// leading zeros removed; the drawing's end call (999) ends the file.
bool open_gerber(const std::string& path) {
  std::int32_t status = -1;
  create_binary_file(path, STRIDS.output_stream, status);
  if (status != 0) return false;
  GBRFMT.integer_digits = 2;
  GBRFMT.decimal_digits = 4;
  GBRFMT.scale = 10000;
  GBRFMT.zero_mode = 1;
  return true;
}
void close_gerber() {
  close_binary_file(STRIDS.output_stream);
  STRIDS.output_stream = -1;
}
void BM_GerberFile(benchmark::State& state) {
  page(state, {open_gerber, write_gerber_stroke, close_gerber}, "board.gbr");
}

BENCHMARK(BM_PostScriptPage)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EpsPage)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfPage)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pcl5Job)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GerberFile)->Arg(100000)->Unit(benchmark::kMillisecond);

// The machine's memory-copy bandwidth: 64 MiB copied between two buffers
// (bytes per second counts the bytes copied).
void BM_MemoryCopy(benchmark::State& state) {
  const std::size_t n = std::size_t{64} << 20;
  std::vector<char> from(n, 'x'), to(n);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), n);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(n));
}
BENCHMARK(BM_MemoryCopy)->Unit(benchmark::kMillisecond);

}  // namespace
