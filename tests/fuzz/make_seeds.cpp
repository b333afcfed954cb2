// Writes the fuzz targets' seed corpora with the program's own writers:
// drawings saved by the program's save and written by the store tests'
// writer in every record layout and both byte orders, journals recorded by
// the edit journal, the bundled menu files, settings files written by the
// settings store, records written by the numbered units, the user's
// preference file and the menu-box file as the program first writes them,
// and small hand-made tablet files, tablet answers and key scripts (the
// program writes none of them).
// Usage: make_seeds FOLDER [DATA_FOLDER]; each target's seeds go to
// FOLDER/<target>/.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "addon/zov_format.h"
#include "addon/zov_writer.h"
#include "engine/construct/block_conreal.h"
#include "engine/display/output_devices.h"
#include "engine/drafting/note_files.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/preferences_file.h"
#include "engine/files/menu_boxes.h"
#include "engine/files/pattern_file.h"
#include "engine/modals/property_records.h"
#include "engine/modals/system_modals.h"
#include "engine/prompt/macro_language.h"
#include "engine/store/saved_state.h"
#include "engine/store/work_file.h"
#include "engine/store/work_file_layout.h"
#include "engine/text/character_files.h"
#include "engine/text/stroke_fonts.h"
#include "engine/views/views_file.h"
#include "exchange/other/mif/mif_writer.h"
#include "exchange/other/moss/genio_writer.h"
#include "output/plot/plot_routine.h"
#include "output/plot_file.h"
#include "platform/settings/settings_store.h"
#include "platform/units/units.h"
#include "shell/shade/shade_state.h"
#include "tests/fuzz/fuzz_stores.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/point_line_files.h"

namespace fs = std::filesystem;

namespace {

fs::path out_root;
int written = 0;

void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path folder = out_root / target;
  fs::create_directories(folder);
  fuzzing::write_bytes((folder / name).string(), bytes);
  ++written;
}

void drawing_seeds() {
  fuzzing::DrawingBench bench;
  bench.begin();
  for (int rounds : {0, 1, 4}) {
    bench.reset();
    bench.make_drawing(rounds);
    const std::string base = "drawing-" + std::to_string(rounds);
    for (std::int32_t layout = 0; layout <= 4; ++layout)
      for (bool big : {false, true})
        seed("drawing_retrieve", base + "-layout" + std::to_string(layout) + (big ? "-be" : "-le"),
             fuzzing::DrawingBench::image(layout, big));
    if (rounds == 4) {
      // A data record overwritten whole, its framing too: the retrieve loads
      // the rest of the drawing.
      std::string holed = fuzzing::DrawingBench::image(1, false);
      for (std::size_t k = holed.size() - 2 * 520; k < holed.size() - 520; ++k) holed[k] = static_cast<char>(0xAB);
      seed("drawing_retrieve", base + "-layout1-le-unreadable-block", holed);
      // Marked as a release before 4.0: retrieved through the conversion.
      fixtures::DrawingImage older = fixtures::image_of_running_drawing(false);
      older.header_at(header_word::release) = 3 * 256 + 2;
      seed("drawing_retrieve", base + "-layout0-le-release3", older.bytes(0));
    }
    const std::string saved = bench.saved_by_program();
    seed("drawing_retrieve", base + "-saved", saved);
    seed("drawing_pack", base + "-saved", saved);
    seed("drawing_round_trip", base + "-saved", saved);
    if (rounds == 4) {
      // Cut short inside its data, and with a data page's next-free word
      // lost: both load, save and pack.
      seed("drawing_pack", base + "-saved-cut", saved.substr(0, saved.size() - 700));
      std::string lost = saved;
      for (std::size_t k = 0; k < 4; ++k) lost[lost.size() - 512 * 3 + k] = 0;
      seed("drawing_pack", base + "-saved-word-lost", lost);
      seed("drawing_round_trip", base + "-layout0-be", fuzzing::DrawingBench::image(0, true));
    }
    seed("drawing_lookup", base + "-saved", saved);
    seed("drawing_lookup", base + "-layout0-be", fuzzing::DrawingBench::image(0, true));
  }
  bench.end();
}

// The work file's header as the start lays a fresh work file out (the
// area form left out by the start-up answer "VUDO"), as a drawing's reading
// then grows its working drawing, and damaged in that layout: the save area
// 2,147,483,647 blocks long, all nine sizes -5.
void work_file_header_seeds() {
  fuzzing::DrawingBench bench;
  bench.begin();
  std::int32_t header[BLOCK_WORDS] = {};
  FUZZ_CHECK(write_work_file_blocks(0, BLOCK_WORDS, header) == 0);
  std::copy_n("VUDO", 4, startup_answer_word.begin());
  std::int32_t done = 0;
  (void)bench.run_entry([&] { initialize_work_file(header, done); });
  startup_answer_word.fill(' ');
  FUZZ_CHECK(done == 1);
  auto bytes = [](const std::int32_t* words) {
    return std::string(reinterpret_cast<const char*>(words), 4 * BLOCK_WORDS);
  };
  seed("work_file_header", "laid-out", bytes(header));
  grow_working_drawing(5000);
  std::int32_t grown[BLOCK_WORDS] = {};
  FUZZ_CHECK(read_work_file_blocks(0, BLOCK_WORDS, grown) == 0);
  seed("work_file_header", "grown", bytes(grown));
  std::int32_t damaged[BLOCK_WORDS];
  std::copy_n(header, BLOCK_WORDS, damaged);
  damaged[HEADER_AREA_WORD - 1 + DRAWING_SAVE_AREA] = 2147483647;
  seed("work_file_header", "save-area-past-the-last-block", bytes(damaged));
  std::copy_n(header, BLOCK_WORDS, damaged);
  std::fill_n(damaged + HEADER_AREA_WORD - 1, WORK_AREA_COUNT, -5);
  seed("work_file_header", "sizes-below-zero", bytes(damaged));
  seed("work_file_header", "empty", "");
  bench.end();
}

void journal_seeds() {
  fuzzing::JournalBench bench;
  bench.begin();
  for (int s = 0; s < fuzzing::JournalBench::SCENARIOS; ++s) {
    bench.reset();
    bench.play(s);
    const auto files = bench.journal_files();
    seed("undo_journal", "scenario-" + std::to_string(s), fuzzing::JournalBench::pack(s, files));
    // The journal files are unformatted sequential records: seeds of the
    // units target too.
    seed("units", "journal-header-" + std::to_string(s), files[0]);
    if (s == 0) seed("units", "journal-reals", files[2]);
  }
  seed("undo_journal", "empty", fuzzing::JournalBench::pack(0, {}));
  bench.end();
}

void menu_seeds(const fs::path& data) {
  std::vector<fs::path> files;
  for (const char* sub : {"menus", "menus.310"})
    if (fs::is_directory(data / sub))
      for (const auto& e : fs::directory_iterator(data / sub))
        if (e.is_regular_file()) files.push_back(e.path());
  for (const fs::path& f : files)
    seed("menu_files", f.parent_path().filename().string() + "-" + f.filename().string(),
         fuzzing::read_bytes(f.string()));
  seed("menu_files", "titled-options",
       "Title Of The Menu\nFirst Option\nSecond\tOption\r\n  12/Caption Text\n-7/\nThird*Option\n" +
           std::string(120, 'L') + "\n");
  seed("menu_files", "captions", "0/Pen #:\n80/Level:\n180/Color:\n330/Entity Font:\n");
}

void expression_seeds() {
  const char* const texts[] = {"1+2*3",
                               "(1+2)*3",
                               "-2^2",
                               "2**3**2",
                               "10/4-@",
                               "SIN(30)+COS(60)",
                               "SQRT(2)*PI",
                               "DATAN(1)",
                               "LN(0)",
                               "1E38*10",
                               "PIX*AB+1.5E-3",
                               "((((((1))))))",
                               "ABS(-3.5)/0",
                               "ASINH(1)-ACOSH(2)+ATANH(0.5)",
                               "1.2.3",
                               "3E+",
                               "",
                               "@"};
  int k = 0;
  for (const char* t : texts) seed("expression", "expression-" + std::to_string(k++), t);
}

void cl_record_seeds() {
  const char* const texts[] = {"FEDRAT/10",  "SPINDL/1200,CLW", "COOLNT",           "PPRINT/'HELLO'",
                               "GOTO/1,2,3", "GODLTA/0,0,-1.5", "FED RAT/(10)=IPM", "FEDRAT 10",
                               "FEDRATE/10", "PPRINT/'OPEN",    "SPINDL/1.2.3"};
  int k = 0;
  for (const char* t : texts) seed("cl_records", "statement-" + std::to_string(k++), t);
  // Stored records: a spindle record, and one whose text count runs past it.
  const std::int32_t spindle[] = {7, 2000, 1031, 2, 8, 1, 60};
  const std::int32_t text[] = {5, 2000, 1044, 4, 400};
  seed("cl_records", "record-spindle", std::string(reinterpret_cast<const char*>(spindle), sizeof spindle));
  seed("cl_records", "record-long-text", std::string(reinterpret_cast<const char*>(text), sizeof text));
}

void settings_seeds(const fs::path& scratch) {
  const std::string file = (scratch / "seed.ini").string();
  const settings::SettingEntries sets[] = {
      {{"ZIVADUZ", "/opt/zovozi/data"}, {"ZOVOZI", "/home/user/drawings"}},
      {{"File1", "/home/user/drawings/PLAN.dwg"}, {"File2", "a b=c;d"}},
      {{"Font", "DejaVu Sans,10"}, {"Version", "4.1"}, {"Empty", ""}},
  };
  const char* sections[] = {"Environment", "Recent File List", "General"};
  for (int k = 0; k < 3; ++k) {
    fs::remove(file);
    FUZZ_CHECK(settings::write_values(file, sections[k], sets[k]));
    seed("settings", "written-" + std::to_string(k), fuzzing::read_bytes(file));
  }
  seed("settings", "hand-written", "; note\n[Environment]\nZIVADUZ = /opt/z \n[Settings]\nVersion=\"4,1\"\n\\\n");
}

void unit_seeds(const fs::path& scratch) {
  const std::string file = (scratch / "records.bin").string();
  units::OpenSpec spec;
  spec.file = file;
  spec.status = units::Status::Replace;
  spec.form = units::Form::Unformatted;
  FUZZ_CHECK(units::open_unit(42, spec) == 0);
  const std::int32_t words[5] = {1, -2, 300000, 0x7FFFFFFF, 0};
  for (std::size_t n = 0; n <= 5; ++n) FUZZ_CHECK(units::write_record(42, words, n * 4) == 0);
  FUZZ_CHECK(units::close_unit(42) == 0);
  seed("units", "unformatted", fuzzing::read_bytes(file));

  spec.form = units::Form::Formatted;
  FUZZ_CHECK(units::open_unit(42, spec) == 0);
  for (const char* line : {"1 2 3", "1.5, -2.25E+01, 3*7 /", "'quoted text', 4*, 12", "  17", "1.D2 3Q-1 .5"})
    FUZZ_CHECK(units::write_text(42, line) == 0);
  FUZZ_CHECK(units::write_text(42, units::format_fixed(3.25, 10, 3)) == 0);
  FUZZ_CHECK(units::write_text(42, units::format_exponent(-1234.5, 12, 4)) == 0);
  FUZZ_CHECK(units::write_text(42, units::format_integer(-42, 6)) == 0);
  FUZZ_CHECK(units::close_unit(42) == 0);
  seed("units", "formatted", fuzzing::read_bytes(file));
  seed("units", "empty", "");
}

void preference_seeds(const fs::path& scratch) {
  // With no files the program writes the user's own file with its default
  // lines: that file is the first seed.
  const EngineStartup kept = engine_startup;
  engine_startup.cad_home = (scratch / "no-site").string() + "/";
  engine_startup.home_folder = scratch.string() + "/";
  engine_startup.user_name = "seed";
  reset_preference_slots();
  for (int i = 0; i < 2; ++i) {
    std::int32_t mode = 1, value = 0;
    process_preferences_file(mode, value);
  }
  reset_preference_slots();
  engine_startup = kept;
  const std::string user = fuzzing::read_bytes((scratch / "config.seed").string());
  FUZZ_CHECK(!user.empty());
  seed("preferences", "default-user", user);
  const std::string site = "plot area fills - stroked fixed\ndefault sheet no. 7 fixed\narrow type - slash\n";
  seed("preferences", "default-user-and-site", user + std::string(1, '\0') + site);
  seed("preferences", "settings",
       "surface paths 3 4 5 6\nautosave prompt 2.5\ndrag mode vector\ndefault sheet no. 2000\n"
       "private patterns directory /tmp/pat\nmenu text mode - prompt\nimplicit point - display\n"
       "drafting standard - bsi\ndata display mode - fractions\nseparate windows\n");
  seed("preferences", "bad-lines",
       std::string(70, ' ') +
           "arrow type - wedge\narrow type - \x01\xff wedge\ncolour of the sky - blue\n"
           "default sheet no. abc\nsurface paths 3 4\r\nautosave on x\n");
}

void menu_box_seeds(const fs::path& scratch) {
  const std::string file = (scratch / "menu_boxes_1").string();
  units::OpenSpec spec;
  spec.file = file;
  spec.status = units::Status::Replace;
  FUZZ_CHECK(units::open_unit(8, spec) == 0);
  FUZZ_CHECK(write_menu_boxes() == 0);
  FUZZ_CHECK(units::close_unit(8) == 0);
  const std::string text = fuzzing::read_bytes(file);
  seed("menu_boxes", "default", text);
  // Header lines and the first two boxes; then five sets (sets 1 and 2 of
  // the default file again after its three).
  std::size_t at = 0;
  for (int line = 0; line < 16 + 2 * 3; ++line) at = text.find('\n', at) + 1;
  seed("menu_boxes", "two-boxes", text.substr(0, at));
  std::size_t header_end = 0;
  for (int line = 0; line < 16; ++line) header_end = text.find('\n', header_end) + 1;
  std::size_t two_sets_end = header_end;
  for (int line = 0; line < 2 * 18 * 3; ++line) two_sets_end = text.find('\n', two_sets_end) + 1;
  seed("menu_boxes", "five-sets", text + text.substr(header_end, two_sets_end - header_end));
  seed("menu_boxes", "header-only", text.substr(0, header_end));
}

void tablet_seeds() {
  auto tab = [](const std::string& grid, const std::vector<std::string>& cells) {
    std::string text = grid + "\nFIRST NOTE\nSECOND NOTE\n";
    for (const std::string& c : cells) text += "label     " + c + "\n";
    return text;
  };
  seed("tablet_cells", "square", tab("0303", {"|F5<", "  |a<<x  ", "", "A|B", "1<2<3<", "|G", "L", "|z", "<<"}));
  seed("tablet_cells", "rows-only", tab("02 0", {"a", "b", "c", "d"}));
  seed("tablet_cells", "ends-early", tab("0104", {"one", "two"}));
  std::vector<std::string> long_cells;
  for (int k = 0; k < 12; ++k) long_cells.push_back(std::string(60, static_cast<char>('a' + k)));
  seed("tablet_cells", "pages", tab("0304", long_cells));
  seed("tablet_cells", "bad-grid", tab("-1 5", {"x"}));
  // Readings as the tablets answer them.
  seed("tablet_reply", "button", "0,12345,06789");
  seed("tablet_reply", "no-button", "U,00000,00500\r");
  seed("tablet_reply", "points", "A 12.50 3.25");
  seed("tablet_reply", "negative", "7,-0100,00200");
}

void key_script_seeds() {
  seed("key_scripts", "keys", "LINE<|F5<\n\n   \n  |a<<x  \n|G|D|Iabc|Qrest\r\n" + std::string(90, 'k') + "\n|");
  seed("key_scripts", "controls", "|A|F|L|P|S|T|R\n|g|d|i|G|D|I|G\n<\n");
  seed("key_scripts", "empty", "");
}

void definition_file_seeds() {
  // The first byte chooses the file: even the key file, odd the colour file.
  seed("definition_files", "keys",
       "\x00# programmable keys\nL1 >BELL\nR15 hello\nT3 " + std::string(30, 'x') + "\nL16 never\n\tL2\tTabbed\r\n");
  seed("definition_files", "colours", "\x01" + colour_map_file_text());
  seed("definition_files", "colour-lines",
       "\x01"
       "255 0 0\n10 20 30 Sky*Blue\n10\t20\t30\tTabbed\r\n1 2 3 " +
           std::string(40, 'N') + "\n256 0 0 Bad\n");
}

void colour_map_seeds() {
  // The program's own writer: the built-in map, then a map of its own names.
  seed("colour_map", "built-in", colour_map_file_text());
  seed("colour_map", "named", "255 0 0 Brick Red\n  0 128 255   Sky   Blue  \n 10  20  30\r\n\n\n");
  seed("colour_map", "bad-value", "255 0 256 Too Much\n");
  seed("colour_map", "gap", "1 2 3 One\n\n4 5 6 Two\n");
}

}  // namespace

// Stroke-font files as the font writer writes them: the built-in Helvetica
// fonts, filled and not, and a small hand-made Korean-sized index.
void stroke_font_seeds() {
  for (const bool bold : {true, false}) {
    const StrokeFontView v = helvetica_font(bold);
    auto arrays = std::make_unique<StrokeArrays>();
    arrays->point_count = static_cast<std::int32_t>(v.x.size());
    for (std::size_t k = 0; k < v.x.size(); ++k) {
      arrays->stroke_x[k] = v.x[k];
      arrays->stroke_y[k] = v.y[k];
      arrays->pen_flag[k] = v.pen[k];
    }
    std::copy(v.index.begin(), v.index.end(), arrays->char_index);
    std::copy(v.widths.begin(), v.widths.end(), arrays->widths);
    arrays->metrics[0] = 50.0f;
    arrays->metrics[1] = v.height;
    arrays->metrics[2] = v.descent;
    arrays->filled_flag = bold ? 1 : 0;
    seed("stroke_font", bold ? "helvetica-bold-filled" : "helvetica-regular", write_stroke_font(*arrays));
  }
  auto korean = std::make_unique<StrokeArrays>();
  korean->point_count = 3;
  korean->stroke_y[1] = 200;
  korean->stroke_x[2] = 100;
  korean->pen_flag[0] = 1;
  for (const int code : {'r' + 600, 'r' + 700, 'k' + 200}) {
    korean->char_index[2 * (code - 32)] = 3;
    korean->char_index[2 * (code - 32) + 1] = 1;
  }
  korean->metrics[1] = 150.0f;
  korean->metrics[2] = 50.0f;
  korean->widths[0] = 120;
  seed("stroke_font", "korean-index", write_stroke_font(*korean));
  seed("stroke_font", "empty", "");
}

// Point Line 2D drawings written record by record: both index layouts, a
// part of every imported record type and one of skipped records.
void point_line_seeds() {
  using point_line_files::Part;
  Part shapes, strings;
  shapes.line(0, 0, 4, 0, 2, 3);
  shapes.circle(1, 1, 0.5);
  shapes.arc({1, 0}, {0, 1}, {0, 0}, -1.0, 1.0);
  shapes.text(1, 2, "NOTE", 0.25, 0.2, 45.0);
  shapes.skipped(97, 3);
  shapes.skipped(163, 4);
  strings.line_string({{0, 0}, {1, 0}, {1, 1}});
  strings.line_string({{0, 0}, {2, 0}, {2, 2}, {2, 1}, {1, 0}, {5, 5}, {6, 5}}, 1, 1.0);
  const std::vector<std::string> parts = {shapes.bytes(), strings.bytes()};
  for (const bool second : {false, true}) {
    const std::string index =
        point_line_files::index_text({"shapes.prt", "strings.p2d"}, {{255, 0, 0}, {0, 255, 0}}, second);
    seed("point_line", second ? "second-layout" : "first-layout", point_line_files::fuzz_input(index, parts));
  }
  seed("point_line", "empty", "");
}

// Note text files as General Note I/O writes them: three notes, one of two
// lines, a blank line between, and Windows line ends.
void note_file_seeds() {
  std::string written;
  for (const char* note : {"FIRST NOTE", "TWO\x7fLINES", "", "LAST  "})
    for (const std::string& r : note_text_records(note)) written += r + "\n";
  seed("note_file", "written", written);
  seed("note_file", "windows", "ONE\r\n\r\nTWO\r\n");
  seed("note_file", "long", std::string(2100, 'x') + "\n");
  seed("note_file", "empty", "");
}

// Views files as the views output writes them: two views, a short file and
// one with a bad field.
void shade_archive_seeds() {
  ShadeState s;
  ShadeObject o;
  o.colour = {255, 0, 0};
  o.per_row = 2;
  o.rows = 3;
  for (int k = 0; k < 6; ++k) {
    o.points.insert(o.points.end(), {static_cast<float>(k % 2), static_cast<float>(k / 2), 0.0f});
    o.normals.insert(o.normals.end(), {0.0f, 0.0f, 1.0f});
  }
  s.objects = {o, o};
  s.lights[0] = {1, 1, 0.5f, 0, 0, 0, 0, 0};
  s.lights[1] = {1, 2, 0.4f, -1, -1, -1, 0, 0};
  s.lights[2] = {-1, 3, 0.2f, 1, 2, 3, 0, 0};
  s.settings.display_mode = 4;
  const std::vector<std::uint8_t> b = shade_archive_bytes(s);
  const std::string written(b.begin(), b.end());
  seed("shade_archive", "written", written);
  seed("shade_archive", "short", written.substr(0, written.size() - 9));
  seed("shade_archive", "huge_count", std::string("\x7f\xff\xff\xff", 4) + written.substr(4));
}

void views_file_seeds() {
  std::string written;
  for (int k = 0; k < 4; ++k) written += std::string(VIEWS_FILE_HEADER) + "\n";
  const float a[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3};
  const float b[12] = {0.7071068f, 0.7071068f,  0,          -0.4082482f, 0.4082482f, 0.8164966f,
                       0.5773503f, -0.5773502f, 0.5773502f, -12.5f,      0.001f,     1e20f};
  for (const std::string& l : views_file_view_lines(9, a)) written += l + "\n";
  for (const std::string& l : views_file_view_lines(10, b)) written += l + "\n";
  seed("views_file", "written", written);
  seed("views_file", "short", written.substr(0, written.size() - 30));
  seed("views_file", "bad", std::string(written).replace(40, 3, "x.y"));
}

// Character files as the character editor writes them: a letter of two
// chains, one segment reversed by the ordering, and a record of another
// kind.
void character_file_seeds() {
  const std::vector<CharacterSegment> a = {{0, 0, 10, 40}, {20, 0, 10, 40}, {5, 20, 15, 20}};
  std::string written;
  for (const CharacterSegment& s : sort_character_segments(a)) written += character_record(s) + "\n";
  seed("character_file", "letter-a", written);
  seed("character_file", "other-kind", "   1      1.0000      2.0000\n" + written);
  seed("character_file", "off-grid", character_record({0, 0, 600, 0}) + "\n");
  seed("character_file", "empty", "");
}

// Plot files written by the plot routine in raw mode: strokes and pens, a
// run longer than a string holds, a filled polygon, the attributes, and the
// same file in the other byte order.
void plot_file_seeds(const fs::path& scratch) {
  struct Rec {
    float x, y;
    std::int32_t code;
  };
  auto written_by_plot = [&](const std::vector<Rec>& records) {
    const std::string file = (scratch / "seed.plt").string();
    fs::remove(file);
    std::int32_t status = 1;
    openplt(file, status);
    SYSMOD.device = DEVICE_PLOT_CONTROL;
    float x = PLOT_CONTROL_RAW, y = 0.0f;
    std::int32_t code = 0;
    plot(x, y, code);
    SYSMOD.device = DEVICE_PLOT;
    for (Rec r : records) plot(r.x, r.y, r.code);
    closeplt(status);
    return fuzzing::read_bytes(file);
  };
  const std::vector<Rec> first = {{0, 0, 10}, {0, 0, 100}, {0, 0, 200}};
  auto with_first = [&](std::vector<Rec> body) {
    body.insert(body.begin(), first.begin(), first.end());
    body.push_back({0, 0, -3});
    body.push_back({0, 0, 999});
    return body;
  };
  seed("plot_file", "strokes",
       written_by_plot(
           with_first({{0, 0, 2001}, {1, 1, 3}, {2, 1, 2}, {2, 2, 2}, {3, 3, 3}, {4, 4, 2}, {0, 0, 30}, {5, 5, 3}})));
  std::vector<Rec> long_run = {{0, 0, 3}};
  for (int k = 1; k < 530; ++k) long_run.push_back({static_cast<float>(k), static_cast<float>(k % 3), 2});
  seed("plot_file", "long-run", written_by_plot(with_first(long_run)));
  const std::vector<Rec> polygon = {{0, 0, 3},    {0, 0, 1000}, {0, 0, 2}, {4, 0, 2}, {4, 4, 2},
                                    {0, 0, 1001}, {1, 1, 3},    {2, 1, 2}, {2, 2, 2}, {0, 0, 1002}};
  const std::string filled = written_by_plot(with_first(polygon));
  seed("plot_file", "polygon", filled);
  std::uint32_t red = 0xFF0000u;
  float red_bits = 0.0f;
  std::memcpy(&red_bits, &red, sizeof red_bits);
  seed("plot_file", "attributes",
       written_by_plot(with_first({{red_bits, 2.0f, 100}, {3.0f, 0, 200}, {0, 0, 2007}, {1, 1, 3}, {2, 2, 2}})));
  std::string swapped = filled;
  for (std::size_t at = 0; at + 4 <= swapped.size(); at += 4)
    std::reverse(swapped.begin() + at, swapped.begin() + at + 4);
  seed("plot_file", "polygon-other-order", swapped);
  seed("plot_file", "first-record-only", written_by_plot({{0, 0, 10}}));
  seed("plot_file", "empty", "");
}

// Seeds `target` with every file of the test fixtures' folder `kind`
// ending in `extension`; `more` is called with each file's name and bytes.
template <typename More>
void fixture_seeds(const fs::path& data, const char* target, const char* kind, const char* extension, More more) {
  const fs::path fixtures = data / ".." / "tests" / "data" / kind;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fixtures, ec)) {
    if (entry.path().extension() != extension) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    seed(target, entry.path().filename().string(), bytes);
    more(entry.path().filename().string(), bytes);
  }
  seed(target, "empty", "");
}

// The DXF fixtures of the tests (written by python3-ezdxf, the golden file
// of our own writer and its export of a drafted drawing), a file cut in two,
// a file without EOF cut inside its last record, and an empty one.
void dxf_reader_seeds(const fs::path& data) {
  fixture_seeds(data, "dxf_reader", "dxf", ".dxf", [](const std::string& name, const std::string& bytes) {
    if (name == "shapes_r12.dxf") seed("dxf_reader", "truncated", bytes.substr(0, bytes.size() / 2));
    if (name == "without_eof_r2000.dxf")
      seed("dxf_reader", "without_eof_cut", bytes.substr(0, bytes.rfind("ENDSEC") - 2));
  });
}

// The IGES fixtures of the tests, each also with CR LF line ends, without
// its terminate record and cut in two.
void iges_reader_seeds(const fs::path& data) {
  fixture_seeds(data, "iges_reader", "iges", ".igs", [](const std::string& name, const std::string& bytes) {
    std::string crlf;
    for (const char c : bytes) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    seed("iges_reader", name + ".crlf", crlf);
    seed("iges_reader", name + ".no_terminate", bytes.substr(0, bytes.size() >= 81 ? bytes.size() - 81 : 0));
    seed("iges_reader", name + ".half", bytes.substr(0, bytes.size() / 2));
  });
}

// Patterns the program's writer makes of the bench drawings, plain and as a
// snapshot, and one cut short.
void pattern_file_seeds(const fs::path& scratch) {
  fuzzing::DrawingBench bench;
  bench.begin();
  for (int rounds : {0, 1, 3}) {
    bench.reset();
    bench.make_drawing(rounds);
    for (const bool flattened : {false, true}) {
      PatternSave save;
      save.path = (scratch / "seed.pat").string();
      save.name = "seed";
      save.list = all_entity_ids(1);
      save.flattened = flattened;
      if (write_pattern_file(save) != PATTERN_WRITTEN) continue;
      const std::string bytes = fuzzing::read_bytes(save.path);
      const std::string base = "pattern-" + std::to_string(rounds) + (flattened ? "-snapshot" : "");
      seed("pattern_file", base, bytes);
      if (rounds == 3 && !flattened) seed("pattern_file", base + "-cut", bytes.substr(0, bytes.size() - 300));
    }
  }
  bench.end();
}

// MIF files the MIF writer makes of strokes, an arc, a filled polygon set
// and texts with quotes and several lines, and one cut short.
void mif_text_seeds(const fs::path& scratch) {
  units::OpenSpec spec;
  spec.file = (scratch / "seed.mif").string();
  spec.status = units::Status::Replace;
  if (units::open_unit(MIF_UNIT, spec) != 0) return;
  CONREAL.real_params[0] = 1.0f;
  CONREAL.real_params[1] = CONREAL.real_params[2] = 0.0f;
  CMDSTA.char_ratios[2] = 1.5f;
  mif_writer_state().last_font = -1;
  mif_writer_state().last_size = -1;
  struct Call {
    float x, y;
    std::int32_t code;
  };
  const Call calls[] = {{8.5f, 11.0f, 100}, {0, 0, 150},  {1, 1, 3},       {3, 1, 2},       {3, 2, 2},   {0, 0, 160},
                        {4, 5, 300},        {1, 1, 2},    {0, 360, 399},   {0, 0, 1000},    {1, 1, 3},   {2, 1, 2},
                        {2, 2, 2},          {0, 0, 1001}, {1.2f, 1.2f, 3}, {1.5f, 1.2f, 2}, {0, 0, 1002}};
  for (Call c : calls) write_mif_element(c.x, c.y, c.code);
  for (const std::string& t :
       {std::string("it's `a` > \\"), std::string("line one\x7fline two"), std::string(40, 'w')}) {
    float origin[3] = {2.0f, 3.0f, 0.0f};
    float height = 0.25f, angle = 90.0f;
    std::int32_t count = static_cast<std::int32_t>(t.size()), start = 1, font = 7, justification = 1;
    write_mif_text_line(origin, height, count, t.data(), start, angle, font, justification);
  }
  float zero = 0.0f;
  std::int32_t end = 999;
  write_mif_element(zero, zero, end);
  (void)units::close_unit(MIF_UNIT);
  const std::string bytes = fuzzing::read_bytes(spec.file);
  seed("mif_text", "written", bytes);
  seed("mif_text", "written-cut", bytes.substr(0, bytes.size() / 2));
  std::string points = "<PolyLine\n";
  for (int k = 0; k < 600; ++k) points += "<Point " + std::to_string(k) + ". 2.>\n";
  seed("mif_text", "long-polyline", points);
}

// Extract text files, written here (the program writes none), and .zov
// record streams written by the add-on's record codec.
void addon_seeds() {
  std::string lf, crlf;
  for (int k = 1; k <= 29; ++k) {
    lf += "Line " + std::to_string(k) + "\n";
    crlf += "Line " + std::to_string(k) + "\r\n";
  }
  seed("mek_extract", "lf", lf);
  seed("mek_extract", "crlf", crlf);
  seed("mek_extract", "short", "Title\nFirst\nSecond\n");
  seed("mek_extract", "long-lines", std::string(150, 'A') + "\n" + std::string(98, 'B') + "\r\n" + lf);
  seed("mek_extract", "no-last-line-end", lf.substr(0, lf.size() - 1));
  // Seating-plan files: figures, the related and stroke files, lines that
  // are refused, and names that reach for files outside the folders.
  seed("seating_plan", "figures", "SEAT01 CHAIRS 10.5 20\nSEAT01 CHAIRS -3 4\n");
  seed("seating_plan", "keywords", "x RELATEDFILE 1 2\r\nx strokefile 0 0\r\nSEAT01 CHAIRS 1 1");
  seed("seating_plan", "refused", "SEAT01 CHAIRS 1\n\nSEAT01 CHAIRS x y\nSEAT01 CHAIRS 1e30 2\n");
  seed("seating_plan", "outside", "secret .. 0 0\n../secret CHAIRS 0 0\nsecret ../.. 1 1\nsecret . 1 1\n");
  seed("seating_plan", "long-line", std::string(150, 'S') + " CHAIRS 1 1\nSEAT01 CHAIRS 2 2\n");

  std::vector<std::uint32_t> words;
  ZovRecord header;
  header.opcode = ZOV_OP_HEADER;
  const auto fixed = zov_fixed_header();
  header.words.assign(fixed.begin(), fixed.end());
  (void)encode_zov_record(header, words);
  words.push_back(zov_frame(ZOV_OP_HEADER_EXTENSION, 2));
  words.insert(words.end(), ZOV_HEADER_EXTENSION.begin(), ZOV_HEADER_EXTENSION.end());
  words.push_back(zov_value_record(19000, 3));
  words.push_back(zov_value_record(27200, 1));
  append_zov_real_modal(words, 28000, 0.125f);
  std::vector<float> reals(42);
  for (std::size_t k = 0; k < reals.size(); ++k) reals[k] = static_cast<float>(k);
  std::int32_t text[3] = {};
  std::memcpy(text, "HELLO ZOV", 9);
  struct Entity {
    std::int32_t type, subtype;
    std::vector<std::int32_t> ints;
  };
  const std::vector<Entity> entities = {
      {1, 1, {}},
      {2, 1, {}},
      {3, 1, {}},
      {5, 1, {3}},
      {5, 2, {1, 2, 3}},
      {8, 0, {3}},
      {8, 2, {2}},
      {11, 1, {2, 1, -1}},
      {32, 0, {4, 0, 0, 0, 9, text[0], text[1], text[2]}},
      {33, 0, {0, 0, 5, text[0], text[1]}},
      {34, 0, {0, 0, 9, text[0], text[1], text[2]}},
      {35, 0, {0, 0, 0, 2, text[0]}},
      {36, 0, {0, 0, 0, 4, text[0]}},
      {37, 1, {0, 9, text[0], text[1], text[2]}},
      {40, 0, {1, 0, 0, 0, 1, text[0]}},
      {41, 0, {0, 0, 3, text[0]}},
      {42, 0, {0, 0, 0, 0, 2, text[0]}},
  };
  for (const Entity& e : entities)
    if (const auto r = zov_record_of_entity(e.type, e.subtype, e.ints, reals)) (void)encode_zov_record(*r, words);
  (void)encode_zov_record(zov_ellipse_record(1, 2, 0, 180, 3, 2, 45), words);
  ZovRecord hatch;
  hatch.opcode = ZOV_OP_HATCH;
  hatch.points = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  (void)encode_zov_record(hatch, words);
  words.push_back(ZOV_END_WORD);
  auto file_bytes = [](const std::vector<std::uint32_t>& w) {
    std::string b;
    for (const std::uint32_t x : w)
      for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<char>((x >> shift) & 0xFFu));
    return b;
  };
  const std::vector<std::uint32_t> blanks = {zov_frame(ZOV_OP_POINT, 2), 0, 0, 0x20202020u,
                                             zov_frame(ZOV_OP_POINT, 2), 0, 0};
  for (const char* target : {"zov_records", "zov_reader"}) {
    seed(target, "drawing", file_bytes(words));
    seed(target, "cut-short", file_bytes(words).substr(0, 200));
    seed(target, "ends-at-blanks", file_bytes(blanks));
  }
  // Drawings as the writer writes them, whole and cut short.
  fuzzing::DrawingBench bench;
  bench.begin();
  for (const int rounds : {1, 4}) {
    bench.reset();
    bench.make_drawing(rounds);
    const std::string path = fuzzing::use_ram_folder() + "/seed.zov";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (write_zov_file(fd)) {
      ::close(fd);
      std::ifstream in(path, std::ios::binary);
      const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      seed("zov_reader", "written-" + std::to_string(rounds), written);
      seed("zov_reader", "written-" + std::to_string(rounds) + "-cut", written.substr(0, written.size() * 2 / 3));
    } else {
      ::close(fd);
    }
  }
  bench.end();
}

// GENIO files as the writer makes them (a line, a 2-D string, a point, a
// 3-D string below the origin, a 2-D string of many points) and written by
// hand: the reader's default layout, other FORMAT and ORDR records, a file
// cut inside a string.
void genio_reader_seeds() {
  std::string text;
  GenioText out([&text](std::string_view line) { (text += line) += '\n'; });
  out.header("ROAD");
  const GenioPoint3 a{1, 2, 0}, b{4, 6, 1};
  const GenioPoint3 ends[2] = {a, b};
  out.line(genio_origin(std::span<const GenioPoint3>(ends)), a, b);
  const std::vector<GenioPoint2> plane = {{1, 1}, {2, 3}, {4, 2}};
  out.plane_string(0.5f, genio_origin(plane), plane);
  out.point({6, 7, 0}, 0.03125f);
  const std::vector<GenioPoint3> space = {{-2, 1, 3}, {1, -2, 4}, {5, 6, 7}};
  out.space_string(genio_origin(space), space);
  out.finish();
  seed("genio_reader", "written", text);
  std::string long_text;
  GenioText long_out([&long_text](std::string_view line) { (long_text += line) += '\n'; });
  std::vector<GenioPoint2> many;
  for (int k = 0; k < 520; ++k) many.push_back({static_cast<float>(k), static_cast<float>(k % 7)});
  long_out.plane_string(0.0f, genio_origin(many), many);
  long_out.finish();
  seed("genio_reader", "long-plane", long_text);
  seed("genio_reader", "default-layout",
       "080,0001,4=0.5,10.0,20.0,2,-1.0,-1.0\n"
       "      -5.0       1.0     12345       3.0       4.0       5.0\n"
       "      -1.0      -1.0\n999\n");
  seed("genio_reader", "layouts",
       "001FORMAT(2F5.1)\n001FORMAT 3E14.8\n003,ORDR,4=1,1,2\n080,0001,4=0.0,0.0,0.0,2,-1.0,-1.0\n"
       "  1.0  2.0\n  3.0  4.0\n -1.0 -1.0\n001FORMAT(1X,2(F6.2,1X),/,F6.2)\n003,ORDR,4=1,0,1,2\n"
       "080,0002,5=1.0,1.0,3,-1.0,-1.0\n   1.00   2.00\n   3.00\n  -1.00  -1.00\n   0.00\n"
       "003,ORDR,4=11,1,2\n080,0003,4=0.0,0.0,0.0,2,-1.0,-1.0\n1\nFINISH\n");
  seed("genio_reader", "cut-short",
       "001FORMAT(3E14.8)\n003,ORDR,4=1,1,2,3\n080,0001,5=0.0,0.0,3,-1.0,-1.0\n"
       "0.10000000E+010.20000000E+010.30000000E+01\n0.40000000E+010.50000000E+010.60000000E+01\n");
}

// Picard plot files written record by record: paths, a long path, texts,
// pens and their suppression, levels, skipped records.
// The MOSS graphics fixtures of the tests (tests/data/moss, from make_mgf.py)
// and the elements file cut inside a text.
void moss_graphics_seeds(const fs::path& data) {
  fixture_seeds(data, "moss_graphics", "moss", ".mgf", [](const std::string& name, const std::string& bytes) {
    if (name == "elements.mgf") seed("moss_graphics", "cut", bytes.substr(0, bytes.find("ENDTEXT")));
  });
}

void picard_reader_seeds() {
  const auto record = [](int code, double x, double y, const char* text = "") {
    char line[64];
    std::snprintf(line, sizeof line, "%5d%12.3f%12.3f%s\n", code, x, y, text);
    return std::string(line);
  };
  std::string paths = record(1201, 100, 80) + record(3, 0, 0) + record(2, 10, 0) + record(3, 20, 0) + record(2, 30, 5) +
                      record(2, 40, 0) + record(11, 3, 0) + record(2, 50, 0) + record(14, 2, 0) + record(11, 9, 0) +
                      record(15, 0, 0) + record(1201, 90, 120) + record(7, -5, -5) + "    2X     5.000     5.000\n" +
                      "    2     abc       5.000\n" + record(9, 0, 0) + record(3, 1, 1) + record(2, 2, 2);
  seed("picard_reader", "paths", paths);
  std::string text = record(54, 0, 0) + record(3, 7, 7) + record(8, 3, 4) + record(4, 2, 90, "ABCD") +
                     record(55, 0, 0) + record(3, 1, 1) + record(56, 0, 0) + record(7, 0, 0) +
                     record(-9, 1, 0, "DEFG") + record(57, 0, 0) + record(2, 6, 6) + record(62, 0, 0);
  seed("picard_reader", "texts", text);
  std::string long_path = record(3, 0, 0);
  for (int k = 1; k <= 1000; ++k) long_path += record(2, k, k % 3);
  seed("picard_reader", "long-path", long_path);
}

// Macros of every kind of statement, and one the recorder writes.
void macro_text_seeds() {
  const char* const texts[] = {
      "let a=1\nrepeat 3\nlet a=a*2\nif a>4, then\ncommand {x<}\nendif\ncontinue\ninput a\nend",
      "addpoint 0,0\naddpoint 4,0\naddpoint 4,3\nset s=pointset closed,0\nsetpen 3,s\ngetpen p,s\ndelete s",
      "set l=line 0,0,0,10,5,0\nset c=arc 350,10,5,5,0,2\nset p=point 1,2,3\ngetline l,a,b,c,d,e,f\n"
      "getarc c,a,b,c,d,e,f\ngetpoint p,x,y,z\nmodifyline l,1,1,0,2,2,0\nsetdepth 4,p\ngroup l,c,p",
      "let $a='ab'\nlet $b=$a\nnote $a//'cd',1,1,0.5\ngetpartname $n\nproperty 1,'NAME','VALUE'\n"
      "getproperty 1,$x,$y\ninqproperty 'NAME',n\ndump",
      "dimension 11,0,1,1,0,0,10,0,0,0\nsetcolor red\nsetcurvefont dotted\nsetweight 2\nsetlevel 5\n"
      "offset 0,0,1,0,0,1,a,b,c,d\ndistance 0,0,3,4,d\nmap 1,2,3,x,y,z",
      "position x,y,s\nquestion 'Sure?',q\ntextinput 'Name',$t,n\nusermenus 'Pick','a','b',c,s\n"
      "userinput 'A','B',a,b,s\nmessage on,'hi'\nmessage off\nwait\ngetstat st\nif st>=0, end",
      "label top\nlet i=i+1\nif i<3, goto top\nrepeat 2\nbreak\ncontinue\ngoto nowhere",
      "open 'data.txt',s\nwrite 1,2\nread a,b\nclose\nprint a,b\nsystem 'true'\nbell\n# comment\n@wait",
  };
  int k = 0;
  for (const char* t : texts) seed("macro_text", "macro-" + std::to_string(k++), t);
  std::string recorded;
  std::int32_t last = 0;
  for (const std::int32_t code : {std::int32_t{'0'}, std::int32_t{'2'}, 13, 1, -2, -2, -1, std::int32_t{'['}}) {
    for (const std::string& line : recorded_lines(code, last, nullptr)) recorded += line + "\n";
    last = code;
  }
  seed("macro_text", "recorded", recorded + "end\n");
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_seeds FOLDER [DATA_FOLDER]\n");
    return 2;
  }
  out_root = argv[1];
  // Seeds of an earlier run that this one no longer writes must not linger.
  for (const char* target :
       {"drawing_retrieve", "undo_journal",  "menu_files",    "expression",         "settings",         "units",
        "preferences",      "menu_boxes",    "tablet_cells",  "key_scripts",        "drawing_lookup",   "colour_map",
        "stroke_font",      "plot_file",     "drawing_pack",  "drawing_round_trip", "definition_files", "dxf_reader",
        "tablet_reply",     "iges_reader",   "note_file",     "character_file",     "point_line",       "pattern_file",
        "macro_text",       "mek_extract",   "zov_records",   "cl_records",         "mif_text",         "seating_plan",
        "genio_reader",     "picard_reader", "moss_graphics", "work_file_header"})
    fs::remove_all(out_root / target);
  const fs::path data = argc > 2 ? fs::path(argv[2]) : fs::path();
  fuzzing::use_ram_folder();
  const fs::path scratch = fs::path(fuzzing::use_ram_folder()) / "seeds";
  fs::create_directories(scratch);
  drawing_seeds();
  work_file_header_seeds();
  journal_seeds();
  menu_seeds(data);
  expression_seeds();
  cl_record_seeds();
  settings_seeds(scratch);
  unit_seeds(scratch);
  preference_seeds(scratch);
  menu_box_seeds(scratch);
  tablet_seeds();
  colour_map_seeds();
  definition_file_seeds();
  key_script_seeds();
  stroke_font_seeds();
  note_file_seeds();
  views_file_seeds();
  shade_archive_seeds();
  point_line_seeds();
  genio_reader_seeds();
  picard_reader_seeds();
  moss_graphics_seeds(data);
  macro_text_seeds();
  character_file_seeds();
  plot_file_seeds(scratch);
  dxf_reader_seeds(data);
  iges_reader_seeds(data);
  pattern_file_seeds(scratch);
  mif_text_seeds(scratch);
  addon_seeds();
  fs::remove_all(scratch);
  std::printf("%d seed files in %s\n", written, out_root.c_str());
  return 0;
}
