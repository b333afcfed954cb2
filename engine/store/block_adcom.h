// Entity-store state words. The 30 words below follow ENTHDR in the saved-state
// image (positions are header-area word numbers); the resident page buffers and
// seven words that live inside ENTHDR are reached through the same names.
#pragma once

#include <bit>
#include <cstdint>

// Resident page buffers of the five page kinds (entity headers, integer data,
// real data, view records, fifth kind). Page words are raw 32-bit words: an
// integer or a real in a page is read and written through std::bit_cast.
struct AdcomPages {
  std::uint32_t header_page[1024];  // resident entity-header page (kind 1)
  std::uint32_t int_page[512];  // resident integer-data page (kind 2)
  std::uint32_t real_page[1024];  // resident real-data page (kind 3), reals as raw words
  std::uint32_t view_page[256];  // resident view-record page (kind 4)
  std::uint32_t kind5_page[128];  // resident page of the fifth kind
};

extern AdcomPages adcom_pages;

constexpr std::int32_t page_int(std::uint32_t word) { return std::bit_cast<std::int32_t>(word); }
constexpr float page_real(std::uint32_t word) { return std::bit_cast<float>(word); }
constexpr std::uint32_t page_word(std::int32_t value) { return std::bit_cast<std::uint32_t>(value); }
constexpr std::uint32_t page_word(float value) { return std::bit_cast<std::uint32_t>(value); }

struct AdcomBlock {
  std::int32_t store_words_292[3];  // run-time words of the work file (5504, 2560, 128 at start)
  std::int32_t words_per_real;  // words per stored real (1)
  std::int32_t store_word_296;  // 2 at start
  std::int32_t chars_per_word;  // characters per integer word of entity text (4)
  std::int32_t bits_per_char;  // 8
  std::int32_t select_kind;  // selection request: |kind| 1 single pick, 2 chain at once, ...
  std::int32_t select_wanted;  // the most entities the asking command wants (1 one pick)
  std::int32_t select_list_offset;  // where picked ids go: 0 the selection stream, else a list position
  std::int32_t select_extra;  // fourth argument of ig10
  std::int32_t select_done;  // entities selected so far for the request
  std::int32_t select_submode;  // sub-mode of the pick link (1 normal ... 6 finished)
  std::int32_t store_word_305;  // meaning not known yet; saved and read with the drawing
  std::int32_t redraw_list_limit;  // capacity of the redraw list of blank and delete
  std::int32_t batch_limit;  // entities per transform pass
  std::int32_t return_link;  // link to return to after the surface and arc links (2)
  std::int32_t view_record_size;  // words of a view record (20)
  std::int32_t menu_return_link;  // link the construction links return to
  std::int32_t repeat_link;  // link that ends a command in repeat mode (CMDSTA.repeat_mode 1)
  std::int32_t replace_mode;  // 0 plain delete; 12321 or 12322 while eu11a deletes the old version
  std::int32_t store_word_313;  // meaning not known yet; saved and read with the drawing
  std::int32_t release_word;  // release of the drawing: major x 256 + minor (1025 = 4.1)
  std::int32_t current_pen;  // pen of new entities minus 1
  std::int32_t current_level;  // level of new entities (0-1023)
  std::int32_t page_dirty[5];  // per page kind: 1 when the resident page was changed

  // Other names of words above; new code uses the storage name.
  static std::int32_t& stream_value_words;  // = ADCOM.words_per_real
  static std::int32_t& bytes_per_word;  // = ADCOM.chars_per_word
  static std::int32_t& first_visible_x;  // = ENTHDR.adcom_first_visible_x
  static std::int32_t& first_visible_y;  // = ENTHDR.adcom_first_visible_y
  static std::int32_t& pick_distance;  // = ENTHDR.adcom_pick_distance
  static std::int32_t& pick_hit;  // = ENTHDR.adcom_pick_hit
  static std::int32_t& last_entity;  // = ENTHDR.adcom_last_entity
  static std::int32_t& next_seq;  // = ENTHDR.adcom_next_seq
  static std::int32_t& selection_count;  // = ENTHDR.adcom_selection_count
  static std::uint32_t (&header_page)[1024];  // = adcom_pages.header_page
  static std::uint32_t (&int_page)[512];  // = adcom_pages.int_page
  static std::uint32_t (&real_page)[1024];  // = adcom_pages.real_page
  static std::uint32_t (&view_page)[256];  // = adcom_pages.view_page
  static std::uint32_t (&kind5_page)[128];  // = adcom_pages.kind5_page
};
