// Shared block ADCOM: placeholder layout, one 32-bit word per name.
#pragma once

#include <cstdint>

struct AdcomBlock {
  std::int32_t batch_limit;
  std::int32_t bits_per_char;
  std::int32_t bytes_per_word;
  std::int32_t chars_per_word;
  std::int32_t current_level;
  std::int32_t current_pen;
  std::int32_t first_visible_x;
  std::int32_t first_visible_y;
  std::int32_t header_page;
  std::int32_t int_page;
  std::int32_t kind5_page;
  std::int32_t last_entity;
  std::int32_t menu_return_link;
  std::int32_t next_seq;
  std::int32_t page_dirty;
  std::int32_t pick_distance;
  std::int32_t pick_hit;
  std::int32_t real_page;
  std::int32_t redraw_list_limit;
  std::int32_t repeat_link;
  std::int32_t replace_mode;
  std::int32_t return_link;
  std::int32_t select_done;
  std::int32_t select_extra;
  std::int32_t select_kind;
  std::int32_t select_list_offset;
  std::int32_t select_submode;
  std::int32_t select_wanted;
  std::int32_t selection_count;
  std::int32_t stream_value_words;
  std::int32_t view_page;
  std::int32_t view_record_size;
  std::int32_t words_per_real;
};

extern AdcomBlock ADCOM;
