// Pattern files: the round trip of curves, a drafting entity with a table
// font, a surface with its defining curve and member, and a property
// carrier; files of the other byte order; truncated and crafted files; the
// snapshot's duplicate rules; pattern names, libraries and listing lines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/files/drawing_management.h"
#include "engine/files/pattern_file.h"
#include "engine/files/pattern_format.h"
#include "engine/files/pattern_library.h"
#include "engine/geom/entity_layouts.h"
#include "engine/modals/block_sysmod.h"
#include "engine/modals/property_records.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "tests/engine/store/files/drawing_file_fixture.h"

namespace fs = std::filesystem;

namespace {

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Big-endian word k of a file's bytes.
std::uint32_t be_word(const std::string& bytes, std::size_t k) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + 4 * k);
  return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

void put_be(std::string& bytes, std::size_t k, std::uint32_t w) {
  for (int i = 0; i < 4; ++i)
    bytes[4 * k + static_cast<std::size_t>(i)] = static_cast<char>((w >> (24 - 8 * i)) & 0xFF);
}

class PatternFile : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    if (IsSkipped()) return;
    VIEWST.defined_views = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
    CMDSTA.match_tolerance = 0.05f;
    FONTNM.table_font_count = 0;
    // An empty drawing to read patterns into.
    save_as("EMPTY");
    name_drawing("PLAN");
  }

  std::string pattern_path(const std::string& name) const { return dir_.str() + "/" + name + ".pat"; }

  std::int32_t write(const std::vector<std::int32_t>& list, const float origin[3], bool flattened = false,
                     bool keep_duplicates = false, const std::string& name = "bolt") {
    PatternSave s;
    s.path = pattern_path(name);
    s.name = name;
    s.list = list;
    std::copy_n(origin, 3, s.origin);
    s.flattened = flattened;
    s.keep_duplicates = keep_duplicates;
    return write_pattern_file(s);
  }

  std::int32_t line(float x0, float y0, float x1, float y1, float z0 = 0, float z1 = 0) {
    return create(TYPE_LINE, {}, {0, 1, x0, y0, z0, x1, y1, z1});
  }

  // The entity records the count record of a file announces.
  static std::uint32_t entity_count(const std::string& bytes) { return be_word(bytes, 129); }
};

TEST_F(PatternFile, RoundTripIntoAnEmptyDrawingMovesByTheOriginAndResolvesReferences) {
  // The drawing's font table holds the note's font as its first entry.
  FONTNM.table_font_count = 1;
  set_text(FONTNM.font_name[0], 32, "TESTFONT");
  set_text(FONTNM.font_keyword[0], 8, "FILLED");
  const std::int32_t l1 = line(1, 2, 11, 2);
  const std::int32_t l2 = line(11, 2, 11, 7);
  const std::int32_t arc = create(TYPE_ARC, {}, {0, 360, 3, 4, 0, 2});  // centre (3, 4), radius 2
  const std::int32_t note = create(TYPE_NOTE, {11, 0, 0}, {5, 6, 0, 1, 0, 0, 0, 0, 0});
  const std::int32_t curve = line(0, 0, 0, 5);  // not selected: the surface brings it
  const std::int32_t point = create(TYPE_POINT_RECORD, {0, 1, 0}, {0, 1, 2});  // depth 0, one point (1, 2)
  const std::int32_t surface = create(TYPE_TABULATED_CYLINDER, {curve, 0, 0, 0, 0, 1, point}, {0, 0, 0, 0, 0, 5});
  PropertyRecord part{"PART", {}, {}, {l1}};
  ASSERT_GT(store_property(part), 0);
  change_property_count(l1, 1);

  const float origin[3] = {1, 2, 0};
  ASSERT_EQ(write({l1, l2, arc, note, surface}, origin), PATTERN_WRITTEN);
  const std::string bytes = read_all(pattern_path("bolt"));
  EXPECT_EQ(bytes.substr(24, 4), ":DHP");  // "PHD:" in a little-endian host's memory order
  EXPECT_EQ(bytes.size() % 512, 0u);
  EXPECT_EQ(entity_count(bytes), 6u);  // the five listed and the surface's curve

  // The drawing that reads it has the font second and a definition "PART".
  ASSERT_EQ(load("EMPTY"), RETRIEVE_LOADED);
  FONTNM.table_font_count = 2;
  set_text(FONTNM.font_name[0], 32, "OTHER");
  set_text(FONTNM.font_keyword[0], 8, " ");
  set_text(FONTNM.font_name[1], 32, "TESTFONT");
  set_text(FONTNM.font_keyword[1], 8, "FILLED");
  const std::int32_t existing = store_property(PropertyRecord{"PART", {}, {}, {}});
  ASSERT_GT(existing, 0);

  std::int32_t group = -1;
  std::string message;
  const std::vector<std::int32_t> made = read_pattern_file_at(pattern_path("bolt"), PatternPlacement{}, group, message);
  EXPECT_EQ(message, "");
  ASSERT_EQ(made.size(), 6u);
  EXPECT_EQ(group, 0);
  std::vector<std::int32_t> lines, surfaces, notes, arcs;
  for (const std::int32_t id : made) {
    eu02(id);
    if (ENTHDR.entity_type == TYPE_LINE) lines.push_back(id);
    if (ENTHDR.entity_type == TYPE_TABULATED_CYLINDER) surfaces.push_back(id);
    if (ENTHDR.entity_type == TYPE_NOTE) notes.push_back(id);
    if (ENTHDR.entity_type == TYPE_ARC) arcs.push_back(id);
  }
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(surfaces.size(), 1u);
  ASSERT_EQ(notes.size(), 1u);
  ASSERT_EQ(arcs.size(), 1u);
  // Offset by the origin: (1, 2)-(11, 2) becomes (0, 0)-(10, 0).
  EXPECT_FLOAT_EQ(real_of(lines[0], 2), 0);
  EXPECT_FLOAT_EQ(real_of(lines[0], 3), 0);
  EXPECT_FLOAT_EQ(real_of(lines[0], 5), 10);
  EXPECT_FLOAT_EQ(real_of(arcs[0], 2), 2);
  EXPECT_FLOAT_EQ(real_of(arcs[0], 3), 2);
  EXPECT_FLOAT_EQ(real_of(arcs[0], 5), 2);  // the radius stays
  // The surface refers to the curve read with it, and lists its new member.
  const std::int32_t new_curve = int_of(surfaces[0], 0);
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), new_curve) != lines.end());
  EXPECT_FLOAT_EQ(real_of(new_curve, 6), 3);  // (0, 5) less the origin
  const std::int32_t member = int_of(surfaces[0], 6);
  ASSERT_GT(member, 0);
  eu02(member);
  EXPECT_EQ(ENTHDR.entity_type, TYPE_POINT_RECORD);
  EXPECT_FLOAT_EQ(real_of(member, 1), 0);
  EXPECT_FLOAT_EQ(real_of(member, 2), 0);
  // The note's font is the same font's number in this drawing's table.
  EXPECT_EQ(int_of(notes[0], 0) & 0xFF, 12);
  // The property merged by name: one definition, carried by the new line.
  const std::vector<std::int32_t> defs = property_definition_ids();
  ASSERT_EQ(defs.size(), 1u);
  const auto merged = read_property(defs[0]);
  ASSERT_TRUE(merged);
  EXPECT_EQ(merged->carriers, std::vector<std::int32_t>{lines[0]});
  EXPECT_EQ(property_count_of(lines[0]), 1);
}

TEST_F(PatternFile, AnEmptyPatternHasItsCountRecordAndAStreamOfTwoWords) {
  const float origin[3] = {0, 0, 0};
  ASSERT_EQ(write({}, origin), PATTERN_WRITTEN);
  const std::string bytes = read_all(pattern_path("bolt"));
  ASSERT_EQ(bytes.size(), 1024u);
  EXPECT_EQ(be_word(bytes, 2), 2u);
  EXPECT_EQ(be_word(bytes, 3), 0u);
  EXPECT_EQ(be_word(bytes, 128), 1u);  // the count record's count word
  EXPECT_EQ(be_word(bytes, 129), 0u);
  EXPECT_EQ(bytes.substr(16, 8), "tlob    ");  // "bolt" in a little-endian host's words
}

TEST_F(PatternFile, StoringOverAPatternReplacesItOnlyWhenTheNewFileIsWhole) {
  const float origin[3] = {0, 0, 0};
  ASSERT_EQ(write({line(0, 0, 1, 1)}, origin), PATTERN_WRITTEN);
  const std::string before = read_all(pattern_path("bolt"));
  // A folder that cannot be written: the old file stays as it was.
  fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const std::int32_t status = write({line(0, 0, 2, 2), line(2, 2, 3, 3)}, origin);
  fs::permissions(dir_.path(), fs::perms::owner_all);
  if (::geteuid() != 0) {
    EXPECT_EQ(status, PATTERN_NOT_CREATED);
    EXPECT_EQ(read_all(pattern_path("bolt")), before);
  }
  for (const auto& e : fs::directory_iterator(dir_.path())) {
    EXPECT_EQ(e.path().filename().string().find("bolt.pat."), std::string::npos) << e.path();
  }
}

TEST_F(PatternFile, AUserDefinedWeightStaysOnlyWhereTheDrawingGivesItAWidth) {
  const std::int32_t l = line(0, 0, 1, 1);
  eu02(l);
  ENTHDR.weight = 9;  // the first pair of user-defined weights, 8-9
  eu03(l);
  const float origin[3] = {0, 0, 0};
  ASSERT_EQ(write({l}, origin), PATTERN_WRITTEN);
  ASSERT_EQ(load("EMPTY"), RETRIEVE_LOADED);
  for (const float width : {0.0f, 0.02f}) {
    SCOPED_TRACE(width);
    SYSMOD.decimal_weights[0] = width;
    std::int32_t group = 0;
    std::string message;
    const auto made = read_pattern_file_at(pattern_path("bolt"), PatternPlacement{}, group, message);
    ASSERT_EQ(made.size(), 1u);
    eu02(made[0]);
    EXPECT_EQ(ENTHDR.weight, width > 0 ? 9 : 0);
  }
}

TEST_F(PatternFile, TheLockWordStopsTheWriterWithoutAFile) {
  const float origin[3] = {0, 0, 0};
  ICNTL.pattern_lock = 1;  // another user holds the pattern (set by the extension library)
  const std::int32_t status = write({line(0, 0, 1, 1)}, origin);
  ICNTL.pattern_lock = 0;
  EXPECT_EQ(status, PATTERN_LOCKED);
  EXPECT_FALSE(fs::exists(pattern_path("bolt")));
}

// A pattern as a big-endian host writes it: one line from (1, 2) to (3, 4),
// its header name "BOLT".
std::string other_order_pattern() {
  std::string f(1024, '\0');
  put_be(f, 0, 15 + 6 * 32 + 2025 * 512);
  put_be(f, 1, 1230);
  put_be(f, 2, 2 + 9 + 9);
  std::memcpy(&f[16], "BOLT    PHD:", 12);  // character words in the writer's (reading) order
  const std::uint32_t stream[] = {1, 1, 8, 2, 1u << 8, 0, 0, 0, 0, 0, 8, 8};
  for (std::size_t k = 0; k < std::size(stream); ++k) put_be(f, 128 + k, stream[k]);
  const float reals[] = {0, 1, 1, 2, 0, 3, 4, 0};
  for (std::size_t k = 0; k < 8; ++k) put_be(f, 140 + k, std::bit_cast<std::uint32_t>(reals[k]));
  return f;
}

TEST_F(PatternFile, APatternOfTheOtherByteOrderReadsWithItsNamesRight) {
  const std::string f = other_order_pattern();
  const auto header = read_pattern_header(f);
  ASSERT_TRUE(header);
  EXPECT_TRUE(header->reversed);
  char name[8];
  std::memcpy(name, header->name_words.data(), 8);
  EXPECT_EQ(std::string(name, 8), "BOLT    ");
  EXPECT_EQ(header->time, 1230);
  std::int32_t group = 0;
  std::string message;
  const auto made = read_pattern_bytes(f, PatternPlacement{}, group, message);
  EXPECT_EQ(message, "");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_FLOAT_EQ(real_of(made[0], 2), 1);
  EXPECT_FLOAT_EQ(real_of(made[0], 6), 4);
  // Its listing line gives the time and size from the header.
  testsupport::write_file(dir_.path() / "BOLT.pat", f);
  const auto rows = scan_pattern_folder(dir_.str());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "BOLT");
  EXPECT_EQ(rows[0].time, 1230);
  EXPECT_EQ(rows[0].bytes, 80);
}

TEST_F(PatternFile, AListingLeavesOutAFileWhoseStreamLengthItCannotHold) {
  // 0x40000001 words would list as 4 bytes once multiplied in 32 bits.
  for (const std::uint32_t words : {0x7FFFFFFFu, 0x40000001u, 0xFFFFFFFFu, 129u}) {
    SCOPED_TRACE(words);
    std::string f = other_order_pattern();
    put_be(f, 2, words);
    testsupport::write_file(dir_.path() / "BAD.pat", f);
    EXPECT_TRUE(scan_pattern_folder(dir_.str()).empty());
  }
  // The whole block the stream ends in is the file's: 128 words fit.
  std::string f = other_order_pattern();
  put_be(f, 2, 128);
  testsupport::write_file(dir_.path() / "BAD.pat", f);
  const auto rows = scan_pattern_folder(dir_.str());
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].bytes, 512);
}

TEST_F(PatternFile, TruncatedAndCraftedFilesAreRefusedAndChangeNothing) {
  const std::string good = other_order_pattern();
  struct Case {
    const char* what;
    std::size_t word;  // 0: the file is cut to `value` bytes instead
    std::uint32_t value;
  };
  const Case cases[] = {
      {"cut inside the header", 0, 300},
      {"cut inside the stream", 0, 512 + 40},
      {"no marker", 6, 0x41424344},
      {"stream longer than the file", 2, 1000},
      {"stream past the limit", 2, 6'000'001},
      {"entity count beyond the stream", 129, 1'000'000},
      {"header record of 7 words", 130, 7},
      {"list position beyond the count", 132, 5u << 8},
      {"negative integer count", 137, 0xFFFFFFFF},
      {"real count beyond the record", 138, 9},
      {"a coordinate that is not a number", 142, 0x7FC00000},
      {"an infinite coordinate", 146, 0xFF800000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string f = good;
    if (c.word == 0) {
      f.resize(c.value);
    } else {
      put_be(f, c.word, c.value);
    }
    const std::size_t before = ids().size();
    std::int32_t group = 0;
    std::string message;
    const auto made = read_pattern_bytes(f, PatternPlacement{}, group, message);
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(message, "Pattern File Data Is Incorrect");
    EXPECT_EQ(ids().size(), before);
  }
  // A surface whose member count passes its integer data.
  std::string f(1024, '\0');
  std::memcpy(&f[24], ":DHP", 4);
  const std::uint32_t stream[] = {1, 1, 8, 20, 1u << 8, 0, 0, 0, 0, 7, 0, 7, 0, 0, 0, 0, 0, 100, 0};
  put_be(f, 2, static_cast<std::uint32_t>(std::size(stream)));
  for (std::size_t k = 0; k < std::size(stream); ++k) put_be(f, 128 + k, stream[k]);
  std::int32_t group = 0;
  std::string message;
  EXPECT_TRUE(read_pattern_bytes(f, PatternPlacement{}, group, message).empty());
  EXPECT_EQ(message, "Pattern File Data Is Incorrect");
  // A missing file.
  EXPECT_TRUE(read_pattern_file_at(pattern_path("none"), PatternPlacement{}, group, message).empty());
  EXPECT_EQ(message, "Pattern File Cannot Be Opened");
}

TEST_F(PatternFile, ASnapshotStoresCoincidentLinesOnceUnlessDuplicatesAreKeptAndDropsEndOnLines) {
  const std::int32_t a = line(0, 0, 10, 0);
  const std::int32_t b = line(10, 0, 0, 0);  // the same line reversed
  const std::int32_t c = line(5, 5, 5, 5, 0, 8);  // seen end-on from above
  const std::int32_t d = line(2, 0, 8, 0);  // lies on the first
  const float origin[3] = {0, 0, 0};
  struct Case {
    bool keep;
    std::uint32_t records;
  };
  for (const Case k : {Case{false, 1}, Case{true, 3}}) {
    SCOPED_TRACE(k.keep);
    ASSERT_EQ(write({a, b, c, d}, origin, true, k.keep), PATTERN_WRITTEN);
    EXPECT_EQ(entity_count(read_all(pattern_path("bolt"))), k.records);
  }
}

TEST(PatternNames, FileNamesFollowTheNameRule) {
  const std::pair<const char*, const char*> cases[] = {{"BOLT.PAT", "BOLT.pat"},
                                                       {"bolt.pat", "bolt.pat"},
                                                       {".pat", ".pat.pat"},
                                                       {"bolt   ", "bolt.pat"},
                                                       {"washer plate", "washer plate.pat"}};
  for (const auto& [typed, file] : cases) EXPECT_EQ(pattern_file_name(typed), file) << typed;
}

TEST(PatternNames, CategoryLibrariesAndDeletionTexts) {
  const std::pair<std::int32_t, const char*> folders[] = {
      {1, "mechanical.pns"}, {2, "electrical.pns"}, {4, "architect.pns"}, {7, "general.pns"}, {8, ""}, {0, ""}};
  for (const auto& [selector, folder] : folders) EXPECT_EQ(category_library_folder(selector), folder) << selector;
  EXPECT_EQ(category_library_title(4), "Architect");
  EXPECT_EQ(pattern_deletion_text("gear    ", 1), "gear Not Found");
  EXPECT_EQ(pattern_deletion_text("gear", 0), "gear Deleted");
  EXPECT_EQ(pattern_deletion_text("gear", 2), "gear **ERROR**");
}

TEST(PatternNames, ProgressIsShownAtEachFifthOfTheList) {
  struct Case {
    std::size_t done, total;
    std::int32_t shown, next;
  };
  const Case cases[] = {{1, 10, 0, 0}, {2, 10, 0, 20},  {3, 10, 20, 20}, {10, 10, 80, 100},
                        {1, 2, 0, 40}, {2, 2, 40, 100}, {0, 0, 0, 0},    {7, 7, 100, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(next_progress_fifth(c.done, c.total, c.shown), c.next) << c.done << "/" << c.total;
}

TEST(PatternPlacement, EachPassTakesTheDrawingsBatchLimitAndAtMostTheDisplayList) {
  struct Case {
    std::size_t left;
    std::int32_t limit;
    std::size_t batch;
  };
  // A new drawing's limit is 120; the display list holds 1,024 ids; a
  // damaged drawing's limit of 0 or below must not stall the placement.
  const Case cases[] = {{500, 120, 120}, {20, 120, 20}, {2000, 5000, 1024}, {2000, 0, 1024},
                        {10, -7, 10},    {1, 1, 1},     {0, 120, 0},        {121, 120, 120}};
  for (const Case& c : cases) EXPECT_EQ(pattern_batch_size(c.left, c.limit), c.batch) << c.left << " " << c.limit;
}

TEST(PatternNames, AListingLineShowsALongNameInFull) {
  const PatternListRow row{"a_twenty_eight_character_nam", 15 + 6 * 32 + 2025 * 512, 1230, 2048};
  const std::string line = pattern_list_line(row);
  EXPECT_NE(line.find("a_twenty_eight_character_nam"), std::string::npos) << line;
  EXPECT_NE(line.find("2048"), std::string::npos) << line;
  EXPECT_GE(line.size(), 80u);
}

}  // namespace
