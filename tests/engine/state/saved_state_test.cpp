// The saved-state image is the drawing file's header area: its size and the
// positions of the numbered words are a file format.
#include <gtest/gtest.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/store/saved_state.h"

namespace {

TEST(SavedState, IsTheHeaderAreaFromWord257) {
  EXPECT_EQ(sizeof(SavedState), 2304u * 4u);
  EXPECT_EQ(kSavedStateFirstWord + kSavedStateWords - 1, 2560);
}

// Puts `mark` into a word of the image through the word's own name: an
// integer word takes it as it stands, a real word or a text takes its bits.
void put(std::int32_t& word, std::uint32_t mark) { word = static_cast<std::int32_t>(mark); }
void put(float& word, std::uint32_t mark) { word = std::bit_cast<float>(mark); }
template <typename T, std::size_t N>
void put(T (&words)[N], std::uint32_t mark) {
  if constexpr (sizeof(T) == 4) {
    put(words[0], mark);
  } else {
    static_assert(sizeof(T) * N >= 4);
    std::memcpy(words, &mark, 4);  // a text: its first four characters
  }
}

// The image's word at header-area word number `w`, read by number.
std::uint32_t image_word(int w) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, reinterpret_cast<const char*>(&saved_state) + saved_word_offset(w), sizeof bits);
  return bits;
}

struct Pin {
  const char* name;
  void (*write)(std::uint32_t mark);  // writes the mark through the word's name
  int header_word;
};

Pin pin(const char* name, void (*write)(std::uint32_t), int header_word) { return {name, write, header_word}; }
#define PIN(word, number) \
  pin(                    \
      #word, [](std::uint32_t mark) { put(word, mark); }, number)

TEST(SavedState, AWordWrittenThroughItsNameIsTheImageWordOfItsNumber) {
  // Each word gets a mark of its own, so a word written through one name that
  // lands on another number shows as that number's mark missing.
  const Pin pins[] = {
      PIN(ENTHDR.entity_type, 257),
      PIN(ENTHDR.seq_no, 267),
      PIN(ENTHDR.adcom_last_entity, 282),
      PIN(ENTHDR.adcom_next_seq, 283),
      PIN(ENTHDR.adcom_selection_count, 284),
      PIN(ENTHDR.level, 286),
      PIN(ENTHDR.pen, 287),
      PIN(ENTHDR.colour, 288),
      PIN(ENTHDR.weight, 289),
      PIN(ADCOM.release_word, 314),
      PIN(ADCOM.current_pen, 315),
      PIN(ADCOM.current_level, 316),
      PIN(CMDSTA.metric_units, 323),
      PIN(CMDSTA.repeat_mode, 324),
      PIN(CMDSTA.display_mode, 336),
      PIN(CMDSTA.dim_units, 347),
      PIN(CMDSTA.drawing_released, 356),
      PIN(CMDSTA.redraw_request, 373),
      PIN(CMDSTA.fraction_height, 478),
      PIN(CMDSTA.char_ratios[0], 497),
      PIN(CMDSTA.char_ratios[1], 498),
      PIN(CMDSTA.char_ratios[2], 499),
      PIN(CMDSTA.work_depth, 578),
      PIN(CMDSTA.step, 649),
      PIN(CMDSTA.link, 658),
      PIN(CMDSTA.reply, 705),
      PIN(CMDSTA.id_list_capacity, 708),
      PIN(CMDSTA.real_record_limit, 709),
      PIN(CMDSTA.units_scale, 727),
      PIN(CMDSTA.chord_tolerance, 728),
      PIN(CMDSTA.pi, 738),
      PIN(CMDSTA.deg_to_rad, 739),
      PIN(saved_state.directory_copy, 791),
      PIN(VIEWST.drawing_name, 1303),
      PIN(VIEWST.sheet_number, 1310),
      PIN(VIEWST.scale, 1311),
      PIN(VIEWST.window_min, 1341),
      PIN(VIEWST.window_max, 1343),
      PIN(VIEWST.defined_views, 1345),
      PIN(VIEWST.view_count, 1346),
      PIN(VIEWST.current_view_number, 1350),
      PIN(VIEWST.current_view, 1351),
      PIN(VIEWST.model_view, 1352),
      PIN(VIEWST.work_view, 1621),
      PIN(ATTMOD.prefix_text, 1642),
      PIN(ATTMOD.suffix_text, 1652),
      PIN(ATTMOD.fast_delete, 1661),
      PIN(ATTMOD.drag_mode, 1662),
      PIN(SYSMOD.palette_low, 2211),
      PIN(SYSMOD.palette_high, 2219),
      PIN(SYSMOD.plot_fill_choice, 2366),
      PIN(SYSMOD.text_justification, 2442),
      PIN(SYSMOD.colour, 2448),
      PIN(SYSMOD.menu_mode, 2465),
      PIN(SYSMOD.weight, 2481),
      PIN(SYSMOD.menu_font, 2482),
      PIN(SYSMOD.device, 2492),
      PIN(SYSMOD.grid_spec, 2501),
      PIN(SYSMOD.grid_origin, 2507),
      PIN(SYSMOD.dot_length, 2515),
      PIN(SYSMOD.drafting_scale, 2521),
      PIN(SYSMOD.dash_lengths[0], 2522),
      PIN(SYSMOD.dash_lengths[1], 2523),
      PIN(SYSMOD.dash_lengths[2], 2524),
      PIN(SYSMOD.dash_lengths[3], 2525),
      PIN(SYSMOD.dash_lengths[4], 2526),
      PIN(SYSMOD.fraction_spacing, 2532),
      PIN(SYSMOD.leader_gap, 2533),
  };
  const SavedState kept = saved_state;
  std::uint32_t mark = 0x5A5A0001u;
  for (const Pin& p : pins) p.write(mark++);
  mark = 0x5A5A0001u;
  for (const Pin& p : pins) {
    EXPECT_EQ(image_word(p.header_word), mark) << p.name << " at header word " << p.header_word;
    ++mark;
  }
  saved_state = kept;
}

TEST(SavedState, RealsAreSinglePrecisionAndTextsAreFixedWidth) {
  static_assert(std::is_same_v<decltype(CMDSTA.units_scale), float>);
  static_assert(std::is_same_v<decltype(CMDSTA.work_depth), float>);
  static_assert(std::is_same_v<decltype(SYSMOD.drafting_scale), float>);
  static_assert(std::is_same_v<decltype(VIEWST.world_to_pixel), float[8]>);
  static_assert(std::is_same_v<decltype(VIEWST.drawing_name), char[28]>);
  static_assert(std::is_same_v<decltype(ENTHDR.seq_no), std::int32_t>);
  // The start-up defaults of the drawing units are stored as single-precision
  // words: pi must read back with float rounding.
  CMDSTA.pi = 3.1415927f;
  std::uint32_t bits = 0;
  std::memcpy(&bits, &saved_state.cmdsta.pi, sizeof bits);
  EXPECT_EQ(bits, 0x40490FDBu);
}

// Other names of a word are references bound to it in the block headers
// (tests/style/check_aliases.sh keeps new code on the storage names); what a
// test can check is that the word they name keeps its place in the file.
TEST(SavedState, TheDraftingScaleKeepsItsPlaceInTheDrawingFile) {
  EXPECT_EQ(static_cast<std::size_t>(reinterpret_cast<const char*>(&SYSMOD.drafting_scale) -
                                     reinterpret_cast<const char*>(&saved_state)),
            saved_word_offset(2521));
}

TEST(SavedState, ConstructionAreasKeepTheirParameterNumbers) {
  EXPECT_EQ(sizeof(ConwrkBlock), 5120u * 4u);
  EXPECT_EQ(sizeof(ConrealBlock), 1024u * 4u);
  // Integer parameter k of the construction work area is its word k + 10.
  EXPECT_EQ(CONWRK.int_params, CONWRK.head + 10);
}

TEST(SavedState, PageWordsReadThroughBitCast) {
  // The empty mark of integer and of real pages.
  EXPECT_EQ(page_int(0xFA673320u), -93900000);
  EXPECT_EQ(page_real(0xCCB3199Cu), -93900000.0f);
  EXPECT_EQ(page_word(-93900000), 0xFA673320u);
  EXPECT_EQ(page_word(2.0f), 0x40000000u);
  AdcomBlock::real_page[0] = page_word(2.0f);
  EXPECT_EQ(page_real(adcom_pages.real_page[0]), 2.0f);
  EXPECT_EQ(AdcomBlock::header_page, adcom_pages.header_page);
}

}  // namespace
