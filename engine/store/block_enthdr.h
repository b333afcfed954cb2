// Current entity: the unpacked 7-word header of the entity read last, one field
// right-aligned per word, followed by seven words of ADCOM that live inside this
// block. Part of the saved-state image: positions are header-area word numbers.
#pragma once

#include <cstdint>

struct EnthdrBlock {
  std::int32_t entity_type;  // 1-69
  std::int32_t subtype;  // 0-31
  std::int32_t int_offset;  // word of the first integer datum in the resident integer page
  std::int32_t real_offset;  // word of the first real datum in the resident real page
  std::int32_t view;  // id of the entity's view record (24 bits)
  std::int32_t int_count;  // integer data words, 0-511
  std::int32_t real_count;  // real data words, 0-1023
  std::int32_t flag_17;  // not drawn by the last display pass
  std::int32_t flag_18;  // blanked
  std::int32_t flag_19;  // header word 2 bit 19: deleting the entity first asks "Caution-Delete Entity?"
  std::int32_t seq_no;  // sequence number (24 bits)
  std::int32_t flag_21;  // drawn in its view of definition only
  std::int32_t field_26_31;  // line font 0-63
  std::int32_t field_w3_10;  // group count
  std::int32_t field_w4_a;  // screen x of the marker point
  std::int32_t field_w4_b;  // screen y of the marker point
  std::int32_t field_24_25;  // area fill attribute
  std::int32_t selected;  // in the selection set
  std::int32_t field_w3_26;  // property count
  std::int32_t flag_22;  // subordinate entity
  std::int32_t flag_23;  // header word 2 bit 23: unbounded (infinite) line
  std::int32_t adcom_first_visible_x;  // ADCOM.first_visible_x
  std::int32_t adcom_first_visible_y;  // ADCOM.first_visible_y
  std::int32_t adcom_pick_distance;  // ADCOM.pick_distance
  std::int32_t adcom_pick_hit;  // ADCOM.pick_hit
  std::int32_t adcom_last_entity;  // ADCOM.last_entity
  std::int32_t adcom_next_seq;  // ADCOM.next_seq
  std::int32_t adcom_selection_count;  // ADCOM.selection_count
  std::int32_t flag_20;  // 0 or 16
  std::int32_t level;  // 0-1023
  std::int32_t pen;  // pen number minus 1 (0-15)
  std::int32_t colour;  // 0-63
  std::int32_t weight;  // 0-255
  std::int32_t seq_word;  // sequence-table word of seq_no; nonzero protects the entity
  std::int32_t flag_w5_17;  // use class: 0 unrestricted, 1 drawing annotation

  // Other names of words above; new code uses the storage name.
  static std::int32_t& property_count;  // = ENTHDR.field_w3_26
};
