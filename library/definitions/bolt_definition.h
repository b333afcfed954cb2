// Bolts: the bolt size table, the nine kinds and the words the bolt
// definition keeps across its links. define_bolt itself is declared with
// the other definitions (library_definitions.h).
//
// The definition's library states: 9 and 10 the bolt menu, 10 + k the size
// step of kind k (lookup, custom dimensions, checks, placement, drawing),
// 130 + k its values step (the part dialog, or form 201 in text mode).
#pragma once

#include <cstdint>

#include "library/core/fastener_sizes.h"
#include "library/drawings/bolt_drawings.h"

// The kinds in the order of the bolt menu.
enum BoltKind : std::int32_t {
  BOLT_HEX = 1,
  BOLT_SOCKET_HEAD = 2,
  BOLT_SOCKET_FLAT_HEAD = 3,
  BOLT_SOCKET_BUTTON_HEAD = 4,
  BOLT_SOCKET_SHOULDER = 5,
  BOLT_FLANGED = 6,
  BOLT_FERRY_CAP = 7,
  BOLT_CARRIAGE = 8,
  BOLT_SQUARE_HEAD = 9,
};
inline constexpr std::int32_t BOLT_KINDS = 9;

// The states.
inline constexpr std::int32_t STATE_BOLT_MENU = 9;  // 10 too
inline constexpr std::int32_t STATE_BOLT_SIZE = 10;  // + the kind
inline constexpr std::int32_t STATE_BOLT_VALUES = 130;  // + the kind

// The bolt sizes over the 50 rows (fastener_sizes.h); head sizes of the
// hex, square and flanged kinds across the flats. Row 1 holds the custom
// dimensions last keyed for each kind's columns.
struct BoltSizeTable {
  SizeColumn body_size;  // nominal diameter; the shoulder diameter of a shoulder bolt
  SizeColumn pitch;  // drawn pitch, also the end chamfer
  SizeColumn hex_head_size;
  SizeColumn hex_head_height;
  SizeColumn square_head_size;
  SizeColumn square_head_height;
  SizeColumn flanged_head_size;
  SizeColumn flanged_head_height;
  SizeColumn flange_thickness;  // ferry cap
  SizeColumn socket_key_size;  // socket head cap
  SizeColumn key_size;  // socket flat head, button head and shoulder
  SizeColumn flat_head_diameter;
  SizeColumn button_head_diameter;
  SizeColumn button_head_height;
  SizeColumn shoulder_head_diameter;
  SizeColumn shoulder_head_height;
  SizeColumn shoulder_thread_length;  // the shoulder bolt's threaded end
  SizeColumn shoulder_thread_diameter;
  SizeColumn thread_length;  // 2 x body size + the kind's allowance, written before each use
};
extern BoltSizeTable bolt_size_table;

// The words the definition keeps from one entry to the next.
struct BoltDefinitionWords {
  std::int32_t size_row;  // the row chosen in the dialog or looked up (1-50; 0 none)
  BoltParameters parameters;  // the chosen row's values in the drawing's order; the dialog's fields
  std::int32_t placement_result;  // what place_library_part gave last
};
extern BoltDefinitionWords bolt_words;

// The kind a bolt menu item chooses: items 2-9 their kinds, any other the
// hex bolt. Touches no shared words.
std::int32_t bolt_kind_of_item(std::int32_t item);

// The thread length of a bolt of body size D of kind `kind`: 2 D + 0.25 or
// 0.5, in the units of the row. Touches no shared words.
float bolt_thread_length(std::int32_t kind, float D);
