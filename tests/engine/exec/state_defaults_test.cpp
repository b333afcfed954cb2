// The engine's start state and the opening of an empty entity store.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/state_defaults.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file_layout.h"
#include "tests/engine/store/entity_store_fixture.h"

namespace {

using Block = std::array<std::int32_t, BLOCK_WORDS>;

class StateDefaultsTest : public EntityStoreFixture {
 protected:
  void SetUp() override {
    EntityStoreFixture::SetUp();
    saved_icntl_ = ICNTL;
    saved_conwrk_ = CONWRK;
    saved_conreal_ = CONREAL;
  }
  void TearDown() override {
    ICNTL = saved_icntl_;
    CONWRK = saved_conwrk_;
    CONREAL = saved_conreal_;
    EntityStoreFixture::TearDown();
  }

  // A header block with the default division of 10,000,001 sectors and
  // the display words 61-65.
  static Block header_block() {
    Block b{};
    const std::int32_t table[10] = {10000001, 4300000, 500000, 500000, 2000000,
                                    400000,   400000,  400000, 400000, 1100000};
    std::copy(std::begin(table), std::end(table), b.begin() + 50);
    const std::int32_t display[5] = {7, 4, 5, 6, 1};
    std::copy(std::begin(display), std::end(display), b.begin() + 60);
    return b;
  }

  IcntlBlock saved_icntl_{};
  ConwrkBlock saved_conwrk_{};
  ConrealBlock saved_conreal_{};
};

TEST_F(StateDefaultsTest, OpeningGivesTheStartStateAndAnEmptyStore) {
  const Block stored = header_block();
  ASSERT_EQ(write_work_file_blocks(0, BLOCK_WORDS, stored.data()), 0);
  // Leftovers of an earlier drawing.
  CMDSTA.units_scale = 25.4f;
  CMDSTA.mode_bits = 4;
  ENTHDR.entity_type = 5;
  ENTHDR.adcom_next_seq = 400;
  CONWRK.head[0] = 3;
  CONREAL.real_params[7] = 2.0f;
  ADCOM1.words[29] = 12;  // a header page count

  Block header{};
  open_entity_database(header.data());
  EXPECT_EQ(header, stored);
  EXPECT_EQ(ICNTL.pending_highlight, 1);

  EXPECT_EQ(CMDSTA.units_scale, 1.0f);
  EXPECT_EQ(CMDSTA.chord_tolerance, 0.001f);
  EXPECT_EQ(CMDSTA.point_tolerance, 0.000001f);
  EXPECT_EQ(CMDSTA.pi, 3.1415927f);
  EXPECT_EQ(CMDSTA.deg_to_rad, 0.017453292f);
  EXPECT_EQ(CMDSTA.rad_to_deg, 57.29578f);
  EXPECT_EQ(CMDSTA.mm_per_inch, 25.4f);
  EXPECT_EQ(CMDSTA.auto_dimensions, 1);
  EXPECT_EQ(CMDSTA.view_of_def_mode, 0);
  EXPECT_EQ(CMDSTA.mode_bits, 0);
  EXPECT_EQ(CMDSTA.dim_case, 4);
  EXPECT_EQ(CMDSTA.dim_units, 1);
  EXPECT_EQ(CMDSTA.dim_text_mode, 0);
  EXPECT_EQ(CMDSTA.drawing_released, 0);
  EXPECT_EQ(CMDSTA.char_size, 0.25f);
  EXPECT_EQ(CMDSTA.drafting_scale_factor, 1.0f);
  EXPECT_EQ(CMDSTA.arrow_size, 0.125f);
  EXPECT_EQ(CMDSTA.text_dim_gap, 0.1f);
  EXPECT_EQ(CMDSTA.witness_gap, 0.0625f);
  EXPECT_EQ(CMDSTA.witness_extension, 0.125f);
  EXPECT_EQ(CMDSTA.id_list_capacity, 5120);
  EXPECT_EQ(CMDSTA.real_record_limit, 1024);
  EXPECT_EQ(CMDSTA.block_words, 128);
  EXPECT_EQ(DSPSTA.boxes_valid, 1);
  EXPECT_EQ(DSPSTA.track_display_flags, 1);
  EXPECT_EQ(DSPSTA.walk_all, 0);

  EXPECT_EQ(ADCOM.release_word / 256, 4);
  EXPECT_EQ(ADCOM.release_word % 256, 1);
  EXPECT_EQ(ADCOM.words_per_real, 1);
  EXPECT_EQ(ADCOM.chars_per_word, 4);
  EXPECT_EQ(ADCOM.bits_per_char, 8);
  EXPECT_EQ(ADCOM.return_link, 2);
  EXPECT_EQ(ADCOM.view_record_size, 20);
  EXPECT_EQ(ADCOM.current_level, 0);
  EXPECT_EQ(directory_word(DIR_OFFSET_MASK), 1023);
  EXPECT_EQ(directory_word(DIR_PAGE_SHIFT), 10);

  // Display words from the header block.
  EXPECT_EQ(CMDSTA.display_mode, 7);
  EXPECT_EQ(CMDSTA.display_words[0], 4);
  EXPECT_EQ(CMDSTA.display_words[2], 6);
  EXPECT_EQ(SYSMOD.menu_font, 1);
  EXPECT_EQ(directory_word(DIR_FIRST_CACHE_BLOCK), 5300001);
  EXPECT_EQ(directory_word(DIR_BLOCK_LIMIT), 2000000);

  // Cleared areas; the sequence numbers start again.
  EXPECT_EQ(ENTHDR.entity_type, 0);
  EXPECT_EQ(ENTHDR.adcom_next_seq, 0);
  EXPECT_EQ(CONWRK.head[0], 0);
  EXPECT_EQ(CONREAL.real_params[7], 0.0f);

  // Every kind has one page, resident, with room.
  for (std::int32_t kind = HEADER_KIND; kind <= KIND_5; ++kind) {
    EXPECT_EQ(page_count(kind), 1) << kind;
    EXPECT_EQ(resident_page(kind), 1) << kind;
  }
  EXPECT_EQ(page_int(HEADER_KIND, 1), 5);
}

// `n` words of the saved-state image from header-area word `first`, read as
// the integers or reals they hold.
template <typename T>
std::vector<T> image_words(int first, int n) {
  std::vector<T> out(static_cast<std::size_t>(n));
  std::memcpy(out.data(), reinterpret_cast<const char*>(&saved_state) + saved_word_offset(first), out.size() * 4);
  return out;
}
// Header-area word number of a word of the image.
int word_number(const void* word) {
  return static_cast<int>((static_cast<const char*>(word) - reinterpret_cast<const char*>(&saved_state)) / 4) +
         kSavedStateFirstWord;
}

TEST_F(StateDefaultsTest, TheDefaultTablesFillTheirRunsOfWordsInOrder) {
  ASSERT_EQ(write_work_file_blocks(0, BLOCK_WORDS, header_block().data()), 0);
  saved_state = SavedState{};
  ADCOM1 = Adcom1Block{};
  Block header{};
  open_entity_database(header.data());

  // The words after the current-entity area up to the current level; then
  // the release word 4.1. (The five page-changed flags after them are set
  // again when the opening makes a page of each kind current.)
  std::vector<std::int32_t> adcom = {5504, 2560, 128, 1, 2, 4, 8, 0, 0, 0, 0, 0, 0, 0, 256, 120, 2, 20};
  adcom.resize(25, 0);
  adcom[314 - 292] = 4 * 256 + 1;
  EXPECT_EQ(image_words<std::int32_t>(292, 25), adcom);
  // 16 reals from the units scale: tolerances, pi, the angle factors, mm per inch.
  EXPECT_EQ(image_words<float>(727, 16),
            (std::vector<float>{1.0f, 0.001f, 0.000001f, 0.005f, 0.0001f, 0.01f, 0.01f, 0.005f, 0.000025f, 0.05f,
                                0.0025f, 3.1415927f, 0.017453292f, 57.29578f, 0.0f, 25.4f}));
  // 14 drafting reals from the drafting scale factor.
  EXPECT_EQ(image_words<float>(word_number(&CMDSTA.drafting_scale_factor), 14),
            (std::vector<float>{1.0f, 0.25f, 0, 0, 0, 1.0f, 0.5f, 0, 0, 0, 0.125f, 0.1f, 0.0625f, 0.125f}));
  // The display-state words.
  EXPECT_EQ(image_words<std::int32_t>(1622, 8), (std::vector<std::int32_t>{1, 0, 0, 0, 0, 0, 1, 0}));
  // The page directory's template words that making the pages current
  // leaves as they are: its size, the page sizes of the five kinds, the
  // first kind's directory word, the offset mask and the page shift.
  const std::int32_t directory[][2] = {{2, 31544}, {8, 1024}, {9, 512},   {10, 1024}, {11, 256},
                                       {12, 128},  {13, 30},  {21, 1023}, {22, 10},   {23, 2}};
  for (const auto& [word, value] : directory) EXPECT_EQ(ADCOM1.words[word - 1], value) << "ADCOM1 word " << word;
  // The sizes of the construction areas and of a block.
  EXPECT_EQ(CMDSTA.id_list_capacity, 5120);
  EXPECT_EQ(CMDSTA.real_record_limit, 1024);
}

TEST_F(StateDefaultsTest, AHeaderWithoutAreasLeavesNoRoomForPages) {
  ASSERT_EQ(write_work_file_blocks(0, BLOCK_WORDS, Block{}.data()), 0);
  Block header{};
  const CommandEnd end = run_command([&] { open_entity_database(header.data()); });
  for (int k = 0; k < WORK_AREA_COUNT; ++k) {
    EXPECT_EQ(work_file_areas.start[k], 1) << k;
    EXPECT_EQ(work_file_areas.blocks[k], 0) << k;
  }
  EXPECT_EQ(CMDSTA.pi, 3.1415927f);
  EXPECT_TRUE(end.db_error);
  EXPECT_EQ(end.code, 65);
  EXPECT_EQ(end.link, 2);
}

}  // namespace
