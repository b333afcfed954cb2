// The record the "Bill of Materials Contents" dialog hands the command, and
// the accessors the command reads it through. Touches no shared words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One column as the dialog leaves it.
struct BomContentsColumn {
  std::string header;  // at most 79 characters
  std::int32_t width = 8;  // not below the header's length
  std::int32_t kind = 1;  // 0-10
  bool attribute_by_name = true;
  std::string attribute_name;
  std::int32_t attribute_number = 0;
  bool sub_by_name = true;
  std::string sub_name;
  std::int32_t sub_number = 0;
  std::int32_t level_printing = 0;  // kind 10: 1-3, 0 none chosen
};

struct BomContentsRecord {
  std::vector<std::string> header_lines;  // each at most 255 characters
  std::vector<BomContentsColumn> columns;  // 1-15
};

// An attribute or sub-attribute as get_bom_column_contents gives it: by
// name the name's length, 0 and the name; by number 0 and the number.
struct BomValueRecord {
  std::int32_t word0 = 0;
  std::int32_t word1 = 0;
  std::string name;
};

std::int32_t get_bom_header_line_count(const BomContentsRecord* r);
// Line n (from 1) into `out` (cut to its room); its length, 0 beyond.
std::int32_t copy_bom_header_line(const BomContentsRecord* r, std::span<char> out, std::int32_t n);
std::int32_t count_bom_columns(const BomContentsRecord* r);
std::int32_t copy_bom_column_header(const BomContentsRecord* r, std::span<char> out, std::int32_t n);
std::int32_t get_bom_column_width(const BomContentsRecord* r, std::int32_t n);
// Column n's kind; the attribute for kinds above 3 (kind 10: word 0 the
// printing choice), the sub-attribute for kinds above 6. -1 beyond.
std::int32_t get_bom_column_contents(const BomContentsRecord* r, std::int32_t n, BomValueRecord& attribute,
                                     BomValueRecord& sub);
void free_bom_contents(BomContentsRecord* r);
