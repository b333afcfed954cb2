// Array explode's rules (link 14): an array's stored words read with their
// bounds checked, the element nearest a point, which elements are present,
// and how taking one element out changes the sparse list. The command is
// run_array_explode_cmd (select_commands.h).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/geom/entity_layouts.h"

// The most elements an array's element walk takes; the display pass draws no
// more either.
inline constexpr std::int32_t MAX_ARRAY_WALK = 1000000;

// A stored rectangular (type 12) or circular (type 13) array.
struct ArrayRecord {
  std::int32_t type = 0;  // 12 or 13
  std::int32_t base = 0;  // base entity id
  std::int32_t columns = 1;  // rectangular: columns (at least 1)
  std::int32_t rows = 1;  // rectangular: rows (at least 1)
  std::int32_t count = 0;  // elements: columns x rows, or the circular count
  std::int32_t mode = 1;  // 0 the listed elements are the only ones, 1 they are left out
  std::vector<std::int32_t> listed;  // element indexes (rectangular, from 0) or numbers (circular, from 1)
  float reals[6] = {0, 0, 0, 0, 0, 0};  // origin or centre, then spacings and tilt, or radius, start and step
  bool rect() const { return type == TYPE_RECT_ARRAY; }
};
// Reads an array from its type and data words; counts and the list are held
// to what the words hold. Touches no shared words.
ArrayRecord parse_array_record(std::int32_t type, const std::vector<std::int32_t>& ints,
                               const std::vector<float>& reals);
// The data words of an array record, as stored. Touches no shared words.
std::vector<std::int32_t> array_record_ints(const ArrayRecord& a);

// Whether element k (index from 0, or number from 1 for a circular array) is
// present. Touches no shared words.
bool array_element_present(const ArrayRecord& a, std::int32_t k);

// The element nearest to (x, y) in the array's work-view coordinates: k its
// index (rectangular, from 0) or number (circular, from 1), or -1 when that
// element is not present; x, y its position. Touches no shared words.
struct FoundElement {
  std::int32_t k = -1;
  float x = 0, y = 0;
};
FoundElement find_array_element(const ArrayRecord& a, float x, float y);

// Takes element k out of the array's list. `gone` says the array is to be
// deleted (it holds no element any more). Touches no shared words.
struct ElementRemoval {
  bool changed = false;  // the list changed: the array's data are to be replaced
  bool gone = false;  // the array is to be deleted
};
ElementRemoval take_out_element(ArrayRecord& a, std::int32_t k);

// The element-flag table of "All": one flag per element in element order,
// 1 when the element is copied. Touches no shared words.
std::vector<std::uint8_t> array_element_flags(const ArrayRecord& a);

// The element after `counter` (counter rises by one): its flag, whether it
// is the last, and its position when the flag is set. Touches no shared
// words.
struct NextElement {
  bool copy = false;
  bool last = true;
  float x = 0, y = 0;
};
NextElement next_array_element_position(std::int32_t& counter, const std::vector<std::uint8_t>& flags,
                                        const ArrayRecord& a);
