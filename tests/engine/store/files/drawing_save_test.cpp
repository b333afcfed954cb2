// Drawing save: the file written through a temporary name, its checksums,
// the backup of the file it replaces, the bookkeeping entities, the faults
// that leave the previous file as it was, and the recovery save of an
// abnormal end.
//
// Sections: the fixture; the saved file; faults that leave the previous file;
// bookkeeping entities; the recovery save.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/text_utils.h"
#include "engine/files/file_transfer.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/drawing_save.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/text/block_fontnm.h"
#include "engine/window/window_services.h"
#include "shell/application.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/engine/store/fresh_drawing.h"
#include "tests/support/test_paths.h"

namespace fs = std::filesystem;
using testsupport::read_file;

namespace {

// ---- The fixture ----------------------------------------------------------

using Words = std::vector<std::int32_t>;

// "L7" from "L" and 7. Appended, not concatenated: g++ -O3 reports a false
// overflow in `"L" + std::to_string(k)`.
std::string numbered(const char* stem, int k) {
  std::string name(stem);
  name += std::to_string(k);
  return name;
}

std::int32_t big_endian_word(const std::string& bytes, std::size_t at) {
  std::uint32_t w = 0;
  for (std::size_t i = 0; i < 4; ++i) w = w << 8 | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<std::int32_t>(w);
}

// A layout-0 drawing file taken apart.
struct SavedFile {
  Words entry, header, rest;
  explicit SavedFile(const std::string& bytes) {
    std::size_t at = 0;
    auto take = [&](Words& into, std::size_t n) {
      for (std::size_t i = 0; i < n && at + 4 <= bytes.size(); ++i, at += 4) into.push_back(big_endian_word(bytes, at));
    };
    take(entry, 15);
    take(header, 2560);
    take(rest, (bytes.size() - at) / 4);
  }
};

// Files may not grow past 16 KB, as on a disk that fills up: a drawing file
// then fails in its data blocks.
bool limit_file_size() {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{16384, 16384};
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

class DrawingSaveTest : public DrawingFileFixture {
 protected:
  void SetUp() override {
    DrawingFileFixture::SetUp();
    VIEWST.defined_views = 0;
    VIEWST.current_view = VIEWST.model_view = add_view();
    ICNTL.backup_management = 0;
    ICNTL.level_names_changed = 0;
    FONTNM.table_font_count = 0;
  }

  std::int32_t create(std::int32_t type, const Words& ints, const std::vector<float>& reals) {
    std::int32_t id = 0, status = 0;
    eu11(type, 0, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
         reals.data(), id, status);
    return id;
  }
  static std::int32_t save() {
    std::int32_t status = 0;
    pfm01(status);
    return status;
  }
  // Opening another drawing first lets go of the one saved.
  static std::int32_t reload(std::string_view name) {
    std::int32_t closed = 0;
    close_drawing_file(closed);
    return load(name);
  }
  // The files of a folder, without the fixture's work and scratch files.
  std::vector<std::string> files_in(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      if (name != "vudo.test" && name.rfind("cad", 0) != 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Runs `body` in a child process (the pages written back first, so that
  // the child shares the work file's contents); its result is the exit status.
  static int in_child(const std::function<int()>& body) {
    for (std::int32_t kind = 1; kind <= PAGE_KINDS; ++kind)
      if (ADCOM.page_dirty[kind - 1] != 0) write_back_entity_page(kind);
    return testsupport::run_in_child(body).exit_code;
  }
  // A save in a child process under `limits` set there first; the child's
  // exit status is pfm01's status.
  static int save_in_child(bool (*limits)()) {
    return in_child([&] { return limits() ? save() : 90; });
  }
  // Permissions do not bind the super-user: such saves run as an ordinary one.
  static bool as_ordinary_user() { return testsupport::bind_to_file_permissions(); }
};

// ---- The saved file -------------------------------------------------------

TEST_F(DrawingSaveTest, SaveThenRetrieveRoundTripsEntitiesStateWordsAndChecksums) {
  const std::int32_t a = create(2, {}, {0, 1, 2, 3, 4, 5, 6, 7});
  create(5, {7, 8, 9}, {1.5f});
  eu02(a);
  ENTHDR.colour = 3;
  eu03(a);
  SYSMOD.colour = 5;
  ICNTL.level_names_changed = 2;
  set_text(drawing_words.level_name_table[3].text, 32, "WALLS");
  drawing_words.level_name_table[3].count = 5;
  SYSMOD.drawing_modified = 1;

  ASSERT_EQ(save(), SAVE_DONE);
  EXPECT_EQ(SYSMOD.drawing_modified, 0);
  EXPECT_EQ(ICNTL.level_names_changed, 1);
  EXPECT_EQ(files_in(dir_.path()), (std::vector<std::string>{"PLAN.dwg"}));
  EXPECT_TRUE(drawing_file_open_here(path_of("PLAN")));  // kept for further editing

  const SavedFile file(read_file(path_of("PLAN")));
  EXPECT_EQ(file.entry[entry_word::block_total - 1], 20 + static_cast<std::int32_t>(file.rest.size() / 128));
  // The room taken on the disk ahead of the writes is the file's: no more
  // than its length in whole blocks of the file system.
  struct stat st {};
  ASSERT_EQ(::stat(path_of("PLAN").c_str(), &st), 0);
  EXPECT_LE(st.st_blocks * 512, (st.st_size + st.st_blksize - 1) / st.st_blksize * st.st_blksize);
  EXPECT_EQ(file.entry[entry_word::start_sector - 1], 0);
  EXPECT_EQ(file.entry[entry_word::sheet - 1], 0);
  EXPECT_EQ(file.header[0], HEADER_MARK);
  EXPECT_EQ(file.header[header_word::release - 1], CURRENT_RELEASE);
  EXPECT_EQ(file.entry[entry_word::header_checksum - 1], sum_words_checksum(HEADER_AREA_WORDS, file.header.data()));
  const std::int32_t overflow_words = 128 * ((directory_word(DIR_FIRST_FREE) - 513 + 127) / 128);
  std::int32_t data_sum = 0;
  for (std::size_t at = static_cast<std::size_t>(std::max(overflow_words, 0)); at < file.rest.size(); at += 23 * 128) {
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(23 * 128, file.rest.size() - at));
    data_sum = (data_sum & 16383) + (sum_words_checksum(n, file.rest.data() + at) & 16383);
  }
  EXPECT_EQ(file.entry[entry_word::data_checksum - 1], data_sum);

  // Another state, then the saved drawing back.
  SYSMOD.colour = 1;
  drawing_words.level_name_table[3].count = 0;
  for (std::int32_t id : ids()) eu15(id);
  ASSERT_EQ(reload("PLAN"), RETRIEVE_LOADED) << retrieve_message();
  EXPECT_EQ(types(), (Words{2, 5, 17, 17}));  // the level names are kept as two entities
  const std::int32_t line = ids()[0];
  eu02(line);
  EXPECT_EQ(ENTHDR.colour, 3);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(real_of(line, k), static_cast<float>(k));
  EXPECT_EQ(int_of(ids()[1], 2), 9);
  EXPECT_EQ(SYSMOD.colour, 5);
  EXPECT_EQ(drawing_words.level_name_table[3].count, 5);
  EXPECT_EQ(std::string(drawing_words.level_name_table[3].text, 5), "WALLS");
}

TEST_F(DrawingSaveTest, SavingOverAFileLeavesOneFileAndNoTemporary) {
  create(2, {}, {0, 0, 0, 0, 0, 0, 1, 1});
  ASSERT_EQ(save(), SAVE_DONE);
  create(2, {}, {0, 0, 0, 0, 0, 0, 2, 2});
  ASSERT_EQ(save(), SAVE_DONE);
  EXPECT_EQ(files_in(dir_.path()), (std::vector<std::string>{"PLAN.dwg"}));
  ASSERT_EQ(reload("PLAN"), RETRIEVE_LOADED);
  EXPECT_EQ(types(), (Words{2, 2}));
}

TEST_F(DrawingSaveTest, WithBackupManagementTheReplacedFileGoesToTheBackupFolder) {
  ICNTL.backup_management = 1;
  create(2, {}, {0, 0, 0, 0, 0, 0, 1, 1});
  ASSERT_EQ(save(), SAVE_DONE);  // a new drawing: nothing to keep
  EXPECT_FALSE(fs::exists(dir_.path() / "vudo.bak"));
  const std::string first = read_file(path_of("PLAN"));
  create(2, {}, {0, 0, 0, 0, 0, 0, 2, 2});
  ASSERT_EQ(save(), SAVE_DONE);
  const std::string second = read_file(path_of("PLAN"));
  EXPECT_EQ(read_file(dir_.path() / "vudo.bak" / "PLAN.dwg"), first);
  ASSERT_EQ(save(), SAVE_DONE);  // the older backup is replaced
  EXPECT_EQ(read_file(dir_.path() / "vudo.bak" / "PLAN.dwg"), second);
  EXPECT_EQ(files_in(dir_.path()), (std::vector<std::string>{"PLAN.dwg", "vudo.bak"}));
}

// ---- Faults that leave the previous file ----------------------------------

TEST_F(DrawingSaveTest, ASaveOntoAFullDiskLeavesThePreviousFileIntact) {
  create(2, {}, {0, 0, 0, 0, 0, 0, 1, 1});
  for (const std::int32_t management : {0, 1}) {
    SCOPED_TRACE(management);
    ICNTL.backup_management = management;
    ASSERT_EQ(save(), SAVE_DONE);
    const std::string before = read_file(path_of("PLAN"));
    const fs::path backup = dir_.path() / "vudo.bak" / "PLAN.dwg";
    const std::string backup_before = fs::exists(backup) ? read_file(backup) : "";
    create(2, {}, {0, 0, 0, 0, 0, 0, 2, 2});
    const int status = save_in_child(limit_file_size);
    EXPECT_EQ(status, SAVE_FAILED);
    EXPECT_EQ(read_file(path_of("PLAN")), before);
    EXPECT_FALSE(fs::exists(dir_.path() / "PLAN.sav"));
    EXPECT_EQ(fs::exists(backup) ? read_file(backup) : "", backup_before);
  }
}

TEST_F(DrawingSaveTest, ANewDrawingThatCannotBeWrittenLeavesNoFile) {
  create(2, {}, {0, 0, 0, 0, 0, 0, 1, 1});
  const int status = save_in_child(limit_file_size);
  EXPECT_EQ(status, SAVE_FAILED);
  EXPECT_EQ(files_in(dir_.path()), (std::vector<std::string>{}));
}

TEST_F(DrawingSaveTest, AFolderThatRefusesWritesLeavesThePreviousFileIntact) {
  const fs::path folder = dir_.path() / "ro";
  fs::create_directory(folder);
  const std::string prefix = folder.string() + "/";
  std::memcpy(drawing_words.drawing_folder, prefix.data(), prefix.size());
  drawing_words.drawing_folder_length = static_cast<std::int32_t>(prefix.size());
  create(2, {}, {0, 0, 0, 0, 0, 0, 1, 1});
  ASSERT_EQ(save(), SAVE_DONE);
  const std::string before = read_file(folder / "PLAN.dwg");
  create(2, {}, {0, 0, 0, 0, 0, 0, 2, 2});
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const int status = save_in_child(as_ordinary_user);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(status, SAVE_FAILED);
  EXPECT_EQ(read_file(folder / "PLAN.dwg"), before);
  EXPECT_EQ(files_in(folder), std::vector<std::string>{"PLAN.dwg"});
}

// ---- Bookkeeping entities -------------------------------------------------

TEST_F(DrawingSaveTest, UnnamedLevelsStillGetAMasterAndOneEmptyChunk) {
  ICNTL.level_names_changed = 2;
  ASSERT_EQ(save(), SAVE_DONE);
  const std::int32_t master = CMDSTA.level_names_entity;
  ASSERT_GT(master, 0);
  eu04(master);
  EXPECT_EQ(ENTHDR.int_count, 22);
  EXPECT_EQ(int_of(master, 0), 1);
  const std::int32_t chunk = int_of(master, 1);
  eu04(chunk);
  EXPECT_EQ(ENTHDR.entity_type, 17);
  EXPECT_EQ(ENTHDR.int_count, 502);
  EXPECT_EQ(int_of(chunk, 0), 0);
  EXPECT_EQ(int_of(chunk, 1), 10);
}

TEST_F(DrawingSaveTest, ManyLevelNamesFillSeveralChunksWithTheTotalInTheFirst) {
  ICNTL.level_names_changed = 2;
  for (std::int32_t level = 0; level < 120; ++level) {
    set_text(drawing_words.level_name_table[level].text, 32, numbered("L", level));
    drawing_words.level_name_table[level].count = 2;
  }
  ASSERT_EQ(save(), SAVE_DONE);
  const std::int32_t master = CMDSTA.level_names_entity;
  EXPECT_EQ(int_of(master, 0), 3);
  EXPECT_EQ(int_of(int_of(master, 1), 0), 120);
  EXPECT_EQ(int_of(int_of(master, 2), 0), 100);  // running counts after the first
  EXPECT_EQ(int_of(int_of(master, 3), 2 + 10 * 19), 119);
  // A second save reuses the chunks.
  const std::int32_t first_chunk = int_of(master, 1);
  ICNTL.level_names_changed = 2;
  ASSERT_EQ(save(), SAVE_DONE);
  EXPECT_EQ(int_of(CMDSTA.level_names_entity, 1), first_chunk);
  EXPECT_EQ(types().size(), 4u);
}

TEST_F(DrawingSaveTest, TheFontListNamesTheFirstHundredUserFonts) {
  FONTNM.table_font_count = 200;
  for (int k = 0; k < 200; ++k) set_text(FONTNM.font_name[k], 32, numbered("Font", k));
  // Labels (type 34) keep their font in integer word 2; 120 fonts, and a
  // built-in one (below 11) that is not listed.
  create(34, {0, 5}, {1.0f});
  for (std::int32_t font = 11; font < 131; ++font)
    create(34, {0, static_cast<std::int32_t>(with_font_number(0, 34, font))}, {1.0f});
  ASSERT_EQ(save(), SAVE_DONE);
  // The walk for the list stopped at the hundredth font (31, the 22nd
  // label, offset 5 + 7 * 21) and took one step more before it saw the list
  // full: the saved walk words name the 21st label (offset 5 + 7 * 20) on
  // header page 1.
  EXPECT_EQ(directory_word(DIR_WALK_COUNTER), 1);
  EXPECT_EQ(directory_word(DIR_WALK_PAGE_ID), 1024);
  EXPECT_EQ(directory_word(DIR_WALK_OFFSET), 145);
  const std::int32_t list = CMDSTA.font_list_entity;
  ASSERT_GT(list, 0);
  EXPECT_EQ(int_of(list, 0), 100);
  // Found walking backwards: the newest entity's font first.
  EXPECT_EQ(int_of(list, 1), 130);
  EXPECT_EQ(int_of(list, 100), 31);
  eu04(list);
  EXPECT_EQ(ENTHDR.real_count, 800);
  char name[32];
  const float first_name = real_of(list, 0);
  std::memcpy(name, &first_name, 4);
  EXPECT_EQ(std::string(name, 4), "Font");
  // The next save replaces the list.
  ASSERT_EQ(save(), SAVE_DONE);
  const Words all = types();
  EXPECT_EQ(std::count(all.begin(), all.end(), 17), 1);
}

TEST_F(DrawingSaveTest, TheFontListWalkEndsAtTheFirstEntityWithItsHeaderUnpacked) {
  // The walk runs from the newest entity to the first; the first one's
  // header is what the saved state holds. A line's header is unpacked alone
  // (data offsets 0); a label (type 34, a drafting entity) is read with its
  // data, so its data offsets are set.
  const std::int32_t first = create(2, {}, {0, 1, 2, 3, 4, 5, 6, 7});
  create(34, {0, 6}, {1.0f});
  create(2, {}, {0, 1, 2, 3, 4, 5, 6, 7});
  ASSERT_EQ(save(), SAVE_DONE);
  EXPECT_EQ(CMDSTA.font_list_entity, 0);  // built-in fonts only
  EXPECT_EQ(directory_word(DIR_WALK_COUNTER), 0);
  EXPECT_EQ(directory_word(DIR_WALK_PAGE_ID), 1024);
  EXPECT_EQ(directory_word(DIR_WALK_OFFSET), 5);
  EXPECT_EQ(ENTHDR.entity_type, 2);
  EXPECT_EQ(ENTHDR.real_count, 8);
  EXPECT_EQ(ENTHDR.int_offset, 0);
  EXPECT_EQ(ENTHDR.real_offset, 0);

  eu15(first);  // the label is now the first entity, at offset 12
  ASSERT_EQ(save(), SAVE_DONE);
  EXPECT_EQ(directory_word(DIR_WALK_COUNTER), 0);
  EXPECT_EQ(directory_word(DIR_WALK_OFFSET), 12);
  EXPECT_EQ(ENTHDR.entity_type, 34);
  EXPECT_EQ(ENTHDR.int_count, 2);
  EXPECT_EQ(ENTHDR.real_count, 1);
  EXPECT_NE(ENTHDR.int_offset, 0);
  EXPECT_NE(ENTHDR.real_offset, 0);
}

TEST_F(DrawingSaveTest, AFontListOverADamagedHeaderPageIsTheWalksList) {
  FONTNM.table_font_count = 20;
  // Header page 1 holds 145 entities: 144 lines and a label in font 12;
  // page 2 a label in font 13 and a line.
  for (int i = 0; i < 144; ++i) create(2, {}, {0, 1, 2, 3, 4, 5, 6, 7});
  create(34, {0, static_cast<std::int32_t>(with_font_number(0, 34, 12))}, {1.0f});
  create(34, {0, static_cast<std::int32_t>(with_font_number(0, 34, 13))}, {1.0f});
  create(2, {}, {0, 1, 2, 3, 4, 5, 6, 7});
  ASSERT_EQ(page_count(HEADER_KIND), 2);
  // Page 1's entry size damaged: the walk resets that page, and its label
  // with it; the list names font 13 only, the walk ends on page 2's first
  // entity.
  load_entity_page(HEADER_KIND, make_id(1, 0));
  set_page_int(HEADER_KIND, 3, 6);
  mark_page_changed(HEADER_KIND);
  ASSERT_EQ(save(), SAVE_DONE);
  const std::int32_t list = CMDSTA.font_list_entity;
  ASSERT_GT(list, 0);
  EXPECT_EQ(int_of(list, 0), 1);
  EXPECT_EQ(int_of(list, 1), 13);
  EXPECT_EQ(directory_word(DIR_WALK_COUNTER), 0);
  EXPECT_EQ(directory_word(DIR_WALK_PAGE_ID), 1024);
  EXPECT_EQ(directory_word(DIR_WALK_OFFSET), 5);
  load_entity_page(HEADER_KIND, make_id(1, 0));
  EXPECT_EQ(page_int(HEADER_KIND, 1), 5);  // reset: no entries
  EXPECT_EQ(page_int(HEADER_KIND, 3), 7);
}

TEST_F(DrawingSaveTest, TheFontListOfALargeDrawingNamesTheLabelOnEveryHeaderPage) {
  FONTNM.table_font_count = 120;
  for (int k = 0; k < 120; ++k) set_text(FONTNM.font_name[k], 32, numbered("Font", k));
  const auto label = [&](std::int32_t font) {
    return create(34, {0, static_cast<std::int32_t>(with_font_number(0, 34, font))}, {1.0f});
  };
  // A label in font 11 first, then 250 entities of 1,000 reals, a real page
  // (8 blocks) each: the header pages made after them lie past the memory
  // area's 2,000 blocks. Header page 2 is filled up with entities without
  // data, then 98 header pages each begin with a label in fonts 12-109 and
  // are filled up the same way: header pages side by side, so that the
  // save's transfers of the block space (48 chunks of one page of each
  // kind, 1,104 blocks) end inside one of them.
  label(11);
  const std::vector<float> reals(1000, 0.5f);
  for (int i = 0; i < 250; ++i) create(2, {}, reals);
  constexpr int PER_PAGE = 145;
  for (int i = 251; i < 2 * PER_PAGE; ++i) create(2, {}, {});
  for (std::int32_t font = 12; font <= 109; ++font) {
    label(font);
    for (int i = 1; i < PER_PAGE; ++i) create(2, {}, {});
  }
  ASSERT_EQ(page_count(HEADER_KIND), 100);
  bool cut = false, past_memory = false;
  for (std::int32_t page = 1; page <= 100; ++page) {
    const std::int32_t block = directory_word(row_block_word(HEADER_KIND, page));
    cut = cut || (block + 7) / 1104 != block / 1104;
    past_memory = past_memory || block >= 2000;
  }
  ASSERT_TRUE(cut) << "no header page lies across the end of a transfer";
  ASSERT_TRUE(past_memory);

  ASSERT_EQ(save(), SAVE_DONE);
  // Found walking backwards: the newest label's font first, the first
  // entity's last; 99 fonts, so the walk ran to its end at the first entity,
  // a label, whose header and data the saved state holds.
  const std::int32_t list = CMDSTA.font_list_entity;
  ASSERT_GT(list, 0);
  EXPECT_EQ(int_of(list, 0), 99);
  for (std::int32_t k = 1; k <= 99; ++k) EXPECT_EQ(int_of(list, k), 110 - k) << "font number " << k;
  EXPECT_EQ(directory_word(DIR_WALK_COUNTER), 0);
  EXPECT_EQ(directory_word(DIR_WALK_PAGE_ID), 1024);
  EXPECT_EQ(directory_word(DIR_WALK_OFFSET), 5);
  const SavedFile first(read_file(path_of("PLAN")));

  // Saved again unchanged (but for the flag of unsaved changes, which the
  // first save found set): the same list, the same file but the save's date
  // and time.
  SYSMOD.drawing_modified = 1;
  ASSERT_EQ(save(), SAVE_DONE);
  EXPECT_EQ(CMDSTA.font_list_entity, list);
  SavedFile again(read_file(path_of("PLAN")));
  EXPECT_EQ(again.header, first.header);
  EXPECT_TRUE(again.rest == first.rest);
  again.entry[entry_word::date - 1] = first.entry[entry_word::date - 1];
  again.entry[entry_word::time - 1] = first.entry[entry_word::time - 1];
  EXPECT_EQ(again.entry, first.entry);
}

TEST_F(DrawingSaveTest, ALargeRecoveryNamedDrawingIsNotSaved) {
  name_drawing("save0001");
  const std::int32_t blocks = directory_word(DIR_NEXT_FREE_BLOCK);
  directory_word(DIR_NEXT_FREE_BLOCK) = 12000;
  const std::int32_t status = save();
  directory_word(DIR_NEXT_FREE_BLOCK) = blocks;
  EXPECT_EQ(status, SAVE_FAILED);
  EXPECT_FALSE(fs::exists(path_of("save0001")));
  EXPECT_FALSE(fs::exists(dir_.path() / "save0001.sav"));
}

TEST_F(DrawingSaveTest, ASaveEndsItsFileTransferWhetherItWroteOrNot) {
  create(2, {}, {0, 0, 0, 0, 0, 0, 1, 1});
  clear_file_access_flag();
  EXPECT_EQ(save(), SAVE_DONE);
  EXPECT_EQ(file_access_flag, 1);
  // A recovery-named drawing this large is refused after the transfer began.
  name_drawing("save0001");
  const std::int32_t blocks = directory_word(DIR_NEXT_FREE_BLOCK);
  directory_word(DIR_NEXT_FREE_BLOCK) = 12000;
  clear_file_access_flag();
  const std::int32_t status = save();
  directory_word(DIR_NEXT_FREE_BLOCK) = blocks;
  EXPECT_EQ(status, SAVE_FAILED);
  EXPECT_EQ(file_access_flag, 1);
}

// ---- The recovery save ----------------------------------------------------------

// A drawing with two lines on a work file laid out afresh, then the end of
// the run with code -3.
void two_lines_then_error_end() {
  testsupport::start_fresh_drawing();
  testsupport::store_line(3.0f);
  testsupport::store_line(4.0f);
  CMDSTA.link = 7;
  clink(-3);
}

TEST_F(DrawingSaveTest, AnErrorEndSavesTheRecoveryDrawing) {
  const fs::path box = dir_.path() / "run";
  for (const char* sub : {"home", "tmp", "config"}) fs::create_directories(box / sub);
  const testsupport::RunResult run = testsupport::run_in_child([&] {
    ::setenv("HOME", (box / "home").c_str(), 1);
    ::setenv("TMPDIR", (box / "tmp").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (box / "config").c_str(), 1);
    ::setenv("ZIVADUZ", testsupport::data_dir().c_str(), 1);
    if (::chdir(box.c_str()) != 0) return 120;
    drawing_words = DrawingWords{};  // a drawing in the current folder
    set_link_entry(0, two_lines_then_error_end);
    char a0[] = "zovozi", a1[] = "-nodisplay", a2[] = "-user", a3[] = "tester";
    char* argv[] = {a0, a1, a2, a3, nullptr};
    zovozi_application_main(4, argv);
    return static_cast<int>(::getpid() & 0xFF);
  });
  std::string name;
  for (const auto& e : fs::directory_iterator(box))
    if (e.path().extension() == ".dwg") name = e.path().stem().string();
  ASSERT_EQ(name.size(), 8u) << run.exit_code << run.out << run.err;
  EXPECT_EQ(name.substr(0, 4), "save");
  EXPECT_EQ(std::stoi(name.substr(4), nullptr, 16) & 0xFF, run.exit_code);

  const std::string prefix = box.string() + "/";
  std::memcpy(drawing_words.drawing_folder, prefix.data(), prefix.size());
  drawing_words.drawing_folder_length = static_cast<std::int32_t>(prefix.size());
  ASSERT_EQ(load(name), RETRIEVE_LOADED) << retrieve_message();
  ASSERT_EQ(types(), (Words{2, 2}));
  EXPECT_EQ(real_of(ids()[0], 7), 3.0f);
  EXPECT_EQ(real_of(ids()[1], 7), 4.0f);
}

// A full store ends the recovery save like any other database error: the
// save never goes on into the command menu, which would wait for input.
TEST_F(DrawingSaveTest, AFullStoreEndsTheRecoverySave) {
  create(2, {}, {0, 0, 0, 0, 0, 0, 1, 1});
  const int code = in_child([] {
    // The level names need a page of integer data the store has no room for.
    ICNTL.level_names_changed = 2;
    set_text(drawing_words.level_name_table[3].text, 32, "WALLS");
    drawing_words.level_name_table[3].count = 5;
    directory_word(DIR_BLOCK_LIMIT) = directory_word(DIR_NEXT_FREE_BLOCK);
    set_link_entry(2, [] { ::_exit(77); });
    recovery_save(-3);
    return 0;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(DrawingSaveTest, ARecoverySaveTheDrawingsFolderRefusesGoesToTheHomeFolder) {
  const fs::path folder = dir_.path() / "ro", home = dir_.path() / "home";
  fs::create_directory(folder);
  fs::create_directory(home);
  const std::string prefix = folder.string() + "/";
  std::memcpy(drawing_words.drawing_folder, prefix.data(), prefix.size());
  drawing_words.drawing_folder_length = static_cast<std::int32_t>(prefix.size());
  const std::string saved_home = engine_startup.home_folder;
  engine_startup.home_folder = home.string();
  create(2, {}, {0, 0, 0, 0, 0, 0, 1, 1});
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(folder,
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(home, fs::perms::all);
  const int code = in_child([] {
    if (!as_ordinary_user()) return 90;
    recovery_save(-3);
    return 0;
  });
  engine_startup.home_folder = saved_home;
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(files_in(folder).empty());
  const std::vector<std::string> saved = files_in(home);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].substr(0, 4), "save");
  EXPECT_EQ(saved[0].substr(8), ".dwg");
}

}  // namespace
