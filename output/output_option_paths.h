// What the output option dialogs hand the engine without a window: the
// fit-to-paper scale and the chosen-file path. Qt-free.
#pragma once

#include <cstdint>
#include <span>

// fit_scale_to_view: the graphics area's corners in view coordinates into
// the plot window (CONREAL words 30-31 and 34-35), and the largest scale at which that area fits a paper
// of `width` by `height` (drawing units): the smaller of width over the
// area's width and height over its height; 1.0 when that is 0 or cannot be
// formed. Reads VIEWST. fit_scale_to_paper: the same for the paper less the
// half-inch margin (0.5 x CMDSTA.units_scale) on each of its sizes.
float fit_scale_to_view(float width, float height);
float fit_scale_to_paper(float width, float height);

// What an output dialog's OK keeps of its placing: the plot scale into
// CMDSTA.last_plot_scale and CONREAL word 1, the offsets as keyed into
// CMDSTA.plot_offsets and divided by `divisor` into CONREAL words 2-3, and
// for origin choice 2 (keyed) `origin` into CONREAL words 4-5.
void put_dialog_placing(float scale, const float (&offsets)[2], float divisor, std::int32_t origin_choice,
                        const float (&origin)[2]);

// get_chosen_plot_file_path: chosen_file_path into `buffer`, blank-padded;
// a path longer than the buffer is not cut but refused (nothing is copied).
// Returns the path's length, 0 when there is none or it was refused.
std::int32_t get_chosen_plot_file_path(std::span<char> buffer);
// The same for the HP-GL/PCL5 import and the other readers; the PATRAN
// output's fetcher returns 1 (0 when the path was refused).
std::int32_t get_chosen_output_path(std::span<char> buffer);
std::int32_t get_chosen_patran_path(std::span<char> buffer);
// get_chosen_bulk_path: the same for the bulk-data input.
std::int32_t get_chosen_bulk_path(std::span<char> buffer);

// The reals of an output dialog are shown with four decimals in a metric
// drawing and three otherwise, at least, so that a fitted scale or a paper
// of 8.5 inches is not shown rounded (and read back so); the precision is
// given back when the dialog closes.
class ShownPrecision {
 public:
  ShownPrecision();
  ~ShownPrecision();
  ShownPrecision(const ShownPrecision&) = delete;
  ShownPrecision& operator=(const ShownPrecision&) = delete;

 private:
  std::int32_t kept_;
};
