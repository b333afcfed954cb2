// The surface path assembly: the driver of link 162 that places the cuts
// across the surface and has each one generated, and the cut store that
// turns the points of a cut in the page area into cutter-location records
// with their entry and retract moves, in segments (path record blocks) of at
// most 240 reals. Absolute tool motion uses the same cut store, once for
// each depth level.
#pragma once

#include <cstdint>
#include <vector>

#include "nc/surface_cuts.h"  // the page layout of a cut, read_cut_points

// The most reals a segment of a surface path holds (40 points).
inline constexpr std::int32_t SEGMENT_MOST_REALS = 240;

// ---- entry and retract points ---------------------------------------------------------------

// Entry (kind 1) or retract (kind 2) points of a cut in the buffer of three
// points E0, E1, E2 (six reals each). For an entry E2 holds the cut's first
// point and E0, E1 are made; for a retract E0 holds the last point and E1,
// E2 are made. `mode` is the entry or retract mode in force for this cut
// (1 plunge/straight, 2 ramp, 3 depth, 4 none: nothing is made). Heights
// are current-view z: `m` maps model to current-view coordinates, `planes`
// holds the clearance and retract planes, `ramps` the two ramp heights and
// `at_xy` the entry or retract point (current-view x, y). Each point made
// takes the tool axis of the cut point it belongs to. Touches no shared
// words.
struct EntryRetractPlanes {
  float clear_plane;
  float retract_plane;
  float ramps[2];
  float at_xy[2];
};
void entry_retract_points(std::int32_t kind, std::int32_t mode, const float m[12], const EntryRetractPlanes& planes,
                          float buffer[18]);

// The six-real points of a cut from its pages, as the path word position
// `position` tells (1,024 a page + the words of the last page): 170 points
// of each page that has a page after it, (position mod 1,024) / 6 of the
// last. `page(p)` gives the 1,024 words of page p (from 0). Touches no
// shared words.
template <class PageReader>
std::vector<float> points_of_cut_pages(std::int32_t position, PageReader&& page) {
  std::vector<float> points;
  const std::int32_t pages = position / CUT_PAGE_WORDS;
  for (std::int32_t p = 0; p < pages; ++p) {
    const std::vector<float> words = page(p);
    const std::int32_t n = p + 1 < pages ? CUT_PAGE_POINTS : (position % CUT_PAGE_WORDS) / 6;
    const auto reals = static_cast<std::size_t>(6 * n);
    if (words.size() < reals) break;
    points.insert(points.end(), words.begin(), words.begin() + static_cast<std::ptrdiff_t>(reals));
  }
  return points;
}

// ---- cut store ------------------------------------------------------------------------------

// Forgets the path being assembled: before the path's first cut.
void begin_cut_store();

// Stores the records of the current cut (NCSTATE.cut_store_mode 1 for the
// path's first cut, 3 for the next ones): the path header and its first
// records on the first call, the entry moves, the cut's points in GOTO
// records, and after a cut that is not linked to the next one ("Lace") the
// retract. A full segment is stored at once and listed in the NC path
// header; the next one begins with a GOTO of its own. After the last cut
// (three-axis and absolute: NCSTATE.cut_counter at NCSTATE.cut_count;
// five-axis: NCSTATE.cut_count below 0) the return move, the end record and
// the last segment. Returns false when a segment could not be stored or the
// header is full (the path is then given up by the caller).
// Reads NCSTATE (modals, planes, modes, points, cut words), CMDSTA.sub_item,
// the page area. Writes NCSTATE.path_started, first_cut_stored,
// next_header_real, NCPATH.
[[nodiscard]] bool store_cut_records();

// store_cut_records, and when it fails the path given up: the segments
// stored so far deleted, "Tool Path Too Large/To Store", the menu.
void store_cut_records_or_give_up();

// Whether the cut just stored was the path's last one. Reads NCSTATE.cut_counter,
// NCSTATE.cut_count, CMDSTA.sub_item.
bool is_last_cut();

// The tool path (type 46, subtype CMDSTA.sub_item + 2) stored from the NC
// path header, its blocks flagged, the message line cleared and the path
// shown; the run goes on at the operations menu. When it cannot be stored,
// its segments are deleted and "Tool Path Too Large/To Store" is shown.
// Reads NCPATH, NCSTATE.next_header_real, CMDSTA.sub_item.
[[noreturn]] void store_assembled_path();

// The percent the progress readout shows when the cut counter passes the
// threshold: trunc(threshold x 100 + 0.2). Touches no shared words.
std::int32_t progress_percent(float threshold);
