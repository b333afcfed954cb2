// The accessors that hand block addresses to the extension library, and the
// header bit masks.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/exec/block_bitmsk.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/shared_block_access.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_strids.h"
#include "engine/store/saved_state.h"

namespace {

TEST(BlockAccess, AddressesAreTheBlocksFirstWords) {
  EXPECT_EQ(GetADCOM(), adcom_pages.header_page);
  EXPECT_EQ(GetADCOM1(), ADCOM1.words);
  EXPECT_EQ(GetIBCOM(), IBCOM.words);
  EXPECT_EQ(GetICNTL(), &ICNTL.separate_files);
  EXPECT_EQ(GetSTRIDS(), &STRIDS.drawing_stream);
}

TEST(BlockAccess, WordsWrittenThroughAnAddressAreTheBlocksOwn) {
  // The extension library keeps the address it was given and writes through
  // it later: each write must land in the block the engine reads.
  std::uint32_t* adcom = GetADCOM();
  std::int32_t* adcom1 = GetADCOM1();
  std::int32_t* ibcom = GetIBCOM();
  std::int32_t* strids = GetSTRIDS();
  const std::uint32_t kept_page_word = adcom_pages.header_page[3];
  const std::int32_t kept_shift = ADCOM1.words[22 - 1];
  const std::int32_t kept_ibcom_word = IBCOM.words[30 - 1];
  const std::int32_t kept_output = STRIDS.output_stream;

  adcom[3] = 0xABCDu;
  adcom1[22 - 1] = 9;  // ADCOM1 word 22, IBCOM word 30 and STRIDS word 5 are named words
  ibcom[30 - 1] = 4321;
  strids[5 - 1] = 17;
  EXPECT_EQ(adcom_pages.header_page[3], 0xABCDu);
  EXPECT_EQ(ADCOM1.words[22 - 1], 9);
  EXPECT_EQ(IBCOM.words[30 - 1], 4321);
  EXPECT_EQ(STRIDS.output_stream, 17);
  // A second call hands out the same words.
  EXPECT_EQ(GetADCOM()[3], 0xABCDu);
  EXPECT_EQ(GetSTRIDS()[5 - 1], 17);

  adcom_pages.header_page[3] = kept_page_word;
  ADCOM1.words[22 - 1] = kept_shift;
  IBCOM.words[30 - 1] = kept_ibcom_word;
  STRIDS.output_stream = kept_output;
}

TEST(BlockAccess, WordOneOfIcntlIsSeparateFiles) {
  GetICNTL()[0] = 7;
  EXPECT_EQ(ICNTL.separate_files, 7);
  ICNTL.separate_files = 1;
  EXPECT_EQ(GetICNTL()[0], 1);
}

// A word of a block written through its name, read by its word number
// through the address the extension library is given.
struct Numbered {
  const char* name;
  void (*write)(std::int32_t mark);
  int number;
};
Numbered numbered(const char* name, void (*write)(std::int32_t), int number) { return {name, write, number}; }
#define NUMBERED(word, number) \
  numbered(                    \
      #word, [](std::int32_t mark) { word = mark; }, number)

// Writes a mark of its own through each name and expects it at its number.
void expect_at_numbers(const std::vector<Numbered>& words, const std::int32_t* first) {
  std::int32_t mark = 0x5A5A0001;
  for (const Numbered& n : words) n.write(mark++);
  mark = 0x5A5A0001;
  for (const Numbered& n : words) EXPECT_EQ(first[n.number - 1], mark++) << n.name << " at word " << n.number;
}

TEST(BlockAccess, AWordWrittenThroughItsNameIsTheWordOfItsNumber) {
  const IcntlBlock kept_icntl = ICNTL;
  const Adcom1Block kept_adcom1 = ADCOM1;
  const StridsBlock kept_strids = STRIDS;
  const IbcomBlock kept_ibcom = IBCOM;
  expect_at_numbers(
      {NUMBERED(ICNTL.separate_files, 1), NUMBERED(ICNTL.drawing_id_mode, 37), NUMBERED(ICNTL.display_depth, 38),
       NUMBERED(ICNTL.startup_prompts, 108), NUMBERED(ICNTL.file_name_style, 110),
       NUMBERED(ICNTL.host_little_endian, 116), NUMBERED(ICNTL.dialog_mode, 120), NUMBERED(ICNTL.help_context, 122),
       NUMBERED(ICNTL.windows_host, 130), NUMBERED(ICNTL.video_kind, 132), NUMBERED(ICNTL.no_display, 135),
       NUMBERED(ICNTL.start_iconic, 136), NUMBERED(ICNTL.file_choosers, 138)},
      GetICNTL());
  expect_at_numbers({NUMBERED(Adcom1Block::first_cache_block, 18), NUMBERED(Adcom1Block::offset_mask, 21),
                     NUMBERED(Adcom1Block::page_shift, 22), NUMBERED(Adcom1Block::db_error, 24)},
                    GetADCOM1());
  expect_at_numbers({NUMBERED(STRIDS.output_stream, 5), NUMBERED(STRIDS.aux_stream, 10)}, GetSTRIDS());
  expect_at_numbers({NUMBERED(IbcomBlock::pdf_offset, 30), NUMBERED(IbcomBlock::pdf_stream_bytes, 111),
                     NUMBERED(IbcomBlock::pdf_part_bytes[0], 10)},
                    GetIBCOM());
  ICNTL = kept_icntl;
  ADCOM1 = kept_adcom1;
  STRIDS = kept_strids;
  IBCOM = kept_ibcom;
}

// Bits lo..hi set.
constexpr std::uint32_t bit_range(int lo, int hi) {
  std::uint32_t m = 0;
  for (int b = lo; b <= hi; ++b) m |= 1u << b;
  return m;
}
constexpr std::uint32_t bit(int b) { return 1u << b; }

TEST(BitMasks, EachWordSelectsItsBits) {
  // Each word written as the bits it selects; 31 is a plain constant.
  struct Case {
    int word;
    std::uint32_t bits;
  };
  const Case cases[] = {
      {1, bit_range(0, 7)},
      {2, bit_range(8, 15)},
      {3, bit_range(16, 23)},
      {4, bit_range(24, 31)},
      {5, bit_range(22, 31)},
      {6, ~(bit(18) | bit(19))},
      {7, bit_range(16, 19)},
      {8, bit_range(0, 31)},
      {9, ~bit_range(15, 17)},
      {10, ~bit(0)},
      {11, ~(bit(8) | bit(9))},
      {12, ~bit(9)},
      {13, ~bit_range(4, 6)},
      {14, ~bit(6)},
      {15, bit(17) | bit(18) | bit(22)},
      {16, bit(8)},
      {17, bit_range(24, 31) | bit_range(16, 19)},
      {18, bit_range(24, 31) | bit(16) | bit(18) | bit(19)},
      {19, ~bit(17)},
      {20, bit(17)},
      {21, bit(16) | bit(17)},
      {22, ~(bit(12) | bit(13))},
      {23, ~bit(16)},
      {24, bit_range(0, 15)},
      {25, bit_range(0, 29)},
      {26, bit_range(0, 19)},
      {27, bit_range(0, 23)},
      {28, bit_range(16, 31)},
      {29, bit_range(8, 31)},
      {30, bit(18) | bit(19)},
      {31, 0x15fe051au},
      {32, ~(bit(0) | bit(1))},
      {33, ~bit(7)},
      {34, (bit_range(16, 31) & ~bit(23)) | bit_range(10, 15) | bit(8)},
      {35, (bit_range(16, 31) & ~bit(26)) | bit_range(10, 15) | bit(8)},
  };
  ASSERT_EQ(std::size(cases), std::size(BITMSK.words));
  for (const Case& c : cases) EXPECT_EQ(BITMSK.words[c.word - 1], c.bits) << "word " << c.word;
}

TEST(BitMasks, NamedWordsAreTheirMasks) {
  struct Case {
    BitmskWord word;
    std::uint32_t bits;
  };
  const Case cases[] = {
      {MASK_LOW_BYTE, bit_range(0, 7)},
      {MASK_ID_HIGH_BYTE, bit_range(16, 23)},
      {MASK_TOP_BYTE, bit_range(24, 31)},
      {MASK_LEVEL_FIELD, bit_range(22, 31)},
      {MASK_WALK_SKIP_FLAGS, bit(17) | bit(18) | bit(22)},  // not drawn, blanked, subordinate
      {MASK_CLEAR_PASS_FLAG, ~bit(17)},
      {MASK_PASS_FLAG, bit(17)},
      {MASK_CLEAR_SELECTED, ~bit(16)},
      {MASK_LOW_HALF, bit_range(0, 15)},
      {MASK_LOW_24_BITS, bit_range(0, 23)},
      {MASK_HIGH_24_BITS, bit_range(8, 31)},
  };
  for (const Case& c : cases) EXPECT_EQ(bitmsk(c.word), c.bits) << "word " << static_cast<int>(c.word);
}

}  // namespace
