// The bill of materials (link 27): one row per property of the drawing in
// up to 15 chosen columns, merged by lengths and sorted, written to a ".bom"
// report or drawn into the drawing as a table of lines and notes.
//
// Sections: the description; rows (touch no shared words); the report; the
// table's geometry; the worker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/modals/property_records.h"

// ---- The description

enum BomKind : std::int32_t {
  BOM_ROW_NUMBER = 0,
  BOM_PROPERTY_NAME = 1,
  BOM_PROPERTY_VALUE = 2,
  BOM_PROPERTY_QUANTITY = 3,
  BOM_ATTRIBUTE_NAME = 4,
  BOM_ATTRIBUTE_NUMBER = 5,
  BOM_ATTRIBUTE_VALUE = 6,
  BOM_SUB_NAME = 7,
  BOM_SUB_NUMBER = 8,
  BOM_SUB_VALUE = 9,
  BOM_LEVEL = 10,
};

// An attribute or sub-attribute chosen by the start of its text (name not
// empty) or by its number (1-10).
struct BomSelector {
  std::string name;
  std::int32_t number = 0;
};

struct BomColumn {
  std::string header;  // up to 34 characters
  std::int32_t width = 1;  // 1-64 characters
  std::int32_t kind = BOM_PROPERTY_NAME;
  BomSelector attribute, sub;
};

inline constexpr std::int32_t MOST_BOM_HEADER_LINES = 5;
inline constexpr std::int32_t MOST_BOM_COLUMNS = 15;
inline constexpr std::int32_t MOST_BOM_WIDTH = 64;

// Level names on the rows: first occurrence only, with ditto marks (which
// leave every name, as every occurrence does), every occurrence.
enum LevelPrinting : std::int32_t { LEVEL_FIRST_ONLY = 1, LEVEL_DITTO = 2, LEVEL_EVERY = 3 };
enum BomSorting : std::int32_t { SORT_NONE = 1, SORT_ASCENDING = 2, SORT_DESCENDING = 3 };

// The end positions P(0) = 0, P(j) = P(j-1) + W(j) + 2; the row width T is
// the last.
std::vector<std::int32_t> bom_column_ends(const std::vector<BomColumn>& columns);
// The column-header line: each header centred in its column, never left of
// the column's second position.
std::string bom_column_header_line(const std::vector<BomColumn>& columns);
// Whether a column header asks about lengths: its first six characters are
// "LENGTH", "Length" or "length".
bool bom_header_asks_lengths(std::string_view header);

// The report file name from the typed one: control characters become '_',
// ".bom" is appended unless the name has at least 5 characters and ends in
// ".bom" or ".BOM". Nothing for a name over 96 characters.
std::optional<std::string> bom_report_name(std::string_view typed);

// ---- Rows

// What a row is made of: one property with its attributes, the quantity
// (carriers, or selected carriers), the level name of its level member.
struct BomSource {
  PropertyRecord property;
  std::vector<AttributeRecord> attributes;
  std::int32_t quantity = 0;
  std::string level_name;
};

struct BomRow {
  std::string level;  // the row's level name, 32 characters, when a Level column exists
  std::string text;  // T characters
};

struct BomRowOptions {
  std::int32_t decimals = 2;  // of real values
  bool adding_lengths = false;  // name and quantity cells of a length-bearing property stay blank
  bool level_column = false;
};

// One row: a blank at position 1, each cell cut to its column's width.
BomRow bom_row(const BomSource& s, const std::vector<BomColumn>& columns, const BomRowOptions& o);

// Rows that agree on the characters P(from-1)+1 .. P(to)-1 are merged into
// the first, whose length column's field then holds the total; rows with a
// blank length field are kept as they are. Columns are numbered from 1.
std::vector<BomRow> merge_bom_lengths(const std::vector<BomRow>& rows, const std::vector<std::int32_t>& ends,
                                      std::int32_t from, std::int32_t to, std::int32_t length_column);

// Sorts whole lines (level name first when there is one), case-folded.
void sort_bom_rows(std::vector<BomRow>& rows, std::int32_t sorting);

// The rows as output shows them: row numbers from the row's third position
// when `numbered`, the level cell of `level_column` (1-based, 0 none)
// blanked under "First Occurrence Only" when the name repeats.
std::vector<std::string> bom_output_rows(const std::vector<BomRow>& rows, const std::vector<BomColumn>& columns,
                                         bool numbered, std::int32_t level_column, std::int32_t level_printing);

// ---- The report

// The report's lines: four blanks, the table header lines centred over
// min(T, 128), four blanks, the column-header line, the underline, the rows;
// each padded to a multiple of 4 characters.
std::vector<std::string> bom_report_lines(const std::vector<std::string>& header_lines,
                                          const std::vector<BomColumn>& columns, const std::vector<std::string>& rows);

// ---- The table's geometry

struct BomTableSize {
  float s = 0, delta = 0, aspect = 0, down = 0;  // character size, delta, aspect ratio, downspace ratio
  std::int32_t header_lines = 0;  // H
  std::int32_t width_chars = 0;  // T
  float gap() const { return down - 1; }
  float width() const { return (static_cast<float>(width_chars) - 1) * s * delta * aspect + s * aspect; }
  float header_height() const {
    const float g = gap();
    return header_lines == 0
               ? 3 * g * s
               : static_cast<float>(header_lines) * s + (static_cast<float>(header_lines) - 1) * g * s + 4 * g * s;
  }
  float row_pitch() const { return s * (1 + 2 * gap()); }
};

// ---- The worker

// run_attributes_bom: the worker of link 27 (declared in
// engine/modals/modal_commands.h).
