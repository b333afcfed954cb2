// Printing plot files on a Qt printer (a real one, or PDF output): the
// printer of the standalone case and the page loop shared with the frame.
#pragma once

#include <cstdint>

class CPlotFile;
class QPrinter;

// The printer the standalone printing uses (made at the first call).
QPrinter& standalone_printer();
// The standalone plot-file object, null when none exists.
CPlotFile* standalone_plot();
// Draws the open plot file once per copy, one page each, in thousandths of
// an inch with the origin at the page centre and the offsets of
// print_page_size; `pump_messages` lets the window system run between pages
// (a set print_cancelled then stops after the page). False when the printer
// refused to start or to take a new page (the document is then aborted).
bool print_plot_pages(QPrinter& printer, CPlotFile& plot, std::int32_t copies, bool pump_messages);
