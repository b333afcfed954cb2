// The views file (".vws"): auxiliary views written out and read back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// read_write_views_file: writes (views_file_mode 1, CONWRK.int_params word
// 3) or reads (2) a views file; a step machine on CMDSTA.step. On return
// CMDSTA.key_status is 0 when the user backed out.
// Reads VIEWST.defined_views, ICNTL.output_overwrite, ICNTL.file_choosers,
// ICNTL.dialog_mode, CONWRK.view_selection; writes CMDSTA.step,
// CMDSTA.key_status, VIEWST.defined_views (views read are added).
void read_write_views_file();

// The header line, written four times at the top of every views file.
inline constexpr std::string_view VIEWS_FILE_HEADER = " ROVA";

// The file name for a keyed name: nothing when longer than 96 characters;
// control characters become '_'; ".vws" is appended unless the name is at
// least 5 characters long and ends in ".vws" or ".VWS". Touches no shared
// words.
std::optional<std::string> views_file_name(std::string_view typed);

// One view as the file holds it: the number line (I5), then a line per
// column of the rotation with one component of the translation, four value
// fields of 16 characters ("  0.10000000E+01"). `record` is the view
// record's 12 reals in record order. Touches no shared words.
std::array<std::string, 4> views_file_view_lines(std::int32_t number, const float (&record)[12]);

// What a views file held: the views in file order (each in record order),
// and whether reading stopped at a line that did not read (the views before
// it stay). A file that ends inside a view is a short file, not a bad one.
struct ViewsFileContents {
  std::vector<std::array<float, 12>> views;
  bool bad_line = false;
};
// Reads the lines of a views file: up to four header lines are skipped, then
// views until the end or a bad line. Touches no shared words.
ViewsFileContents parse_views_file(std::span<const std::string> lines);
