// The bill-of-materials contents record's accessors.
#include "engine/modals/bom_contents.h"

#include <algorithm>

namespace {

// No terminator is written, and the result is the count actually copied, so a caller sees the cut
// length and not the full one.
std::int32_t copy_text(const std::string& s, std::span<char> out) {
  const std::size_t n = std::min(s.size(), out.size());
  std::copy_n(s.begin(), n, out.begin());
  return static_cast<std::int32_t>(n);
}

// The accessors count columns from 1. Testing n < 1 before the cast matters, since a negative n
// would turn into a huge unsigned number.
const BomContentsColumn* column_of(const BomContentsRecord* r, std::int32_t n) {
  if (r == nullptr || n < 1 || static_cast<std::size_t>(n) > r->columns.size()) return nullptr;
  return &r->columns[static_cast<std::size_t>(n - 1)];
}

BomValueRecord value_record(bool by_name, const std::string& name, std::int32_t number) {
  if (by_name) return {static_cast<std::int32_t>(name.size()), 0, name};
  return {0, number, {}};
}

}  // namespace

std::int32_t get_bom_header_line_count(const BomContentsRecord* r) {
  return r == nullptr ? 0 : static_cast<std::int32_t>(r->header_lines.size());
}

std::int32_t copy_bom_header_line(const BomContentsRecord* r, std::span<char> out, std::int32_t n) {
  if (r == nullptr || n < 1 || static_cast<std::size_t>(n) > r->header_lines.size()) return 0;
  return copy_text(r->header_lines[static_cast<std::size_t>(n - 1)], out);
}

std::int32_t count_bom_columns(const BomContentsRecord* r) {
  return r == nullptr ? 0 : static_cast<std::int32_t>(r->columns.size());
}

std::int32_t copy_bom_column_header(const BomContentsRecord* r, std::span<char> out, std::int32_t n) {
  const BomContentsColumn* c = column_of(r, n);
  return c ? copy_text(c->header, out) : 0;
}

std::int32_t get_bom_column_width(const BomContentsRecord* r, std::int32_t n) {
  const BomContentsColumn* c = column_of(r, n);
  return c ? c->width : 0;
}

std::int32_t get_bom_column_contents(const BomContentsRecord* r, std::int32_t n, BomValueRecord& attribute,
                                     BomValueRecord& sub) {
  const BomContentsColumn* c = column_of(r, n);
  // A missing column gives -1 because 0 is itself a valid kind. Both out records are then left
  // untouched.
  if (c == nullptr) return -1;
  // Tested first because 10 is also above 3, and this kind fills word0 with the level printing
  // choice instead of an attribute.
  if (c->kind == 10) {
    attribute = {c->level_printing, 0, {}};
  } else if (c->kind > 3) {
    attribute = value_record(c->attribute_by_name, c->attribute_name, c->attribute_number);
  }
  // Kinds 7 to 9 fill sub. For other kinds it keeps whatever the caller had in it, so read it only
  // after checking the returned kind.
  if (c->kind > 6 && c->kind < 10) sub = value_record(c->sub_by_name, c->sub_name, c->sub_number);
  return c->kind;
}

// The record must come from new, and a null pointer is harmless.
void free_bom_contents(BomContentsRecord* r) { delete r; }
