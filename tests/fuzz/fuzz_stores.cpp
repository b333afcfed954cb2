// The running stores of the drawing-retrieve and undo-journal targets.
#include "tests/fuzz/fuzz_stores.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/prompt/block_macsta.h"
#include "engine/store/drawing_pack.h"
#include "engine/store/drawing_save.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_delete.h"
#include "engine/store/entity_pages.h"
#include "engine/store/saved_state.h"
#include "engine/store/undo_links.h"
#include "engine/store/work_file_layout.h"
#include "engine/text/block_fontnm.h"
#include "platform/units/units.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzzing {

// ---- Drawing ----------------------------------------------------------------------------

void write_input(DrawingBench& b, const std::uint8_t* data, std::size_t size) {
  b.reset();
  write_bytes(b.input_path(), std::string_view(reinterpret_cast<const char*>(data), size));
}

std::int32_t retrieve_input(DrawingBench& b, const std::uint8_t* data, std::size_t size) {
  write_input(b, data, size);
  return DrawingBench::retrieve();
}

namespace {

// The work file's block 0 as the program lays a work file out, with the
// bench's areas: the entity area from block 50 up to the first work area
// at block 3000 (the store fixture's layout), each work area 100 blocks.
void write_bench_work_header() {
  std::int32_t header[BLOCK_WORDS] = {};
  std::copy(WORK_LAYOUT_WORDS.begin(), WORK_LAYOUT_WORDS.end(), header + HEADER_LAYOUT_WORD - 1);
  constexpr std::int32_t SIZES[WORK_AREA_COUNT] = {47, 1, 1, 2950, 100, 100, 100, 100, 100};
  std::int32_t total = 1;
  for (int k = 0; k < WORK_AREA_COUNT; ++k) {
    header[HEADER_AREA_WORD - 1 + k] = SIZES[k];
    total += SIZES[k];
  }
  header[HEADER_TOTAL_WORD - 1] = total;
  header[HEADER_INITIALISED_WORD - 1] = 1;
  FUZZ_CHECK(write_work_file_blocks(0, BLOCK_WORDS, header) == 0);
}

void end_of_redraw() {}

}  // namespace

std::array<std::int32_t, 10> DrawingBench::work_file_layout() {
  std::int32_t header[BLOCK_WORDS] = {};
  FUZZ_CHECK(read_work_file_blocks(0, BLOCK_WORDS, header) == 0);
  std::array<std::int32_t, 10> layout{};
  std::copy_n(header + HEADER_TOTAL_WORD - 1, layout.size(), layout.begin());
  return layout;
}

bool DrawingBench::redraws(std::string& why) {
  // The chain of passes ends at the end-of-redraw link: here it ends the run.
  keep_link(LINK_REDRAW_END);
  set_link_entry(LINK_REDRAW_END, end_of_redraw);
  const CommandEnd end = run_command([] {
    DSPSTA.boxes_valid = 1;
    DSPSTA.extents_pass = 1;
    DSPSTA.redraw_all = 1;
    SYSMOD.extents_started = 0;
    CMDSTA.active_view_only = 0;
    CMDSTA.output_target = 1;
    transfer_to_link(LINK_PASS_R);
  });
  DSPSTA.extents_pass = 0;
  DSPSTA.redraw_all = 0;
  // A database error the redraw meets ends it at the operations menu, which
  // shows the message; anywhere else (the link the error would go back to,
  // which may ask for the redraw again) is a fault.
  if (end.db_error && end.link != LINK_OPERATIONS_MENU)
    why = "the redraw's database error " + std::to_string(end.code) + " went to link " + std::to_string(end.link);
  return why.empty();
}

void DrawingBench::begin() {
  if (!started_) {
    icntl_at_start_ = ICNTL;
    started_ = true;
  }
  ICNTL = icntl_at_start_;
  SetUp();
  write_bench_work_header();
  VIEWST.defined_views = 0;
  VIEWST.current_view = VIEWST.model_view = add_view();
  ICNTL.backup_management = 0;
  ICNTL.level_names_changed = 0;
  FONTNM.table_font_count = 0;
}

void DrawingBench::end() {
  TearDown();
  saved_links_.clear();
}

void DrawingBench::reset() {
  end();
  begin();
}

void DrawingBench::make_drawing(int count) {
  for (int k = 0; k < count; ++k) {
    const float f = static_cast<float>(k);
    make_point();
    make_line(f, f + 1.0f);
    make_entity({3, {}, {0.0f, 3.0f, 1.0f, 1.0f, f, 2.0f}});
    make_entity({5, {7, 8, 9 + k}, {1.5f + f}});
    make_entity({16, {0, 0, 0, 0, 1, 1}, {}, 0, k % 4});
  }
  set_text(drawing_words.level_name_table[3].text, 32, "WALLS");
  drawing_words.level_name_table[3].count = 5;
  ICNTL.level_names_changed = 2;
  CMDSTA.char_size = 7.5f;
  name_drawing(NAME);
}

std::string DrawingBench::saved_by_program() {
  name_drawing(NAME);
  ::unlink(input_path().c_str());
  std::int32_t status = 0;
  pfm01(status);
  FUZZ_CHECK(status == SAVE_DONE);
  std::int32_t closed = 0;
  close_drawing_file(closed);
  return read_bytes(input_path());
}

bool DrawingBench::snapshot(std::vector<std::vector<std::uint32_t>>& entities, std::string& why) {
  entities.clear();
  std::int32_t count = 0;
  const CommandEnd end = run_command([&] {
    DSPSTA.walk_all = 1;
    std::int32_t id = 0;
    for (eu01a(id); id > 0 && ++count <= 100000; eu01a(id)) {
      eu02(id);
      std::vector<std::uint32_t> e{static_cast<std::uint32_t>(id), static_cast<std::uint32_t>(ENTHDR.entity_type)};
      if (ENTHDR.entity_type != 51) {
        eu04(id);
        for (std::int32_t k = 0; k < ENTHDR.int_count; ++k) e.push_back(page_word(INT_KIND, ENTHDR.int_offset + k));
        for (std::int32_t k = 0; k < ENTHDR.real_count; ++k) e.push_back(page_word(REAL_KIND, ENTHDR.real_offset + k));
      }
      entities.push_back(std::move(e));
    }
    DSPSTA.walk_all = 0;
  });
  DSPSTA.walk_all = 0;
  if (end.db_error) why = "reading the entities ended in database error " + std::to_string(end.code);
  if (count > 100000) why = "the entity walk does not end";
  return why.empty();
}

namespace {
double plenty_of_room(std::string_view) { return 1.0e12; }
}  // namespace

bool DrawingBench::save_and_reopen(std::string& why) {
  name_drawing(NAME);
  std::int32_t status = 0;
  set_free_blocks_probe(plenty_of_room);
  CommandEnd end = run_command([&] { pfm01(status); });
  if (end.db_error) why = "the save ended in database error " + std::to_string(end.code);
  if (why.empty() && status != SAVE_DONE) why = "the save failed";
  if (!why.empty()) return false;
  std::int32_t closed = 0;
  close_drawing_file(closed);
  end = run_command([&] { status = load(NAME); });
  if (end.db_error) why = "the load ended in database error " + std::to_string(end.code);
  if (why.empty() && status != RETRIEVE_LOADED && status != RETRIEVE_DAMAGED)
    why = "the saved drawing did not load: " + retrieve_message();
  return why.empty();
}

bool DrawingBench::stores_a_line(std::string& why) {
  const std::vector<float> reals = {0.0f, 1.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
  std::vector<float> back;
  const CommandEnd end = run_command([&] {
    const std::int32_t id = make_entity({2, {}, reals});
    eu02(id);
    for (std::int32_t k = 0; k < ENTHDR.real_count; ++k) back.push_back(real_of(id, k));
  });
  if (end.db_error) why = "storing a line ended in database error " + std::to_string(end.code);
  if (why.empty() && back != reals) why = "the line stored reads back otherwise";
  return why.empty();
}

bool DrawingBench::pack(std::int32_t& status, std::string& why) {
  name_drawing(NAME);
  set_free_blocks_probe(plenty_of_room);
  CMDSTA.drawing_released = 0;
  CMDSTA.redraw_request = -3;  // the closing repaint comes back
  const CommandEnd end = run_command([&] { reload_drawing(status); });
  if (end.db_error) why = "the pack ended in database error " + std::to_string(end.code);
  return why.empty();
}

// ---- Edit journal -----------------------------------------------------------------------

namespace {
std::int32_t links_back = 0;
void note_return() { ++links_back; }
std::int32_t db_error_at_start = 0;
// A database error leaves undo and redo through the error return (link 8),
// a full store through the operations menu (link 2): either means the
// journal harmed the store, where a damaged journal must be refused with
// nothing changed. Undo and redo also end at the operations menu when
// their replay came back to them; that is a return like any other.
void database_error() {
  std::fprintf(stderr, "database error %d during undo or redo\n", directory_word(DIR_DB_ERROR));
  FUZZ_CHECK(!"undo and redo end without a database error");
}
void operations_menu() {
  if (directory_word(DIR_DB_ERROR) != db_error_at_start) database_error();
  ++links_back;
}
}  // namespace

void JournalBench::begin() {
  SetUp();
  for (std::int32_t n : {RETURN_LINK, UNDO_LINK, REDO_LINK}) keep_link(n);
  set_link_entry(RETURN_LINK, note_return);
  set_link_entry(UNDO_LINK, undo_link_entry);
  set_link_entry(REDO_LINK, redo_link_entry);
  VIEWST.defined_views = 0;
  VIEWST.current_view = VIEWST.model_view = add_view();
  ICNTL.undo_step = ICNTL.redo_step = 1;
  MACSTA.undo_replaying = MACSTA.journal_to_redo = 0;
  SYSMOD.word_2232 = 0;
  SYSMOD.highlight_mode = 0;
  CMDSTA.list_redraw = 0;
  links_back = 0;
  db_error_at_start = directory_word(DIR_DB_ERROR);
  FUZZ_CHECK(start_undo_journal() == 0);
  console_ = dir_.str() + "/console.txt";
  units::OpenSpec spec;
  spec.file = console_;
  spec.status = units::Status::Replace;
  FUZZ_CHECK(units::open_unit(6, spec) == 0);
}

void JournalBench::end() {
  FUZZ_CHECK(units::close_unit(6) == 0);
  for (int u : {60, 61, 62, 70, 71, 72}) FUZZ_CHECK(units::close_unit(u, true) == 0);
  TearDown();
  saved_links_.clear();
}

std::int32_t JournalBench::returns() const { return links_back; }

void JournalBench::input() { append_step_marks(); }

void JournalBench::run(std::int32_t link) {
  input();
  CMDSTA.link = RETURN_LINK;
  // The scenarios' commands put the store tests' own error links in place.
  set_link_entry(2, operations_menu);
  set_link_entry(8, database_error);
  clink(link);
}

std::int32_t JournalBench::create(std::int32_t type, const std::vector<std::int32_t>& ints,
                                  const std::vector<float>& reals) {
  std::int32_t id = 0, status = 0;
  eu11(type, 0, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, status);
  return id;
}

std::int32_t JournalBench::line() { return create(2, {}, {0, 0, 0, 0, 0, 0, 3, 4}); }

void JournalBench::play(int scenario) {
  input();
  const std::int32_t kept = line();
  const std::int32_t a = create(5, {7, 8, 9}, {1.5f, 2.5f});
  switch (scenario % SCENARIOS) {
    case 0:  // one step: a deletion with integer and real data
      input();
      eu15(a);
      break;
    case 1:  // the state of an entity before a change
      input();
      write_journal_record('M', a, JOURNAL_FULL_COPY);
      break;
    case 2:  // a creation step
      input();
      (void)line();
      break;
    case 3:  // two deletions in two steps
      input();
      eu15(a);
      input();
      eu15(kept);
      break;
    default:  // a deletion undone: the journal holds what redo replays
      input();
      eu15(a);
      undo();
      break;
  }
  input();  // the step mark undo finds last
}

std::array<std::string, 3> JournalBench::journal_files() {
  units::flush_all_units();
  std::array<std::string, 3> out;
  const int units_of[3] = {UNDO_HEADER_UNIT, UNDO_INT_UNIT, UNDO_REAL_UNIT};
  for (int k = 0; k < 3; ++k) out[static_cast<std::size_t>(k)] = read_bytes(units::inquire_unit(units_of[k]).name);
  return out;
}

void JournalBench::replace_journal_files(const std::array<std::string, 3>& files) {
  units::flush_all_units();
  const int units_of[3] = {UNDO_HEADER_UNIT, UNDO_INT_UNIT, UNDO_REAL_UNIT};
  for (int k = 0; k < 3; ++k) {
    const int unit = units_of[k];
    const std::string path = units::inquire_unit(unit).name;
    FUZZ_CHECK(!path.empty());
    FUZZ_CHECK(units::close_unit(unit) == 0);
    write_bytes(path, files[static_cast<std::size_t>(k)]);
    units::OpenSpec spec;
    spec.file = path;
    spec.status = units::Status::Old;
    spec.access = units::Access::Append;
    spec.form = units::Form::Unformatted;
    FUZZ_CHECK(units::open_unit(unit, spec) == 0);
  }
}

bool JournalBench::reads_whole(std::string& why) {
  bool ok = true;
  const CommandEnd finish = run_command([&] {
    std::int32_t count = 0, id = 0;
    for (eu01a(id); id > 0; eu01a(id)) {
      if (++count > 100000) {
        why = "the entity walk does not end";
        ok = false;
        return;
      }
      eu04(id);
    }
  });
  if (finish.db_error) {
    why = "reading the entities ended in database error " + std::to_string(finish.code);
    return false;
  }
  return ok;
}

namespace {
void put_length(std::string& out, std::size_t n) {
  const auto w = static_cast<std::uint32_t>(n);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
}
std::size_t get_length(std::string_view in, std::size_t at) {
  std::uint32_t w = 0;
  for (int i = 0; i < 4; ++i) w |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return w;
}
}  // namespace

std::string JournalBench::pack(int scenario, const std::array<std::string, 3>& files) {
  std::string out(1, static_cast<char>(scenario));
  put_length(out, files[0].size());
  put_length(out, files[1].size());
  return out + files[0] + files[1] + files[2];
}

int JournalBench::unpack(std::string_view input, std::array<std::string, 3>& files) {
  files = {};
  if (input.empty()) return 0;
  const int scenario = static_cast<unsigned char>(input[0]) % SCENARIOS;
  input.remove_prefix(1);
  if (input.size() < 8) {
    files[0] = std::string(input);
    return scenario;
  }
  std::size_t header = get_length(input, 0), ints = get_length(input, 4);
  input.remove_prefix(8);
  header = std::min(header, input.size());
  files[0] = std::string(input.substr(0, header));
  input.remove_prefix(header);
  ints = std::min(ints, input.size());
  files[1] = std::string(input.substr(0, ints));
  files[2] = std::string(input.substr(ints));
  return scenario;
}

DrawingBench& open_drawing_bench(const BenchUse& use) {
  static DrawingBench* b = [&use] {
    const std::string folder = use_ram_folder();
    if (use.quiet) quiet_console();
    if (use.in_ram_folder) std::filesystem::current_path(folder);
    auto* made = new DrawingBench;
    made->keep_files_open();
    made->begin();
    if (use.retrieves) made->leave_sequence_table_to_retrieve();
    return made;
  }();
  return *b;
}

}  // namespace fuzzing
