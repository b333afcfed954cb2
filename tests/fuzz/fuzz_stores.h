// The running stores the drawing-retrieve and undo-journal targets (and the
// seed writer) work on, built on the store tests' own fixtures: a drawing
// open on a fresh work file, and a drawing with its edit journal.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "tests/engine/store/files/drawing_file_fixture.h"
#include "tests/fuzz/fuzz_support.h"

namespace fuzzing {

// A drawing open on a work file in the RAM folder. The fixture is set up
// once; reset() tears it down and sets it up again, which clears the state
// words (and, unless they are kept open, makes new work and scratch files).
class DrawingBench : public DrawingFileFixture {
 public:
  void TestBody() override {}
  void begin();
  void end();
  void reset();
  // The retrieve clears the sequence table itself: a bench that only
  // retrieves leaves it to the retrieve on each reset.
  void leave_sequence_table_to_retrieve() { clear_sequence_table_ = false; }
  // The work file and scratch files stay open between resets, as between
  // drawings in the program.
  void keep_files_open() { keep_files_open_ = true; }

  // The name every input is retrieved under ("FUZZ", sheet 0).
  static constexpr const char* NAME = "FUZZ";
  std::string input_path() const { return path_of(NAME); }

  // Retrieves the file at input_path(): the status of the retrieve.
  static std::int32_t retrieve() { return load(NAME); }
  // The loaded drawing's entity walk ends and every entity reads inside
  // its pages (false with the reason otherwise).
  bool reads_inside(std::string& why) { return entities_read_inside(why); }
  // A redraw of the loaded drawing as the first one after its opening, an
  // extents run through the full display passes, ends at the end-of-redraw
  // link, or at the operations menu after a database error (false with the
  // reason otherwise). It reads every page and view the passes read, and
  // strokes only to measure.
  bool redraws(std::string& why);
  // The work file's layout: its total and the nine area sizes (header
  // words 51-60).
  static std::array<std::int32_t, 10> work_file_layout();

  // Every entity of the open drawing as a user sees it, in walk order: its
  // id and type, and (unless it is marked damaged) its data words. False
  // with the reason when reading them ends in a database error.
  bool snapshot(std::vector<std::vector<std::uint32_t>>& entities, std::string& why);
  // Runs `body` as the entry of a link: a database error (a full store
  // among them) ends it.
  CommandEnd run_entry(const std::function<void()>& body) { return run_command(body); }
  // The program's save of the open drawing under NAME, then its retrieve:
  // false with the reason on a database error or a save or load that failed.
  bool save_and_reopen(std::string& why);
  // The file as last saved.
  std::string saved_bytes() const { return read_bytes(input_path()); }
  // The pack and reload of the open drawing (its save first): false with
  // the reason on a database error.
  bool pack(std::int32_t& status, std::string& why);
  // A line stored in the open store and read back word for word: false with
  // the reason on a database error or a line that reads back otherwise.
  bool stores_a_line(std::string& why);

  // A drawing of `count` rounds of a few kinds of entity (points, lines,
  // arcs, a text-like entity with integer data, a group-like entity),
  // level names and a changed state word.
  void make_drawing(int count);
  // The running drawing saved by the program's save as NAME: the file's bytes.
  std::string saved_by_program();
  // The running drawing as the store tests write it in a layout (0-4) and
  // byte order.
  static std::string image(std::int32_t layout, bool big_endian_writer) {
    return fixtures::image_of_running_drawing(big_endian_writer).bytes(layout);
  }

 private:
  IcntlBlock icntl_at_start_{};
  bool started_ = false;
};

// The input written as the drawing file of a bench reset afresh.
void write_input(DrawingBench& b, const std::uint8_t* data, std::size_t size);
// write_input, then its retrieve: the status of the retrieve.
std::int32_t retrieve_input(DrawingBench& b, const std::uint8_t* data, std::size_t size);

// A drawing with its edit journal, as the edit journal tests set it up. A
// scenario makes a few entities and edits them, each edit a step of the
// journal; the three journal files can then be read or replaced, and undo
// and redo run as the user gives them.
class JournalBench : public EntityStoreFixture {
 public:
  void TestBody() override {}
  void begin();
  void end();
  void reset() {
    end();
    begin();
  }

  static constexpr int SCENARIOS = 5;
  void play(int scenario);

  // The header, integer and real journal files as written so far.
  std::array<std::string, 3> journal_files();
  // Replaces the three files; each unit is opened again at its end, as the
  // journal leaves it.
  void replace_journal_files(const std::array<std::string, 3>& files);

  void undo() { run(UNDO_LINK); }
  void redo() { run(REDO_LINK); }
  std::int32_t returns() const;
  std::vector<std::int32_t> live() { return walk(eu01a); }
  // Reads every live entity whole; false with the reason when a read ends
  // in a database error or the walk does not end.
  bool reads_whole(std::string& why);

  // A packed input: two little-endian lengths, then the header, integer and
  // real files, after one scenario byte.
  static std::string pack(int scenario, const std::array<std::string, 3>& files);
  static int unpack(std::string_view input, std::array<std::string, 3>& files);

  static constexpr std::int32_t RETURN_LINK = 200, UNDO_LINK = 111, REDO_LINK = 196;

 private:
  void input();
  void run(std::int32_t link);
  std::int32_t line();
  std::int32_t create(std::int32_t type, const std::vector<std::int32_t>& ints, const std::vector<float>& reals);
  std::string console_;
};

// How a reader's bench is made.
struct BenchUse {
  bool quiet = true;  // the console says nothing
  bool in_ram_folder = false;  // the RAM folder is the current folder too
  bool retrieves = false;  // leave_sequence_table_to_retrieve
};
// One drawing bench for a reader's whole run, in the RAM folder, its files
// kept open between inputs: made at the first call, as `use` says.
DrawingBench& open_drawing_bench(const BenchUse& use = {});

}  // namespace fuzzing
