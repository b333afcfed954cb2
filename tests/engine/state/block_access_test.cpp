// The accessors that hand block addresses to the extension library, and the
// header bit masks.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/exec/block_bitmsk.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/shared_block_access.h"
#include "engine/store/block_adcom.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_strids.h"

namespace {

TEST(BlockAccess, AddressesAreTheBlocksFirstWordsAndStable) {
  EXPECT_EQ(GetADCOM(), adcom_pages.header_page);
  EXPECT_EQ(GetADCOM1(), ADCOM1.words);
  EXPECT_EQ(GetIBCOM(), IBCOM.words);
  EXPECT_EQ(GetICNTL(), &ICNTL.separate_files);
  EXPECT_EQ(GetSTRIDS(), &STRIDS.drawing_stream);
  EXPECT_EQ(GetICNTL(), GetICNTL());
  EXPECT_EQ(GetADCOM(), GetADCOM());
}

TEST(BlockAccess, WordOneOfIcntlIsSeparateFiles) {
  GetICNTL()[0] = 7;
  EXPECT_EQ(ICNTL.separate_files, 7);
  ICNTL.separate_files = 1;
  EXPECT_EQ(GetICNTL()[0], 1);
}

struct Numbered {
  const char* name;
  const void* word;
  int number;
};

TEST(BlockAccess, NumberedWordsSitAtTheirWordNumbers) {
  const Numbered icntl[] = {
      {"separate_files", &ICNTL.separate_files, 1},     {"drawing_id_mode", &ICNTL.drawing_id_mode, 37},
      {"display_depth", &ICNTL.display_depth, 38},       {"startup_prompts", &ICNTL.startup_prompts, 108},
      {"file_name_style", &ICNTL.file_name_style, 110},  {"host_little_endian", &ICNTL.host_little_endian, 116},
      {"dialog_mode", &ICNTL.dialog_mode, 120},          {"help_context", &ICNTL.help_context, 122},
      {"windows_host", &ICNTL.windows_host, 130},        {"video_kind", &ICNTL.video_kind, 132},
      {"no_display", &ICNTL.no_display, 135},            {"start_iconic", &ICNTL.start_iconic, 136},
      {"file_choosers", &ICNTL.file_choosers, 138},
  };
  for (const Numbered& n : icntl) {
    EXPECT_EQ(static_cast<const std::int32_t*>(n.word) - GetICNTL() + 1, n.number) << "ICNTL." << n.name;
  }
  const Numbered others[] = {
      {"Adcom1Block::first_cache_block", &Adcom1Block::first_cache_block, 18},
      {"Adcom1Block::offset_mask", &Adcom1Block::offset_mask, 21},
      {"Adcom1Block::page_shift", &Adcom1Block::page_shift, 22},
      {"Adcom1Block::db_error", &Adcom1Block::db_error, 24},
  };
  for (const Numbered& n : others) {
    EXPECT_EQ(static_cast<const std::int32_t*>(n.word) - GetADCOM1() + 1, n.number) << n.name;
  }
  EXPECT_EQ(&STRIDS.output_stream - GetSTRIDS() + 1, 5);
  EXPECT_EQ(&STRIDS.aux_stream - GetSTRIDS() + 1, 10);
  EXPECT_EQ(&IbcomBlock::pdf_offset - GetIBCOM() + 1, 30);
  EXPECT_EQ(&IbcomBlock::pdf_stream_bytes - GetIBCOM() + 1, 111);
  EXPECT_EQ(IbcomBlock::pdf_part_bytes.data() - GetIBCOM() + 1, 10);
}

TEST(BitMasks, HoldTheirValues) {
  const std::uint32_t expected[35] = {
      0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000, 0xffc00000, 0xfff3ffff, 0x000f0000,
      0xffffffff, 0xfffc7fff, 0xfffffffe, 0xfffffcff, 0xfffffdff, 0xffffff8f, 0xffffffbf,
      0x00460000, 0x00000100, 0xff0f0000, 0xff0d0000, 0xfffdffff, 0x00020000, 0x00030000,
      0xffffcfff, 0xfffeffff, 0x0000ffff, 0x3fffffff, 0x000fffff, 0x00ffffff, 0xffff0000,
      0xffffff00, 0x000c0000, 0x15fe051a, 0xfffffffc, 0xffffff7f, 0xff7ffd00, 0xfbfffd00,
  };
  for (int n = 1; n <= 35; ++n) EXPECT_EQ(BITMSK.words[n - 1], expected[n - 1]) << "word " << n;
  // Word 19 clears the not-drawn flag (bit 17) of header word 2; word 20 sets it;
  // word 15 selects the flags that walks pass over.
  EXPECT_EQ(0xffffffffu & BITMSK.words[18], ~(1u << 17));
  EXPECT_EQ(BITMSK.words[19], 1u << 17);
  EXPECT_EQ(BITMSK.words[14], (1u << 17) | (1u << 18) | (1u << 22));
}

}  // namespace
