// Work arrays held only while their routine runs; the shaded viewers' point
// file; shell commands and program starts.
#include "engine/exec/work_arrays.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/exec/engine_main.h"
#include "platform/os/os_services.h"
#include "platform/os/temp_files.h"
#include "platform/units/units.h"

extern char** environ;

namespace {

std::array<void*, WORK_ARRAY_SLOTS> slots{};

void* zeroed_heap(std::size_t bytes) { return std::calloc(1, bytes); }
WorkArrayAllocator allocate = zeroed_heap;

// Array sizes in bytes, slot by slot.
constexpr std::size_t intersection_arrays[] = {120000, 120000, 4000, 2000};
constexpr std::size_t hidden_line_arrays[] = {120000, 80000};
constexpr std::size_t surface_mesh_arrays[] = {49152, 49152, 10800, 10800};
// The DXF block first-member table has one entry past the last block, so
// that closing block 10240 has room for where block 10241 would begin.
constexpr std::size_t dxf_arrays[] = {32768, 4096, 327680, 40964, 40960, 1572864, 40960, 40960, 4096, 4096, 4096};
constexpr std::size_t subfigure_arrays[] = {20000, 20000, 20000, 20000, 20000, 16384};

void free_slots(std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::free(slots[i]);
    slots[i] = nullptr;
  }
}

// Fills the first slots with zeroed arrays of the sizes; on a failure frees
// what it got and answers false.
bool allocate_slots(std::span<const std::size_t> sizes) {
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    slots[i] = allocate(sizes[i]);
    if (slots[i] == nullptr) {
      free_slots(i);
      return false;
    }
  }
  return true;
}

std::span<void* const> held(std::size_t count) { return std::span<void* const>(slots.data(), count); }

// Runs `routine` with a fresh set of arrays, freed again after it.
template <std::size_t N, typename Routine>
std::int32_t run_with_arrays(const std::size_t (&sizes)[N], const Routine& routine) {
  if (!allocate_slots(sizes)) return 0;
  routine(held(N));
  free_slots(N);
  return 1;
}

// The point file of the current shading run; null between runs.
std::FILE* shade_points = nullptr;
// Its path: the file of the last run stays for the viewer to read.
std::string shade_points_path;

}  // namespace

std::span<void* const, WORK_ARRAY_SLOTS> work_array_slots() { return slots; }

void set_work_array_allocator(WorkArrayAllocator allocator) { allocate = allocator ? allocator : zeroed_heap; }

std::int32_t run_surface_intersection(const std::function<void(std::span<void* const>)>& solver) {
  return run_with_arrays(intersection_arrays, solver);
}

bool run_hidden_line_removal() {
  if (slots[0] == nullptr && !allocate_slots(hidden_line_arrays)) return false;
  remove_hidden_lines(held(std::size(hidden_line_arrays)));
  free_slots(std::size(hidden_line_arrays));
  return true;
}

std::int32_t alloc_surface_work_arrays() { return allocate_slots(surface_mesh_arrays) ? 1 : 0; }

void draw_surface_with_work_arrays(const std::function<void(std::span<void* const>)>& draw) {
  draw(held(std::size(surface_mesh_arrays)));
}

void free_surface_work_arrays() { free_slots(std::size(surface_mesh_arrays)); }

bool alloc_dxf_work_arrays() { return slots[0] != nullptr || allocate_slots(dxf_arrays); }

void run_dxf_with_work_arrays() { run_dxf_translator(held(std::size(dxf_arrays))); }

void free_dxf_work_arrays() { free_slots(std::size(dxf_arrays)); }

std::int32_t import_iges_subfigure(const std::function<void(std::span<void* const>)>& converter) {
  return run_with_arrays(subfigure_arrays, converter);
}

std::int32_t write_shade_points(std::span<const float> points, std::int32_t rows, std::int32_t columns,
                                std::int32_t count1, std::int32_t count2, std::int32_t colour, std::int32_t zero) {
  if (rows < 0 || columns < 0) return 0;
  const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
  if (points.size() / 3 < count) return 0;  // the grid would read past the points given
  if (shade_points == nullptr) {
    // A file of this process's own, never a fixed name in the current folder
    // that another user could have put there.
    const std::string folder = engine_startup.temp_folder.empty() ? system_temp_folder() : engine_startup.temp_folder;
    shade_points_path = make_private_temp_file(folder, "pts", ".tmp");
    if (!shade_points_path.empty()) shade_points = std::fopen(shade_points_path.c_str(), "w");
    if (shade_points == nullptr) {
      units::write_console_line("We've got a problem");
      return 0;
    }
  }
  // The viewers take the colour with its red and blue bytes exchanged.
  const std::uint32_t entry = static_cast<std::uint32_t>(colour) & 0xFFFFFFu;
  const std::uint32_t shown =
      entry == 0 ? 0xFFFFFFu : ((entry & 0xFFu) << 16) | (entry & 0xFF00u) | ((entry >> 16) & 0xFFu);
  std::fprintf(shade_points, "%d %d %d %d %u %d ", rows, columns, count1, count2, shown, zero);
  for (std::size_t p = 0; p < count; ++p)
    std::fprintf(shade_points, "%f %f %f ", points[3 * p], points[3 * p + 1], points[3 * p + 2]);
  std::fputc('\n', shade_points);
  return 1;
}

std::string shade_viewer_path(std::int32_t kind) {
  // The viewers come from the installation, never from the drawing's folder,
  // where a file of the same name could be anybody's.
  const std::string viewer = engine_startup.cad_home + "util/" + (kind == 1 ? "VIZU3R.EXE" : "REZAVA.EXE");
  if (viewer.empty() || viewer.front() != '/' || ::access(viewer.c_str(), X_OK) != 0) return {};
  return viewer;
}

const std::string& shade_points_file() { return shade_points_path; }

std::int32_t launch_shade_viewer(std::int32_t kind) {
  if (shade_points == nullptr) return 0;
  std::fclose(shade_points);
  shade_points = nullptr;
  const std::string viewer = shade_viewer_path(kind);
  if (viewer.empty()) return -1;
  // The viewer is told where the points are.
  (void)run_program_with_arguments({viewer, shade_points_path}, false);  // a viewer that cannot start is not reported
  return 1;
}

std::int32_t run_program_with_arguments(const std::vector<std::string>& arguments, bool wait) {
  if (arguments.empty()) return -1;
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  if (!wait) return 0;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::int32_t shellcall(std::string_view command, std::int32_t length) {
  const std::size_t n = std::min(command.size(), static_cast<std::size_t>(std::max(length, 0)));
  // Running a typed command line is this routine's job, so the shell reads it.
  return run_program_with_arguments({"/bin/sh", "-c", std::string(command.substr(0, n))}, true);
}
