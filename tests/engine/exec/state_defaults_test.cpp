// The engine's start state and the opening of an empty entity store.
#include <gtest/gtest.h>

#include <array>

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
