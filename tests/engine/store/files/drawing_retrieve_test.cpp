// Drawing retrieve: drawings of every layout and byte order are loaded,
// validated and repaired; damaged files are refused and leave the drawing
// open before as it was.
//
// Sections: names; every layout and byte order; validation and repair; refused
// and damaged files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/text_utils.h"
#include "engine/files/file_transfer.h"
#include "engine/modals/colour_names.h"
#include "engine/store/block_adcom1.h"
#include "engine/store/block_cache.h"
#include "engine/store/db_error.h"
#include "engine/store/drawing_file.h"
#include "engine/store/drawing_retrieve.h"
#include "engine/store/drawing_words.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_header.h"
#include "engine/store/entity_pages.h"
#include "engine/store/entity_read.h"
#include "engine/store/retrieve_repair.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"
#include "engine/text/block_fontnm.h"
#include "engine/window/device_palette.h"
#include "engine/window/palette.h"
#include "tests/engine/store/entity_store_fixture.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/engine/store/files/running_drawing.h"
#include "tests/engine/store/old_database.h"

using fixtures::DrawingImage;
using fixtures::image_of_running_drawing;
using testsupport::write_file;

namespace {

constexpr float PI = 3.1415927f;

using RetrieveTest = DrawingFileFixture;

// ---- Names ---------------------------------------------------------------------

TEST_F(RetrieveTest, FileNamesFromFolderNameAndSheet) {
  const std::string folder = "dwg/";
  std::memcpy(drawing_words.drawing_folder, folder.data(), folder.size());
  drawing_words.drawing_folder_length = 4;
  name_drawing("A B", 2);
  EXPECT_EQ(drawing_file_path(), "dwg/A_B_2.dwg");
  name_drawing("A B", 1000);
  EXPECT_EQ(drawing_file_path(), "dwg/A_B.dwg");
  drawing_words.drawing_folder_length = 0;
  name_drawing(std::string(28, 'x'), 999);
  EXPECT_EQ(drawing_file_path(), std::string(28, 'x') + "_999.dwg");
}

TEST_F(RetrieveTest, AGreyGridExchangesTheFirstTwoColoursUnlessTheScreenIsBlackOnWhite) {
  SYSMOD.grid_on = 1;
  SYSMOD.grid_display = 3;
  save_as("GREY0");
  save_as("GREY1");
  const std::int32_t dialog = ICNTL.dialog_mode, reverse = black_on_white_flag;
  ICNTL.dialog_mode = 1;
  std::int32_t before[PALETTE_COLOURS];
  read_palette_colours(before);
  struct Case {
    std::int32_t reverse_video;
    const char* drawing;
    std::int32_t background;
  } cases[] = {{0, "GREY0", 0x000000}, {1, "GREY1", 0xFFFFFF}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reverse_video);
    std::int32_t light[PALETTE_COLOURS];
    std::copy(std::begin(before), std::end(before), light);
    light[0] = 0xFFFFFF;  // already a light background: nothing else exchanges it
    light[1] = 0x000000;
    load_palette_colours(light);
    black_on_white_flag = c.reverse_video;
    ASSERT_EQ(load(c.drawing), RETRIEVE_LOADED) << retrieve_message();
    std::int32_t after[PALETTE_COLOURS];
    read_palette_colours(after);
    EXPECT_EQ(after[0], c.background);
  }
  load_palette_colours(before);
  ICNTL.dialog_mode = dialog;
  black_on_white_flag = reverse;
}

TEST_F(RetrieveTest, AMissingFileGivesStatusZero) {
  clear_file_access_flag();
  EXPECT_EQ(load("NONE"), RETRIEVE_NO_FILE);
  EXPECT_FALSE(drawing_stream().is_open());
  // The transfer is over, though nothing was read.
  EXPECT_EQ(file_access_flag, 1);
}

TEST_F(RetrieveTest, ADrawingFileWithAnUpperCaseExtensionIsTheDrawing) {
  const std::string saved = save_as("UPPER");
  std::filesystem::rename(saved, saved.substr(0, saved.size() - 4) + ".DWG");
  EXPECT_EQ(load("UPPER"), RETRIEVE_LOADED) << retrieve_message();
}

// ---- Every layout and byte order --------------------------------------------------

struct RoundTrip {
  std::int32_t layout;
  bool big_endian_writer;
};

class RetrieveLayoutTest : public RetrieveTest, public ::testing::WithParamInterface<RoundTrip> {};

TEST_P(RetrieveLayoutTest, LoadsTheDrawingWithItsTextsRight) {
  const RoundTrip& c = GetParam();
  make_point();
  const std::int32_t line = make_line(3.0f, 6.0f);
  make_entity({3, {}, {0.0f, PI, 1.0f, 1.0f, 0.0f, 2.0f}});
  set_text(ATTMOD.prefix_text, 16, "ABCD");
  ATTMOD.saved_variable_count = NO_VARIABLES + 1;
  ATTMOD.saved_variable_names[0] = char_word("VARX");
  set_text(SYSMOD.colour_names + 24, 24, "Crimson");
  CMDSTA.char_size = 0.25f;
  const std::string path = save_as("PLAN", c.layout, c.big_endian_writer);

  // Another drawing is open meanwhile.
  saved_state = SavedState{};
  ADCOM.words_per_real = 1;
  ADCOM.view_record_size = 20;
  ASSERT_EQ(load("PLAN"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(retrieve_message(), "");
  EXPECT_EQ(types(), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(real_of(line, 4), 3.0f);
  EXPECT_EQ(real_of(line, 7), 6.0f);
  EXPECT_EQ(std::string(ATTMOD.prefix_text, 4), "ABCD");
  EXPECT_EQ(ATTMOD.saved_variable_names[0], char_word("VARX"));
  EXPECT_EQ(colour_name_list().substr(0, 20), "Default*Crimson*Gree");
  EXPECT_EQ(CMDSTA.char_size, 0.25f);
  EXPECT_EQ(ADCOM.release_word, CURRENT_RELEASE);
  EXPECT_EQ(ENTHDR.adcom_next_seq, 3);
  EXPECT_EQ(std::string(VIEWST.drawing_name, 4), "PLAN");
  EXPECT_EQ(SYSMOD.drawing_date, 17 + 32 * 5 + 512 * 2026);
  // The drawing stays open for update, and so locked against other writers.
  ASSERT_TRUE(drawing_stream().is_open());
  EXPECT_EQ(drawing_stream().kind, c.layout);
  EXPECT_TRUE(drawing_file_open_here(path));
  std::int32_t status = 0;
  DrawingStream other = open_drawing_stream(path, DrawingOpen::update, status);
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(other.is_open());
}

INSTANTIATE_TEST_SUITE_P(Layouts, RetrieveLayoutTest,
                         ::testing::Values(RoundTrip{0, false}, RoundTrip{0, true}, RoundTrip{1, false},
                                           RoundTrip{2, true}, RoundTrip{3, false}, RoundTrip{4, true}),
                         [](const auto& info) {
                           return "Layout" + std::to_string(info.param.layout) +
                                  (info.param.big_endian_writer ? "_BigEndianWriter" : "_LittleEndianWriter");
                         });

TEST_F(RetrieveTest, ADirectoryLongerThanTheHeaderCopyIsReadFromItsOverflow) {
  // A directory whose first free word lies past the 512 words the header
  // area keeps: the rest comes from the overflow records.
  for (int k = 0; k < 30; ++k) make_point();
  const std::int32_t first_free = directory_word(DIR_FIRST_FREE);
  directory_word(DIR_FIRST_FREE) = 600;  // 87 words of overflow
  for (std::int32_t k = first_free; k < 600; ++k) directory_word(k) = 0;
  save_as("BIG");
  directory_word(DIR_FIRST_FREE) = first_free;
  for (std::int32_t k = 513; k < 600; ++k) directory_word(k) = -5;
  ASSERT_EQ(load("BIG"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(directory_word(DIR_FIRST_FREE), 600);
  EXPECT_EQ(directory_word(599), 0);
  EXPECT_EQ(directory_word(600), static_cast<std::int32_t>(EMPTY_WORD_MARK));
  EXPECT_EQ(types().size(), 30u);
}

// ---- Validation and repair ---------------------------------------------------------

TEST_F(RetrieveTest, AnUnknownTypeBecomesTypeFiftyOneAndTheStatusSaysSo) {
  make_point();
  const std::int32_t odd = make_entity({60, {}, {1.0f}});
  save_as("ODD");
  ASSERT_EQ(load("ODD"), RETRIEVE_DAMAGED);
  EXPECT_FALSE(retrieve_message().empty());
  EXPECT_EQ(types(), (std::vector<std::int32_t>{1, 51}));
  eu02(odd);
  EXPECT_EQ(ENTHDR.flag_22, 1);
  EXPECT_EQ(ENTHDR.seq_no, 1);
}

TEST_F(RetrieveTest, DataOutsideItsPageMarksTheEntityDamaged) {
  make_point();
  const std::int32_t bad = make_line(1.0f, 1.0f);
  header_words(bad);  // its page resident
  eu02(bad);
  ENTHDR.real_count = 1023;  // runs past its real page
  eu03(bad);
  save_as("RUNS");
  ASSERT_EQ(load("RUNS"), RETRIEVE_DAMAGED);
  EXPECT_EQ(types(), (std::vector<std::int32_t>{1, 51}));
}

TEST_F(RetrieveTest, NotANumberCoordinatesAndUnreducedArcsAreRepaired) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::int32_t z1_bad = make_line(nan, 6.0f);
  const std::int32_t z2_bad = make_line(2.0f, nan);
  const std::int32_t both_bad = make_entity({2, {}, {0.0f, 1.0f, nan, 2.0f, nan, 4.0f, 5.0f, nan}});
  const std::int32_t same_ends = make_entity({2, {}, {0.0f, 1.0f, 1.0f, 2.0f, 3.0f, 1.0f, 2.0f, 3.0f}});
  const float end = 1.0f;
  const float start = end + 3.0f * PI;
  const std::int32_t arc = make_entity({3, {}, {start, end, 0.0f, 0.0f, 0.0f, 1.0f}});
  // Ten turns do not bring these starts below their ends: they stay as they
  // were, so that every reading gives the same drawing.
  const float far_start = end + 21.0f * (2.0f * PI);
  const std::int32_t far_arc = make_entity({3, {}, {far_start, end, 0.0f, 0.0f, 0.0f, 1.0f}});
  const float huge_end = -2.6584558e36f;
  const std::int32_t bad_end_arc = make_entity({3, {}, {-62.831848f, huge_end, 0.0f, 0.0f, 0.0f, 1.0f}});
  const std::int32_t coloured = make_entity({1, {}, {0.0f, 0.0f, 0.0f}});
  header_words(coloured);
  eu02(coloured);
  ENTHDR.colour = 20;
  eu03(coloured);
  save_as("FIX");
  ASSERT_EQ(load("FIX"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(real_of(z1_bad, 4), 6.0f);  // the other end's z
  EXPECT_EQ(real_of(z2_bad, 7), 2.0f);
  EXPECT_EQ(real_of(both_bad, 2), 0.0f);
  EXPECT_EQ(real_of(both_bad, 4), 0.0f);
  EXPECT_EQ(real_of(both_bad, 7), 0.0f);
  eu02(z1_bad);
  EXPECT_EQ(ENTHDR.flag_22, 0);
  eu02(same_ends);
  EXPECT_EQ(ENTHDR.flag_22, 1);
  EXPECT_EQ(real_of(arc, 0), start - 2.0f * (2.0f * PI));
  EXPECT_LE(real_of(arc, 0), end);
  EXPECT_EQ(real_of(far_arc, 0), far_start);
  EXPECT_EQ(real_of(bad_end_arc, 0), -62.831848f);
  eu02(coloured);
  EXPECT_EQ(ENTHDR.colour, 0);
}

TEST_F(RetrieveTest, HeaderRepairsOnEveryHeaderPageAreKeptAfterTheWalkLeavesThePage) {
  std::vector<std::int32_t> lines;
  for (int k = 0; k < 400; ++k) lines.push_back(make_line(1.0f, 2.0f));
  ASSERT_EQ(page_count(HEADER_KIND), 3);
  // Colours past the drawing colours (repaired to 0) on the first and the
  // second page, a selected flag (cleared) on the first.
  for (const std::int32_t id : {lines[0], lines[200]}) {
    header_words(id);
    eu02(id);
    ENTHDR.colour = 20;
    eu03(id);
  }
  header_words(lines[5]);
  eu02(lines[5]);
  ENTHDR.selected = 1;
  eu03(lines[5]);
  // Every entity after it, on all three pages, is numbered one lower.
  eu15(lines[10]);
  save_as("PAGES");
  ASSERT_EQ(load("PAGES"), RETRIEVE_LOADED) << retrieve_message();
  // Each header is read back from its page's blocks: the walk below leaves
  // the third page resident, and the first is read again after it.
  const std::vector<std::int32_t> walked = ids();
  ASSERT_EQ(walked.size(), 399u);
  for (std::size_t k = 0; k < walked.size(); ++k) {
    eu02(walked[k]);
    EXPECT_EQ(ENTHDR.seq_no, static_cast<std::int32_t>(k));
  }
  eu02(lines[0]);
  EXPECT_EQ(ENTHDR.colour, 0);
  eu02(lines[200]);
  EXPECT_EQ(ENTHDR.colour, 0);
  eu02(lines[5]);
  EXPECT_EQ(ENTHDR.selected, 0);
}

TEST_F(RetrieveTest, StateWordsOutOfRangeGetTheirDefaults) {
  SYSMOD.text_justification = 7;
  ADCOM.current_level = 5000;
  SYSMOD.device = 3;
  SYSMOD.drafting_scale = -1.0f;
  VIEWST.model_view = 1026;
  VIEWST.work_view = 0;
  std::memcpy(SYSMOD.weights_mark, "XXXX", 4);
  SYSMOD.decimal_weights[0] = 9.0f;
  CMDSTA.text_font = 40;
  save_as("MODE");
  ASSERT_EQ(load("MODE"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(SYSMOD.text_justification, 0);
  EXPECT_EQ(ADCOM.current_level, 0);
  EXPECT_EQ(SYSMOD.device, 0);
  EXPECT_EQ(SYSMOD.drafting_scale, 1.0f);
  EXPECT_EQ(VIEWST.work_view, 1026);
  EXPECT_EQ(std::string(SYSMOD.weights_mark, 4), "INIT");
  EXPECT_EQ(SYSMOD.decimal_weights[0], 0.0f);
  EXPECT_EQ(CMDSTA.text_font, 0);
  EXPECT_EQ(CMDSTA.repeat_mode, 2);
}

TEST_F(RetrieveTest, ADisplayToleranceThatWouldFreezeTheRedrawGetsTheStartValue) {
  // A tolerance of 0 asks for a billion chords an arc; one below 1e-6 for
  // millions; the start value is 0.005.
  struct Case {
    float stored, read;
  } cases[] = {
      {0.0f, 0.005f},  {-1.0f, 0.005f}, {std::nanf(""), 0.005f}, {INFINITY, 0.005f}, {1e-30f, 0.005f},
      {9e-7f, 0.005f}, {1e-6f, 1e-6f},  {0.001f, 0.001f},        {0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    std::int32_t closed = 0;
    close_drawing_file(closed);  // the last case's retrieve left it open
    CMDSTA.display_tolerance = c.stored;
    save_as("TOL");
    ASSERT_EQ(load("TOL"), RETRIEVE_LOADED) << retrieve_message();
    EXPECT_EQ(CMDSTA.display_tolerance, c.read);
  }
}

TEST_F(RetrieveTest, TheDrawingsColoursReplaceThePalettesExceptTheFirstTwo) {
  std::array<std::int32_t, PALETTE_COLOURS> before{};
  read_palette_colours(before.data());
  SYSMOD.palette_low[0] = 0xFFFFFF;  // a light background with a dark foreground
  SYSMOD.palette_low[1] = 0x000000;
  SYSMOD.palette_low[2] = 0x123456;
  save_as("COL");
  ICNTL.display_depth = 8;
  ASSERT_EQ(load("COL"), RETRIEVE_LOADED) << retrieve_message();
  std::array<std::int32_t, PALETTE_COLOURS> after{};
  read_palette_colours(after.data());
  EXPECT_EQ(after[2], 0x123456);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[1], before[1]);
  load_palette_colours(before.data());
}

TEST_F(RetrieveTest, LevelNamesAreReadBackAndALevelOutsideTheTableIsReported) {
  std::vector<std::int32_t> chunk{3, 10};
  for (const auto& e : {level_name_entry(7, "Walls"), level_name_entry(5000, "Bad"), level_name_entry(1023, "Top")})
    chunk.insert(chunk.end(), e.begin(), e.end());
  const std::int32_t chunk_id = make_entity({17, chunk, {}});
  const std::int32_t master = make_entity({17, {1, chunk_id}, {}});
  CMDSTA.level_names_entity = master;  // saved with the drawing
  save_as("LEVELS");
  drawing_words.level_name_table[9].count = 4;  // cleared by the load
  ASSERT_EQ(load("LEVELS"), RETRIEVE_DAMAGED);
  EXPECT_NE(retrieve_message().find("level"), std::string::npos);
  EXPECT_EQ(drawing_words.level_name_table[7].count, 5);
  EXPECT_EQ(std::string(drawing_words.level_name_table[7].text, 5), "Walls");
  EXPECT_EQ(std::string(drawing_words.level_name_table[1023].text, 3), "Top");
  EXPECT_EQ(drawing_words.level_name_table[9].count, 0);
  EXPECT_EQ(CMDSTA.level_names_entity, master);
}

TEST_F(RetrieveTest, ALevelNameMasterOfAnotherTypeLeavesTheTable) {
  const std::int32_t not_master = make_entity({16, {0, 0, 0, 0, 0, 0}, {}});
  CMDSTA.level_names_entity = not_master;  // saved with the drawing
  save_as("NOLEV");
  drawing_words.level_name_table[3].count = 4;
  ASSERT_EQ(load("NOLEV"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(CMDSTA.level_names_entity, 0);
  EXPECT_EQ(drawing_words.level_name_table[3].count, 4);
}

TEST_F(RetrieveTest, UserFontsTakeTheNumbersOfTheRunningFontTable) {
  FONTNM.table_font_count = 3;
  set_text(FONTNM.font_name[2], 32, "Stencil");
  std::vector<float> names(16, 0.0f);
  auto put_name = [&](int j, std::string_view name) {
    char text[32];
    set_text(text, 32, name);
    for (int k = 0; k < 8; ++k) {
      std::uint32_t w = 0;
      std::memcpy(&w, text + 4 * k, 4);
      names[static_cast<std::size_t>(8 * j + k)] = std::bit_cast<float>(w);
    }
  };
  put_name(0, "Stencil");
  put_name(1, "Gone");
  const std::int32_t list = make_entity({17, {2, 15, 20}, names});
  // A note (type 33) keeps its font in integer word 2 (1-based): bits 0-7.
  const std::int32_t stencil = make_entity({33, {0, 15, 0}, {}});
  const std::int32_t gone = make_entity({33, {0, 20, 0}, {}});
  const std::int32_t built_in = make_entity({33, {0, 4, 0}, {}});
  CMDSTA.font_list_entity = list;  // saved with the drawing
  save_as("FONTS");
  ASSERT_EQ(load("FONTS"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(int_of(stencil, 1), 13);  // table font 3: 11 + 2
  EXPECT_EQ(int_of(gone, 1), 0);
  EXPECT_EQ(int_of(built_in, 1), 4);
  FONTNM.table_font_count = 0;
}

TEST_F(RetrieveTest, AFontListInADrawingWithoutDraftingGoesAndTheLinesStay) {
  std::vector<float> names(8, 0.0f);
  const std::int32_t list = make_entity({17, {1, 15}, names});
  make_line(0.0f, 0.0f);
  make_line(1.0f, 1.0f);
  CMDSTA.font_list_entity = list;  // saved with the drawing
  save_as("NOTEXT");
  ASSERT_EQ(load("NOTEXT"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(CMDSTA.font_list_entity, 0);
  EXPECT_EQ(types(), (std::vector<std::int32_t>{2, 2}));
}

// Without a list to read, a user font is the running table's font of its
// number: kept when the table holds one, 0 when it does not, as the list
// the next save writes would have it. A list no font uses goes.
struct UnlistedFont {
  std::int32_t table_fonts;  // fonts in the running table when the drawing is read
  std::int32_t font;  // the note's font 15 after the reading
};

void PrintTo(const UnlistedFont& c, std::ostream* os) { *os << c.table_fonts << " table fonts"; }

class UnlistedFontTest : public DrawingFileFixture, public ::testing::WithParamInterface<UnlistedFont> {
 protected:
  void TearDown() override {
    FONTNM.table_font_count = 0;
    DrawingFileFixture::TearDown();
  }
};

TEST_P(UnlistedFontTest, AFontListWhoseCountRunsPastItsWordsIsEmptied) {
  std::vector<float> names(8, 0.0f);
  const std::int32_t list = make_entity({17, {5, 15}, names});  // five fonts, one number
  const std::int32_t note = make_entity({33, {0, 15, 0}, {}});
  CMDSTA.font_list_entity = list;  // saved with the drawing
  save_as("FLIST");
  FONTNM.table_font_count = GetParam().table_fonts;
  ASSERT_EQ(load("FLIST"), RETRIEVE_DAMAGED);
  EXPECT_NE(retrieve_message().find("font list"), std::string::npos);
  EXPECT_EQ(int_of(note, 1), GetParam().font);
  // Kept while the note uses a user font; else deleted, as the save would.
  EXPECT_EQ(CMDSTA.font_list_entity, GetParam().font > 10 ? list : 0);
  EXPECT_EQ(types().size(), GetParam().font > 10 ? 2u : 1u);
}

TEST_P(UnlistedFontTest, AUserFontWithoutAFontListIsTheTablesFontOfItsNumber) {
  const std::int32_t note = make_entity({33, {0, 15, 0}, {}});
  const std::int32_t built_in = make_entity({33, {0, 4, 0}, {}});
  CMDSTA.font_list_entity = 0;
  save_as("NOLIST");
  FONTNM.table_font_count = GetParam().table_fonts;
  ASSERT_EQ(load("NOLIST"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(int_of(note, 1), GetParam().font);
  EXPECT_EQ(int_of(built_in, 1), 4);
}

// Font 15 is the fifth of the table (11 + 4).
INSTANTIATE_TEST_SUITE_P(TableSizes, UnlistedFontTest,
                         ::testing::Values(UnlistedFont{0, 0}, UnlistedFont{4, 0}, UnlistedFont{5, 15}));

TEST_F(RetrieveTest, EmptyGroupsAreDeleted) {
  // Integer words (1-based): 1 the name length, 4 a skip count, 5 the
  // member count, then the members.
  const std::int32_t empty = make_entity({16, {0, 0, 0, 0, 0}, {}});
  const std::int32_t full = make_entity({16, {0, 0, 0, 0, 1, 9}, {}});
  save_as("GROUPS");
  ASSERT_EQ(load("GROUPS"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(ids(), (std::vector<std::int32_t>{full}));
  (void)empty;
}

// A damaged drawing can give two entities one run of data words. The first
// to name the words keeps them; the other is marked damaged, so that no
// repair or deletion of it changes the first's data, and the next reading
// finds the same drawing.
TEST_F(RetrieveTest, AnEntityNamingWordsAnEarlierOneHoldsIsDamaged) {
  // Arc reals: start and end angle, centre, radius. The second arc's run
  // starts at the first's end angle: its start (2.0) above its end (0.5)
  // would be lowered by a turn, in the first arc's words.
  const std::int32_t first = make_entity({3, {}, {1.0f, 2.0f, 0.5f, 0.0f, 0.0f, 1.0f}});
  const std::int32_t second = make_entity({3, {}, {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f}});
  const std::int32_t group = make_entity({16, {0, 0, 0, 0, 0}, {}});
  const std::int32_t alias = make_entity({16, {}, {}});
  const std::int32_t full = make_entity({16, {0, 0, 0, 0, 2, 9, 11}, {}});
  const std::uint32_t* w = header_words(first);
  store_header_data_ids(header_words(second), header_int_data_id(header_words(second)), header_real_data_id(w) + 1);
  // The alias names the empty group's five words.
  header_words(alias);
  eu02(alias);
  ENTHDR.int_count = 5;
  eu03(alias);
  w = header_words(group);
  store_header_data_ids(header_words(alias), header_int_data_id(w), header_real_data_id(w));
  mark_page_changed(HEADER_KIND);
  save_as("SHARED");

  ASSERT_EQ(load("SHARED"), RETRIEVE_DAMAGED) << retrieve_message();
  EXPECT_EQ(types(), (std::vector<std::int32_t>{3, 51, 16, 51, 16}));
  EXPECT_EQ(reals_of(first), (std::vector<float>{1.0f, 2.0f, 0.5f, 0.0f, 0.0f, 1.0f}));
  // The empty group whose words the damaged alias names stays too: giving
  // them back would move the full group's words under the alias, and a
  // pack dropping the alias would take them.
  EXPECT_EQ(ids(), (std::vector<std::int32_t>{first, second, group, alias, full}));
  EXPECT_EQ(ints_of(full), (std::vector<std::int32_t>{0, 0, 0, 0, 2, 9, 11}));
  save_as("AGAIN");
  (void)load("AGAIN");
  EXPECT_EQ(types(), (std::vector<std::int32_t>{3, 51, 16, 51, 16}));
  EXPECT_EQ(reals_of(first), (std::vector<float>{1.0f, 2.0f, 0.5f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(ints_of(full), (std::vector<std::int32_t>{0, 0, 0, 0, 2, 9, 11}));
}

// ---- Refused and damaged files --------------------------------------------------------

struct BadFile {
  const char* name;
  std::int32_t status;
  std::function<std::string(DrawingImage&)> bytes;  // the damaged file, from a good drawing
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class RetrieveBadFileTest : public RetrieveTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RetrieveBadFileTest, FailsAndKeepsTheOpenDrawing) {
  const BadFile& c = GetParam();
  make_point();
  make_line(1.0f, 2.0f);
  DrawingImage good = image_of_running_drawing(false);
  save_as("OPEN");
  ASSERT_EQ(load("OPEN"), RETRIEVE_LOADED) << retrieve_message();
  CMDSTA.char_size = 7.5f;  // a change since the load
  const std::vector<std::int32_t> types_before = types();
  std::vector<std::int32_t> directory_before;
  for (std::int32_t k = 1; k <= 600; ++k) directory_before.push_back(directory_word(k));
  std::vector<std::int32_t> blocks_before(256);
  read_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK), 256, blocks_before.data());
  const DrawingStream stream_before = drawing_stream();

  write_file(path_of("BAD"), c.bytes(good));
  EXPECT_EQ(load("BAD"), c.status);
  EXPECT_FALSE(retrieve_message().empty());
  EXPECT_FALSE(drawing_file_open_here(path_of("BAD")));

  EXPECT_EQ(types(), types_before);
  EXPECT_EQ(CMDSTA.char_size, 7.5f);
  for (std::int32_t k = 1; k <= 600; ++k)
    EXPECT_EQ(directory_word(k), directory_before[static_cast<std::size_t>(k - 1)]) << k;
  std::vector<std::int32_t> blocks_after(256);
  read_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK), 256, blocks_after.data());
  EXPECT_EQ(blocks_after, blocks_before);
  EXPECT_EQ(drawing_stream().fd, stream_before.fd);
  EXPECT_EQ(drawing_stream().kind, stream_before.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RetrieveBadFileTest,
    ::testing::Values(
        BadFile{"TruncatedInTheEntry", RETRIEVE_UNREADABLE, [](DrawingImage& d) { return d.bytes(0).substr(0, 40); }},
        BadFile{"TruncatedInTheHeader", RETRIEVE_UNREADABLE,
                [](DrawingImage& d) { return d.bytes(0).substr(0, 60 + 512 * 5 + 7); }},
        BadFile{"NoHeaderMark", RETRIEVE_UNREADABLE,
                [](DrawingImage& d) {
                  d.header_at(header_word::mark) = char_word("PHX:");
                  return d.bytes(0);
                }},
        BadFile{"ShortFileWithoutAHeader", RETRIEVE_UNREADABLE,
                [](DrawingImage& d) { return d.bytes(0).substr(0, 103); }},
        BadFile{"OversizedDirectoryOverflow", RETRIEVE_UNREADABLE,
                [](DrawingImage& d) {
                  d.header_at(header_word::directory_copy) = 40000;
                  return d.bytes(0);
                }},
        BadFile{"BlockTotalTooSmallForTheHeader", RETRIEVE_UNREADABLE,
                [](DrawingImage& d) {
                  d.entry[entry_word::block_total - 1] = 5;
                  return d.bytes(0);
                }},
        BadFile{"BlockTotalMostNegative", RETRIEVE_UNREADABLE,
                [](DrawingImage& d) {
                  d.entry[entry_word::block_total - 1] = std::numeric_limits<std::int32_t>::min();
                  return d.bytes(0);
                }},
        BadFile{"VariableCountAbove256", RETRIEVE_UNREADABLE,
                [](DrawingImage& d) {
                  d.header_at(header_word::variable_count) = 300;
                  return d.bytes(0);
                }},
        BadFile{"DirectoryRowPastTheData", RETRIEVE_UNREADABLE,
                [](DrawingImage& d) {
                  const int count_word = d.header_at(header_word::directory_copy + 13 - 1);  // kind 1
                  d.header_at(header_word::directory_copy + count_word) = 5000;  // page 1's block
                  return d.bytes(0);
                }},
        BadFile{"NewerRelease", RETRIEVE_REFUSED,
                [](DrawingImage& d) {
                  d.header_at(header_word::release) = CURRENT_RELEASE + 1;
                  return d.bytes(0);
                }},
        // An older release is converted with scratch copies; without room
        // for them it is refused before the open drawing is touched.
        BadFile{"OlderReleaseWithoutRoomToConvert", RETRIEVE_REFUSED,
                [](DrawingImage& d) {
                  set_free_blocks_probe([](std::string_view) { return 10.0; });
                  d.header_at(header_word::release) = 3 * 256 + 2;
                  return d.bytes(0);
                }},
        BadFile{"NotADrawingAtAll", RETRIEVE_UNREADABLE, [](DrawingImage&) { return std::string(300, 'z'); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A file cut short inside its data blocks loads what it holds; a block
// count past the file's end loads whole when the blocks in use are there.
TEST_F(RetrieveTest, AFileShortOfItsBlockCountLoadsWhatItHolds) {
  make_point();
  make_line(1.0f, 2.0f);
  DrawingImage good = image_of_running_drawing(false);
  const std::string whole = good.bytes(0);
  write_file(path_of("CUT"), whole.substr(0, whole.size() - 100));
  EXPECT_EQ(load("CUT"), RETRIEVE_DAMAGED);
  EXPECT_NE(retrieve_message().find("ends 1 block short"), std::string::npos) << retrieve_message();
  std::int32_t closed = 0;
  close_drawing_file(closed);
  good.entry[entry_word::block_total - 1] += 3;
  write_file(path_of("LONG"), good.bytes(0));
  EXPECT_EQ(load("LONG"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(types(), (std::vector<std::int32_t>{1, 2}));
}

// ---- Files cut short whose counts claim more than they hold ----------------------

// A drawing file cut short after `data_kept` of its data blocks, its entry's
// block total and its directory's block count claiming what a failed copy
// left in them, written big-endian as the program writes.
std::string cut_short(DrawingImage d, std::int32_t block_total, std::int32_t directory_blocks, std::int32_t data_kept) {
  d.entry[entry_word::block_total - 1] = block_total;
  d.header_at(header_word::directory_copy + DIR_NEXT_FREE_BLOCK - 1) = directory_blocks;
  const std::string whole = d.bytes(0);
  return whole.substr(0, static_cast<std::size_t>(60 + (HEADER_AREA_RECORDS + data_kept) * 512));
}

// Work-file block 0 as the program lays it out: 10,000,001 sectors, the
// working drawing `working` blocks of them.
std::array<std::int32_t, BLOCK_WORDS> program_work_header(std::int32_t working) {
  std::array<std::int32_t, BLOCK_WORDS> header{};
  std::copy(WORK_LAYOUT_WORDS.begin(), WORK_LAYOUT_WORDS.end(), header.begin() + HEADER_LAYOUT_WORD - 1);
  const std::int32_t sizes[WORK_AREA_COUNT] = {4300000, 500000, 500000, working, 400000,
                                               400000,  400000, 400000, 1100000};
  std::copy(sizes, sizes + WORK_AREA_COUNT, header.begin() + HEADER_AREA_WORD - 1);
  header[HEADER_TOTAL_WORD - 1] = 10000001 - 2000000 + working;
  return header;
}

// The layout words of a work-file header: the total and the nine area sizes.
std::array<std::int32_t, 10> layout_of(const std::array<std::int32_t, BLOCK_WORDS>& header) {
  std::array<std::int32_t, 10> words{};
  std::copy_n(header.begin() + HEADER_TOTAL_WORD - 1, words.size(), words.begin());
  return words;
}

std::array<std::int32_t, 10> layout_on_disk() {
  std::array<std::int32_t, BLOCK_WORDS> header{};
  EXPECT_EQ(read_work_file_blocks(0, BLOCK_WORDS, header.data()), 0);
  return layout_of(header);
}

class RetrieveCutShortTest : public RetrieveTest {
 protected:
  // A point, a line and an entity with integer data: the header page takes
  // blocks 0-7, the real page 8-15 and the integer page 16-19.
  DrawingImage three_entities() {
    make_point();
    make_line(1.0f, 2.0f);
    make_entity({5, {7, 8, 9}, {1.5f}});
    EXPECT_EQ(directory_word(row_block_word(HEADER_KIND, 1)), 0);
    EXPECT_EQ(directory_word(row_block_word(REAL_KIND, 1)), 8);
    EXPECT_EQ(directory_word(row_block_word(INT_KIND, 1)), 16);
    EXPECT_EQ(directory_word(DIR_NEXT_FREE_BLOCK), 20);
    return image_of_running_drawing(true);
  }
};

struct CutCase {
  const char* name;
  std::int32_t block_total;  // the entry's claim
  std::int32_t directory_blocks;  // the directory's claim
  std::int32_t data_kept;  // data blocks the file holds
  std::int32_t lost;  // blocks of the drawing's pages past the file's end
  std::vector<std::int32_t> types;  // what the walk finds
  const char* marked;  // the count of marked entities in the message
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class RetrieveCutShortClaimTest : public RetrieveCutShortTest, public ::testing::WithParamInterface<CutCase> {};

// Whatever the counts claim, what is lost are the blocks of the pages past
// the file's end: the file's reading writes no more than the file holds to
// the scratch files, and the work file keeps its layout. Nothing is written
// for the lost pages, yet they read as empty: the drawing open before (the
// same three entities, in the same blocks) does not come back through them.
TEST_P(RetrieveCutShortClaimTest, LosesThePagesPastItsEndAndNoMore) {
  const CutCase& c = GetParam();
  divide_work_file_as_the_program_does();
  const std::array<std::int32_t, BLOCK_WORDS> layout = program_work_header(2000000);
  ASSERT_EQ(write_work_file_blocks(0, BLOCK_WORDS, layout.data()), 0);
  const std::string bytes = cut_short(three_entities(), c.block_total, c.directory_blocks, c.data_kept);
  write_file(path_of("CUT"), bytes);

  const std::int64_t claimed = scratch_bytes_claimed();
  EXPECT_EQ(load("CUT"), RETRIEVE_DAMAGED);
  EXPECT_LE(scratch_bytes_claimed() - claimed, 4 * static_cast<std::int64_t>(bytes.size()));
  const std::string lost = std::to_string(c.lost) + " blocks";
  EXPECT_NE(retrieve_message().find("ends " + lost + " short"), std::string::npos) << retrieve_message();
  EXPECT_NE(retrieve_message().find(std::string(c.marked) + " in " + std::to_string(c.lost) + " unreadable blocks"),
            std::string::npos)
      << retrieve_message();
  EXPECT_EQ(layout_on_disk(), layout_of(layout));
  EXPECT_EQ(store_block_limit(), 2000000);
  EXPECT_EQ(types(), c.types);
  std::string why;
  EXPECT_TRUE(entities_read_inside(why)) << why;
  EXPECT_EQ(directory_word(DIR_NEXT_FREE_BLOCK), 20);  // the drawing's pages as they were
}

INSTANTIATE_TEST_SUITE_P(
    Claims, RetrieveCutShortClaimTest,
    ::testing::Values(
        CutCase{"HeaderAloneClaimingSixtyBlocks", 60, 40, 0, 20, {}, "0 entities"},
        CutCase{"HeaderAloneClaimingSixteenMillionBlocks", 16711726, 16711706, 0, 20, {}, "0 entities"},
        CutCase{"HeaderAloneClaimingAVastWorkArea", 285212717, 40, 0, 20, {}, "0 entities"},
        // The integer page is lost: the entity with integer data is marked.
        CutCase{"TwoPagesKeptClaimingSixteenMillionBlocks", 16711726, 16711706, 16, 4, {1, 2, 51}, "1 entity"}),
    [](const auto& info) { return std::string(info.param.name); });

// The working drawing grows when a drawing would nearly fill it, by what
// the file holds: a working area of 30 blocks grows at a drawing of more
// than 27 blocks, by 1.1 times its blocks less 30.
TEST_F(RetrieveCutShortTest, TheWorkFileGrowsByTheBlocksTheFileHolds) {
  struct Case {
    const char* name;
    std::int32_t block_total, directory_blocks, data_kept;
    std::int32_t status;
    std::int32_t growth;  // blocks added to the working drawing and the total
  } cases[] = {
      {"whole: 40 blocks, 1.1 x 40 - 30", 40, 20, 20, RETRIEVE_LOADED, 14},
      {"cut after 5 data blocks, claiming 285,212,717: 25 blocks held", 285212717, 40, 5, RETRIEVE_DAMAGED, 0},
      {"cut after 12 data blocks, claiming 285,212,717: 32 held, 1.1 x 32 - 30", 285212717, 40, 12, RETRIEVE_DAMAGED,
       5},
  };
  const DrawingImage image = three_entities();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<std::int32_t, BLOCK_WORDS> layout = program_work_header(30);
    ASSERT_EQ(write_work_file_blocks(0, BLOCK_WORDS, layout.data()), 0);
    const std::string bytes =
        c.data_kept == 20 ? image.bytes(0) : cut_short(image, c.block_total, c.directory_blocks, c.data_kept);
    write_file(path_of("GROW"), bytes);
    EXPECT_EQ(load("GROW"), c.status) << retrieve_message();
    layout[HEADER_TOTAL_WORD - 1] += c.growth;
    layout[HEADER_AREA_WORD - 1 + WORKING_DRAWING] += c.growth;
    EXPECT_EQ(layout_on_disk(), layout_of(layout));
    std::int32_t closed = 0;
    close_drawing_file(closed);
  }
}

TEST_F(RetrieveTest, TheDrawingOpenHereIsNotOpenedTwice) {
  make_point();
  save_as("TWICE");
  ASSERT_EQ(load("TWICE"), RETRIEVE_LOADED);
  EXPECT_EQ(load("TWICE"), RETRIEVE_NOT_OPENED);
  EXPECT_TRUE(drawing_stream().is_open());
}

TEST_F(RetrieveTest, ARefusedReleaseLeavesTheFileClosed) {
  make_point();
  DrawingImage d = image_of_running_drawing(false);
  d.header_at(header_word::release) = 4 * 256 + 2;
  const std::string path = path_of("NEWER");
  write_file(path, d.bytes(0));
  EXPECT_EQ(load("NEWER"), RETRIEVE_REFUSED);
  EXPECT_FALSE(drawing_file_open_here(path));
  std::int32_t status = 1;
  DrawingStream s = open_drawing_stream(path, DrawingOpen::update, status);
  EXPECT_EQ(status, 0);  // nothing holds it
  close_stream(s, status);
}

// A saved graphics area no screen can have is replaced by the running
// window's; one that a screen can have is kept as saved.
struct SavedArea {
  const char* name;
  std::int32_t min[2];
  std::int32_t max[2];
  bool kept;
};

class RetrieveAreaTest : public RetrieveTest, public ::testing::WithParamInterface<SavedArea> {};

TEST_P(RetrieveAreaTest, TheGraphicsAreaIsOneAScreenCanHave) {
  const SavedArea& c = GetParam();
  std::copy(c.min, c.min + 2, VIEWST.screen_min);
  std::copy(c.max, c.max + 2, VIEWST.screen_max);
  save_as("AREA");
  const std::int32_t running_min[2] = {4, 6}, running_max[2] = {803, 605};
  std::copy(running_min, running_min + 2, VIEWST.screen_min);
  std::copy(running_max, running_max + 2, VIEWST.screen_max);
  ASSERT_EQ(load("AREA"), RETRIEVE_LOADED) << retrieve_message();
  const std::int32_t* want_min = c.kept ? c.min : running_min;
  const std::int32_t* want_max = c.kept ? c.max : running_max;
  EXPECT_EQ(VIEWST.screen_min[0], want_min[0]);
  EXPECT_EQ(VIEWST.screen_min[1], want_min[1]);
  EXPECT_EQ(VIEWST.screen_max[0], want_max[0]);
  EXPECT_EQ(VIEWST.screen_max[1], want_max[1]);
}

INSTANTIATE_TEST_SUITE_P(Areas, RetrieveAreaTest,
                         ::testing::Values(SavedArea{"AScreensArea", {10, 20}, {1279, 1023}, true},
                                           SavedArea{"OnePixel", {0, 0}, {0, 0}, true},
                                           SavedArea{"LargestScreen", {0, 0}, {32767, 32767}, true},
                                           // Blank-filled words beside a negative one: the sizes overflow.
                                           SavedArea{"Blanks", {0x20202020, 0}, {-1979296256, 100}, false},
                                           SavedArea{"Negative", {-1, 0}, {100, 100}, false},
                                           SavedArea{"BeyondAnyScreen", {0, 0}, {32768, 100}, false},
                                           SavedArea{"MinAboveMax", {0, 200}, {100, 100}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The prompt areas' layout belongs to the running window: the one a file
// carries, sensible or not, is not taken.
TEST_F(RetrieveTest, ThePromptLayoutStaysTheRunningWindows) {
  PromptLayout saved{};
  std::memset(&saved, 0xCC, sizeof saved);  // words whose products overflow
  CMDSTA.prompt_layout = saved;
  save_as("PROMPTS");
  PromptLayout running{};
  running.text_width = 30;
  running.column = 2;
  running.column_x = 640;
  running.top_y = 700;
  running.char_width = 8;
  running.line_height = 16;
  CMDSTA.prompt_layout = running;
  ASSERT_EQ(load("PROMPTS"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(std::memcmp(&CMDSTA.prompt_layout, &running, sizeof running), 0);
}

// ---- Unreadable data blocks and older releases -----------------------------

// Writes drawing `d` framed to `path` with data block `block` overwritten by
// garbage, frame and all: the record after the entry (68 bytes), the header
// area and the directory's overflow records, 520 bytes each.
void write_with_data_record_spoilt(const DrawingImage& d, std::int32_t block, const std::string& path) {
  std::string bytes = d.bytes(LAYOUT_FRAMED);
  const std::size_t record = HEADER_AREA_RECORDS + d.overflow.size() / 128 + static_cast<std::size_t>(block);
  const std::size_t at = 68 + record * 520;
  ASSERT_LE(at + 520, bytes.size());
  for (std::size_t k = 0; k < 520; ++k) bytes[at + k] = static_cast<char>(0xAB);
  write_file(path, bytes);
}

// A framed file whose one data record is overwritten by garbage, frame and
// all: the lines whose reals lay in it are marked damaged, the others load
// as they were, and the message says how many were lost.
TEST_F(RetrieveTest, AnUnreadableDataBlockLosesOnlyTheEntitiesInIt) {
  std::vector<std::int32_t> made;
  for (std::int32_t k = 0; k < 100; ++k) made.push_back(make_line(static_cast<float>(k), 0.5f));
  // The fourth block of the first real page holds page words 385-512:
  // the reals of lines 47 (words 378-385) to 63 (words 506-513).
  header_words(made[0]);
  const std::int32_t real_page_block = directory_word(row_block_word(REAL_KIND, 1));
  write_with_data_record_spoilt(image_of_running_drawing(false), real_page_block + 3, path_of("HOLE"));

  ASSERT_EQ(load("HOLE"), RETRIEVE_DAMAGED);
  EXPECT_NE(retrieve_message().find("17 entities"), std::string::npos) << retrieve_message();
  const std::vector<std::int32_t> t = types();
  ASSERT_EQ(t.size(), 100u);
  for (std::int32_t k = 0; k < 100; ++k) EXPECT_EQ(t[static_cast<std::size_t>(k)], k >= 47 && k <= 63 ? 51 : 2) << k;
  const std::vector<std::int32_t> loaded = ids();
  for (std::int32_t k : {0, 46, 64, 99})
    EXPECT_EQ(real_of(loaded[static_cast<std::size_t>(k)], 4), static_cast<float>(k));
  std::string why;
  EXPECT_TRUE(entities_read_inside(why)) << why;
}

// A framed drawing of some megabytes, more than the retrieve reads at a
// time: a record lost in a full real page far into the file loses only the
// 17 lines whose reals lay in it (as in the first page above), and the last
// real page, whose next-free word was damaged to say it is empty, gets the
// next-free word its directory free count gives, wherever it lies.
TEST_F(RetrieveTest, ARecordLostFarIntoALargeFileLosesOnlyTheEntitiesInIt) {
  divide_work_file_as_the_program_does();
  constexpr std::int32_t LINES = 80000;
  std::vector<std::int32_t> made;
  for (std::int32_t k = 0; k < LINES; ++k) made.push_back(make_line(static_cast<float>(k), 0.5f));
  // The real page and the offset of each line's reals.
  std::vector<std::pair<std::int32_t, std::int32_t>> where;
  for (std::int32_t id : made) {
    eu04(id);
    where.emplace_back(resident_page(REAL_KIND), ENTHDR.real_offset);
  }
  const std::int32_t last_page = page_count(REAL_KIND);
  ASSERT_GE(last_page, 3);
  const std::int32_t holed_page = last_page - 1;
  const std::int32_t holed_block = directory_word(row_block_word(REAL_KIND, holed_page));
  const std::int32_t last_block = directory_word(row_block_word(REAL_KIND, last_page));
  ASSERT_GT(holed_block, 8000) << "the page lies past the first 4 MB of data";
  load_entity_page(REAL_KIND, make_id(last_page, 0));
  const float last_next_free = page_real(REAL_KIND, 1);
  ASSERT_GT(last_next_free, 2.0f);

  DrawingImage d = image_of_running_drawing(false);
  d.data[static_cast<std::size_t>(last_block) * 128] = std::bit_cast<std::int32_t>(2.0f);
  write_with_data_record_spoilt(d, holed_block + 3, path_of("FAR"));

  ASSERT_EQ(load("FAR"), RETRIEVE_DAMAGED);
  EXPECT_NE(retrieve_message().find("17 entities"), std::string::npos) << retrieve_message();
  const std::vector<std::int32_t> t = types();
  ASSERT_EQ(t.size(), made.size());
  std::int32_t lost = 0;
  for (std::size_t k = 0; k < made.size(); ++k) {
    // Page words 385-512 were in the record.
    const auto [page, offset] = where[k];
    const bool in_hole = page == holed_page && offset <= 512 && offset + 7 >= 385;
    lost += in_hole ? 1 : 0;
    EXPECT_EQ(t[k], in_hole ? 51 : 2) << k;
  }
  EXPECT_EQ(lost, 17);
  load_entity_page(REAL_KIND, make_id(last_page, 0));
  EXPECT_EQ(page_real(REAL_KIND, 1), last_next_free);
  const std::vector<std::int32_t> loaded = ids();
  EXPECT_EQ(real_of(loaded.back(), 4), static_cast<float>(LINES - 1));
}

// A drawing of release 3.2 written from the 6-word layout: retrieved,
// converted, its entities in 7-word headers with their fields and data.
TEST_F(RetrieveTest, AReleaseThreeDrawingIsConverted) {
  set_free_blocks_probe([](std::string_view) { return 1.0e12; });
  const CommandEnd made = run_command([&] {
    VIEWST.defined_views = 0;
    const std::int32_t view = add_view();
    const std::int32_t line = testsupport::add_old_entity({2, 35, {}, {0, 1, 1, 2, 3, 4, 5, 6}, view, 700, 9, 1});
    testsupport::add_old_entity({12, 0, {line}, {0.5f}, view});
    testsupport::add_old_entity({1, 0, {}, {7, 8, 9}, view, 3});
  });
  ASSERT_FALSE(made.db_error);
  DrawingImage d = image_of_running_drawing(false);
  d.header_at(header_word::release) = 3 * 256 + 2;
  write_file(path_of("OLD"), d.bytes(0));

  saved_state = SavedState{};
  ADCOM.words_per_real = 1;
  ADCOM.view_record_size = 20;
  CMDSTA.units_scale = 1.0f;
  ASSERT_EQ(load("OLD"), RETRIEVE_CONVERTED) << retrieve_message();
  EXPECT_EQ(ADCOM.release_word, CURRENT_RELEASE);
  EXPECT_EQ(types(), (std::vector<std::int32_t>{2, 12, 1}));
  const std::vector<std::int32_t> loaded = ids();
  eu02(loaded[0]);
  EXPECT_EQ(ENTHDR.subtype, 3);
  EXPECT_EQ(ENTHDR.pen, 9);
  EXPECT_EQ(ENTHDR.level, 700);
  EXPECT_EQ(ENTHDR.colour, 1);
  EXPECT_EQ(real_of(loaded[0], 7), 6.0f);
  EXPECT_EQ(int_of(loaded[1], 0), loaded[0]);
  EXPECT_EQ(real_of(loaded[2], 2), 9.0f);
  eu02(loaded[2]);
  EXPECT_EQ(ENTHDR.level, 3);
  EXPECT_EQ(VIEWST.defined_views, 8);
  std::string why;
  EXPECT_TRUE(entities_read_inside(why)) << why;
}

// A drawing of release 3.2 cut short inside its data blocks: the conversion
// stores what the file holds, the entities whose header or data were lost
// are left out (none comes in with zeros for its data), and the message
// says so.
TEST_F(RetrieveTest, AReleaseThreeDrawingCutShortLoadsWhatItHolds) {
  divide_work_file_as_the_program_does();
  set_free_blocks_probe([](std::string_view) { return 1.0e12; });
  constexpr std::int32_t LINES = 400;
  const CommandEnd made = run_command([&] {
    VIEWST.defined_views = 0;
    const std::int32_t view = add_view();
    for (std::int32_t k = 0; k < LINES; ++k)
      testsupport::add_old_entity({2, 0, {}, {0, 1, static_cast<float>(k), 2, 3, 4, 5, 6}, view});
  });
  ASSERT_FALSE(made.db_error);
  DrawingImage d = image_of_running_drawing(false);
  d.header_at(header_word::release) = 3 * 256 + 2;
  const std::string whole = d.bytes(0);
  for (const std::size_t keep : {whole.size() - 100, whole.size() - 3000, whole.size() / 2}) {
    SCOPED_TRACE(keep);
    write_file(path_of("OLDCUT"), whole.substr(0, keep));
    saved_state = SavedState{};
    ADCOM.words_per_real = 1;
    ADCOM.view_record_size = 20;
    CMDSTA.units_scale = 1.0f;
    std::int32_t status = 99;
    const CommandEnd end = run_command([&] { status = load("OLDCUT"); });
    ASSERT_FALSE(end.db_error) << end.code;
    EXPECT_EQ(status, RETRIEVE_DAMAGED) << retrieve_message();
    EXPECT_NE(retrieve_message().find("short"), std::string::npos) << retrieve_message();
    EXPECT_NE(retrieve_message().find("left out of the conversion"), std::string::npos) << retrieve_message();
    std::string why;
    EXPECT_TRUE(entities_read_inside(why)) << why;
    const std::vector<std::int32_t> t = types();
    // Cut at its middle, the file has lost lines; near its end, only room
    // no entity used.
    if (keep == whole.size() / 2) {
      EXPECT_LT(t.size(), static_cast<std::size_t>(LINES));
    } else {
      EXPECT_EQ(t.size(), static_cast<std::size_t>(LINES));
    }
    EXPECT_GT(t.size(), 0u);
    std::vector<bool> seen(LINES, false);
    for (const std::int32_t id : ids()) {
      eu02(id);
      ASSERT_EQ(ENTHDR.entity_type, 2);
      EXPECT_EQ(real_of(id, 1), 1.0f);
      const auto k = static_cast<std::int32_t>(real_of(id, 2));
      ASSERT_TRUE(k >= 0 && k < LINES && !seen[static_cast<std::size_t>(k)]) << k;
      seen[static_cast<std::size_t>(k)] = true;
    }
    std::int32_t closed = 0;
    close_drawing_file(closed);
  }
}

// ---- A conversion that fails -------------------------------------------------

// A drawing of release 3.2 ("OLD") and the drawing open before ("OPEN", that
// drawing converted with a point added, saved and read again, then changed),
// and what of the open drawing must come back when OLD cannot be converted.
class RetrieveFailedConversionTest : public RetrieveTest {
 protected:
  void SetUp() override {
    RetrieveTest::SetUp();
    if (IsSkipped()) return;
    set_free_blocks_probe([](std::string_view) { return 1.0e12; });
    const CommandEnd made = run_command([&] {
      VIEWST.defined_views = 0;
      const std::int32_t view = add_view();
      for (std::int32_t k = 0; k < 6; ++k)
        testsupport::add_old_entity({2, 0, {}, {0, 1, 1, 2, 3, 4, 5, static_cast<float>(k)}, view});
      testsupport::add_old_entity({1, 0, {}, {7, 8, 9}, view});
    });
    ASSERT_FALSE(made.db_error);
    DrawingImage old = image_of_running_drawing(false);
    old.header_at(header_word::release) = 3 * 256 + 2;
    write_file(path_of("OLD"), old.bytes(0));
    old_blocks_ = directory_word(DIR_NEXT_FREE_BLOCK);

    ASSERT_EQ(load("OLD"), RETRIEVE_CONVERTED) << retrieve_message();
    make_point();
    save_as("OPEN");
    ASSERT_EQ(load("OPEN"), RETRIEVE_LOADED) << retrieve_message();
    CMDSTA.char_size = 7.5f;
  }

  // What the open drawing is now.
  struct Open {
    std::vector<std::int32_t> types, directory, blocks, sequence;
    std::int32_t next_seq = 0;
    float char_size = 0.0f;
    int fd = -1;
    std::string open_file, old_file;
  };
  Open open_drawing() const {
    Open o;
    o.types = types();
    o.directory.assign(ADCOM1.words, ADCOM1.words + DIRECTORY_WORDS);
    const std::int32_t used = directory_word(DIR_NEXT_FREE_BLOCK);
    o.blocks.resize(static_cast<std::size_t>(used) * BLOCK_WORDS);
    EXPECT_EQ(read_work_blocks(directory_word(DIR_FIRST_CACHE_BLOCK), used * BLOCK_WORDS, o.blocks.data()), 0);
    o.sequence.assign(sequence_table, sequence_table + 16);
    o.next_seq = ENTHDR.adcom_next_seq;
    o.char_size = CMDSTA.char_size;
    o.fd = drawing_stream().fd;
    o.open_file = testsupport::read_file(path_of("OPEN"));
    o.old_file = testsupport::read_file(path_of("OLD"));
    return o;
  }

  // The drawing open before is back whole, with both files on disk as they
  // were and OLD not held open, and work on it goes on.
  void expect_open_drawing_back(const Open& before) {
    EXPECT_FALSE(drawing_file_open_here(path_of("OLD")));
    EXPECT_TRUE(drawing_file_open_here(path_of("OPEN")));
    const Open after = open_drawing();
    EXPECT_EQ(after.fd, before.fd);
    EXPECT_EQ(after.types, before.types);
    EXPECT_EQ(after.char_size, before.char_size);
    EXPECT_EQ(after.next_seq, before.next_seq);
    for (std::size_t k = 0; k < before.directory.size(); ++k)
      ASSERT_EQ(after.directory[k], before.directory[k]) << "directory word " << k + 1;
    EXPECT_EQ(after.blocks, before.blocks);
    EXPECT_EQ(after.sequence, before.sequence);
    EXPECT_EQ(after.open_file, before.open_file);
    EXPECT_EQ(after.old_file, before.old_file);
    std::string why;
    EXPECT_TRUE(entities_read_inside(why)) << why;
    const std::int32_t point = make_point();
    eu02(point);
    EXPECT_EQ(ENTHDR.seq_no, before.next_seq);
    EXPECT_EQ(types().size(), before.types.size() + 1);
  }

  std::int32_t old_blocks_ = 0;  // the blocks OLD's pages take
};

// The scratch copy of the conversion cannot be made or written, after the
// room for it was found: OLD is refused, and no scratch file is left.
struct ScratchFault {
  const char* name;
  bool folder_exists;  // the temporary folder is there
  rlim_t largest_file;  // bytes a file may grow to meanwhile (RLIM_INFINITY: as it was)
};

void PrintTo(const ScratchFault& c, std::ostream* os) { *os << c.name; }

class RetrieveScratchFaultTest : public RetrieveFailedConversionTest,
                                 public ::testing::WithParamInterface<ScratchFault> {};

TEST_P(RetrieveScratchFaultTest, PutsTheDrawingOpenBeforeBack) {
  const ScratchFault& c = GetParam();
  const Open before = open_drawing();
  ASSERT_EQ(before.types, (std::vector<std::int32_t>{2, 2, 2, 2, 2, 2, 1, 1}));

  const std::string folder = dir_.str() + "/scratch";
  if (c.folder_exists) std::filesystem::create_directories(folder);
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string tmpdir_before = tmpdir == nullptr ? "" : tmpdir;
  ::setenv("TMPDIR", folder.c_str(), 1);
  struct rlimit limit_before {};
  ::getrlimit(RLIMIT_FSIZE, &limit_before);
  void (*xfsz_before)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = limit_before;
  if (c.largest_file != RLIM_INFINITY) limit.rlim_cur = c.largest_file;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const std::int32_t status = load("OLD");
  ::setrlimit(RLIMIT_FSIZE, &limit_before);
  std::signal(SIGXFSZ, xfsz_before);
  if (tmpdir == nullptr)
    ::unsetenv("TMPDIR");
  else
    ::setenv("TMPDIR", tmpdir_before.c_str(), 1);

  EXPECT_EQ(status, RETRIEVE_REFUSED);
  EXPECT_NE(retrieve_message().find("could not be converted"), std::string::npos) << retrieve_message();
  expect_open_drawing_back(before);
  if (c.folder_exists) {
    // Scratch files live in a private folder inside the temporary one.
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
      if (e.is_regular_file()) left.push_back(e.path().string());
    EXPECT_TRUE(left.empty()) << left.front();
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, RetrieveScratchFaultTest,
                         ::testing::Values(ScratchFault{"NoTemporaryFolder", false, RLIM_INFINITY},
                                           // The copy takes some 300 bytes: its writes fail part way.
                                           ScratchFault{"ScratchFileCannotGrow", true, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

// The store fills while the converted drawing is being stored: the database
// error leaves the retrieve, and the drawing open before is back with the
// error's code in the directory.
TEST_F(RetrieveFailedConversionTest, AStoreFullWhileConvertingPutsTheDrawingOpenBeforeBack) {
  // OLD's pages just fit; the rebuilt database needs the same pages and the
  // eight standard views.
  directory_word(DIR_BLOCK_LIMIT) = old_blocks_;
  Open before = open_drawing();
  before.directory[DIR_DB_ERROR - 1] = DB_ERROR_STORE_FULL;
  std::int32_t status = 99;
  const CommandEnd end = run_command([&] { status = load("OLD"); });
  EXPECT_TRUE(end.db_error);
  EXPECT_EQ(end.code, DB_ERROR_STORE_FULL);
  EXPECT_EQ(status, 99);  // the retrieve did not come back
  expect_open_drawing_back(before);
}

}  // namespace
