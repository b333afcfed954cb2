// Read Plot File: a plot file's strokes back into the drawing as lines,
// 2-D strings and solid crosshatching, with the pens, colours and weights of
// its attribute records.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// The most points of one run (a 2-D string or a boundary).
inline constexpr std::int32_t PLOT_RUN_POINTS_MOST = 510;
// The most boundaries of one solid crosshatch entity.
inline constexpr std::int32_t PLOT_HATCH_BOUNDARIES_MOST = 510;

// Reads the open plot file from its first record to its end record (or its
// end, or a stop request) and stores its strokes in the drawing. `records`
// is the number of whole records in the file; `progress` is told 20, 40, 60,
// 80 and 100 as that share of them has been read. The current pen, colour
// and weight follow the file's attribute records (the caller saves and
// restores them). Reads and writes IBCOM words 1 on (the boundary list),
// ICNTL.abort_request; creates entities through eu11.
void read_plot_records_into_drawing(std::int64_t records, const std::function<void(std::int32_t)>& progress);

// The progress text: the percentage over the first of the four leading
// blanks of "    Percent Complete" (20 gives "20  Percent Complete").
// Touches no shared words.
std::string_view plot_import_progress_text(std::int32_t percent, char (&text)[21]);
