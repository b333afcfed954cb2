// Runners that give large numeric routines their zeroed work arrays only
// while they run; the point file of the shaded viewers, starting those
// viewers, and shell commands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The shared table of work arrays: eleven slots, empty (null) when not held.
inline constexpr std::size_t WORK_ARRAY_SLOTS = 11;
std::span<void* const, WORK_ARRAY_SLOTS> work_array_slots();

// Runners with a numeric routine return 1 after it ran, 0 when an array
// could not be had (the routine is then not called and nothing is held).
[[nodiscard]] std::int32_t run_surface_intersection(const std::function<void(std::span<void* const>)>& solver);
// Hidden-line removal with its two arrays; arrays still held from an
// earlier run are used as they are. False when they cannot be had (link 178).
bool run_hidden_line_removal();

// The surface mesh display's four arrays, held around a display pass.
[[nodiscard]] std::int32_t alloc_surface_work_arrays();
void draw_surface_with_work_arrays(const std::function<void(std::span<void* const>)>& draw);
void free_surface_work_arrays();

// The DXF translator's eleven arrays (link 112). The allocation answers 1
// at once while the set is held.
bool alloc_dxf_work_arrays();
void run_dxf_with_work_arrays();
void free_dxf_work_arrays();

// The subfigure-instance converter of the IGES reader with its six arrays.
[[nodiscard]] std::int32_t import_iges_subfigure(const std::function<void(std::span<void* const>)>& converter);

// The numeric routines the runners hand their arrays to. Each lives with its
// own subsystem.
void remove_hidden_lines(std::span<void* const> arrays);
void run_dxf_translator(std::span<void* const> arrays);

// Tests put a failing allocator in place of the zeroed heap allocation;
// nullptr restores the heap.
using WorkArrayAllocator = void* (*)(std::size_t bytes);
void set_work_array_allocator(WorkArrayAllocator allocator);

// Appends one surface of rows x columns points (x, y, z each, row by row)
// to the point file of the shading run, a new private temporary file made
// on the first call of a run. `colour` is the colour-table entry (0 shows
// white). 1, or 0 when the file cannot be made or the points do not fill
// the grid.
[[nodiscard]] std::int32_t write_shade_points(std::span<const float> points, std::int32_t rows, std::int32_t columns,
                                              std::int32_t count1, std::int32_t count2, std::int32_t colour,
                                              std::int32_t zero);
// Closes the point file and starts a shaded viewer (kind 1 "VIZU3R.EXE",
// else "REZAVA.EXE") from the "util" folder of the installation, with the
// file's path as its argument, without waiting. 1 started; 0 when no point
// file is open; -1 when no such viewer is installed.
std::int32_t launch_shade_viewer(std::int32_t kind);
// The viewer of `kind` in the installation: its absolute path when it is
// there and may run, else empty.
std::string shade_viewer_path(std::int32_t kind);
// The path of the point file of the current or last shading run.
const std::string& shade_points_file();

// Runs the first `length` characters of `command` through the system's
// command interpreter, waits, and answers its exit status (-1 when it could
// not be run or did not end normally).
std::int32_t shellcall(std::string_view command, std::int32_t length);
// Starts a program with its arguments as given, no command interpreter in
// between, so names spliced into them stay names. Waits when `wait`; the
// exit status then, else 0 once started; -1 when it could not be started.
std::int32_t run_program_with_arguments(const std::vector<std::string>& arguments, bool wait);
