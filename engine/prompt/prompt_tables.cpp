// The prompt, hint, label and banner tables: built-in texts and the files that replace them.
#include "engine/prompt/prompt_tables.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "engine/exec/block_icntl.h"
#include "engine/exec/engine_main.h"
#include "engine/exec/text_utils.h"
#include "engine/prompt/menu_text_file.h"

namespace {

// The built-in texts of each table, record 1 first. Records that no text is
// given for here stay blank until a prompt file names them; the commands
// that show them bring their texts along.
constexpr std::string_view PROMPTS_00[] = {"Select"};
constexpr std::string_view HINTS_00[] = {"Object not found in crosshair range"};
constexpr std::string_view PROMPTS_0001[] = {"Key In Drawing Name"};
constexpr std::string_view HINTS_0001[] = {"Select your next operation"};
constexpr std::string_view PROMPTS_0002[] = {"Indicate Position"};
constexpr std::string_view HINTS_0002[] = {"More than one change can be made on the selected data"};
// The file messages every command shares.
constexpr std::string_view PROMPTS_0003[] = {"Key In File Name", "ERROR - Invalid Character Range",
                                             "File Exists, Overwrite?", "File Exists, Overwrite Not Allowed",
                                             "File Cannot Be Opened"};
// The value texts of the modal status lists, in StatusValue order.
constexpr std::string_view PROMPTS_0004[] = {
    "On", "Off", "Prompt", "Rounded", "Square", "Not Applicable", "Not Applicable For Group", "Yes", "No"};
constexpr std::string_view PROMPTS_0005[] = {"Macro Recording"};
constexpr std::string_view PROMPTS_0006[] = {"Plot Files"};
// The numbered messages of the 40-character kind, a record a line, every
// line but a message's last ending in '/': messages 28-33, then 1, 2, 4-11,
// 15, 20, 23, 24, 26 and 27 (34-40 show the records of 6).
constexpr std::string_view PROMPTS_0007[] = {
    // 28
    "The Crosshair Position/", "Option Is Not Valid When/", "The Construction Plane/", "Is Perpendicular To The/",
    "Work View",
    // 29
    "The Maximum Number Of Captured/", "Variables Has Been Reached./", "Redefine Existing Variables",
    // 30
    "One Selected Line Is/", "Zero Length",
    // 31
    "The Selected Lines Are/", "Parallel.  A Chamfer Cannot Be/", "Constructed Between Them.",
    // 32
    "The Parallel Or Perpendicular/", "Line Selected Led To A/", "Calculated Dimension Value/", "Of Zero.",
    // 33
    "The System Administrator/", "Is Not Authorizing This/", "Modal Change.",
    // 1
    "Radius Is Too Small, i.e./", "Distance Between The Selected/", "Points Is Greater Than Two/",
    "Times Radius (Diameter.)",
    // 2
    "Function Did Not Find An Absolute/", "Result.  Data Has Been Set Up To/", "Define An Approximate Point.",
    // 4
    "There Is No Plane Between The/", "Two Lines Selected.  A Fillet/", "Between The Lines Cannot Be/", "Defined.",
    // 5
    "The Selected Lines Are Parallel./", "A Fillet Cannot Be Constructed/", "Between Them.",
    // 6
    "An Error Has Occurred.  The/", "Appropriate Error Message Is/", "Not Implemented Yet.",
    // 7
    "/", "/", "",
    // 8
    "Specified Array Position Is Out/", "Of Range",
    // 9
    "/", "",
    // 10
    "At Least One Of The Selected/", "Curves Is Defined Outside The/", "Current Work View.  Change The/",
    "Work View To Definition View To/", "Get A True Intersection.",
    // 11
    "Line Is Parallel To The Selected/", "Coordinate",
    // 15
    "Planes Are Parallel.  There Is/", "No Solution",
    // 20
    "The Last Entity Has/", "Already Been Deleted",
    // 23
    "The Entry Of A Negative/", "Value Is Not Legal Here",
    // 24
    "The Entry Of A Non-Positive/", "Value Is Not Legal Here",
    // 26
    "Curves Were Selected Such That/", "The Automatically Calculated/", "Dimension Would Be Zero",
    // 27
    "A Bad Pointer Has Occurred./", "Ostrel Requests That You Exit/", "The CAD Vek Program Without/",
    "Saving Your Drawing.  Then/", "Send A Copy Of The keys1 File,/", "Found In Directory /usr/tmp, To/",
    "Ostrel For Processing."};

// Where each message of the 40-character kind starts in the message table
// (record from 0) and how many records it has.
struct MessageRow {
  std::int32_t n;
  TableRecords records;
};
constexpr MessageRow MESSAGE_ROWS[] = {
    {28, {0, 5}},  {29, {5, 3}},  {30, {8, 2}},  {31, {10, 3}}, {32, {13, 4}}, {33, {17, 3}},
    {1, {20, 4}},  {2, {24, 3}},  {4, {27, 4}},  {5, {31, 3}},  {6, {34, 3}},  {7, {37, 3}},
    {8, {40, 2}},  {9, {42, 2}},  {10, {44, 5}}, {11, {49, 2}}, {15, {51, 2}}, {20, {53, 2}},
    {23, {55, 2}}, {24, {57, 2}}, {26, {59, 3}}, {27, {62, 7}},
};
static_assert(std::size(PROMPTS_0007) == 69);
constexpr std::string_view PROMPTS_01[] = {"Region Select Boundary On?"};
constexpr std::string_view PROMPTS_02[] = {"Blank - All Of A Type"};
constexpr std::string_view PROMPTS_03[] = {"Delete All Displayed?"};
constexpr std::string_view PROMPTS_04[] = {"Save Current Drawing?"};
constexpr std::string_view PROMPTS_05[] = {"Modify Entities?"};
constexpr std::string_view PROMPTS_06[] = {"Reload the Drawing?"};
constexpr std::string_view PROMPTS_0602[] = {"Patterns"};
constexpr std::string_view HINTS_0602[] = {"Choose name, select entities and define origin"};
constexpr std::string_view PROMPTS_07[] = {"Plot Area In Inches"};
constexpr std::string_view PROMPTS_08[] = {"One View",
                                           "Two Views",
                                           "Four Views",
                                           "Output Auxiliary Views",
                                           "Input Auxiliary Views",
                                           "Aborted, Only 8 Views Defined",
                                           "View(s) Processed",
                                           "View(s) Added"};
constexpr std::string_view HINTS_08[] = {"Grid too dense to display"};
constexpr std::string_view PROMPTS_0816[] = {"On, Ambient"};
constexpr std::string_view PROMPTS_09[] = {"Modification Mode"};
constexpr std::string_view PROMPTS_10[] = {"Chamfer"};
constexpr std::string_view HINTS_10[] = {"Press [ or ] (middle or right mouse button) to cancel"};
constexpr std::string_view PROMPTS_11[] = {"Fillet"};
constexpr std::string_view HINTS_10_SECOND[] = {"Enter data and OK.  A diameter may be entered as D/2"};
constexpr std::string_view PROMPTS_12[] = {"Spline"};
constexpr std::string_view PROMPTS_13[] = {"Rectangular Array"};
constexpr std::string_view PROMPTS_14[] = {"DV Point"};
constexpr std::string_view PROMPTS_15[] = {"Plane",
                                           "Indicate Center",
                                           "Surface Of Revolution",
                                           "Tabulated Cylinder",
                                           "Pick Vector",
                                           "Ruled Surface",
                                           "Developable Surface",
                                           "Pick End Of Curve 1",
                                           "Pick End Of Curve 2",
                                           "Free Form Surface",
                                           "Fixed Curves",
                                           "Variable Curves",
                                           "Thinking",
                                           "Curves Can't Mesh!/"};
// The drafting table: the indicator texts of the dimension builders follow
// the first question.
constexpr std::string_view PROMPTS_16[] = {
    "Ask For Arrow Or Text Alignment?", "Arrow From Circle Center?", "R", "PLACES", "Add Center Cross?", "DIA"};
constexpr std::string_view PROMPTS_1601[] = {"Sectioning"};
constexpr std::string_view PROMPTS_1616[] = {"Geometric Tolerancing",           "Datum Reference",
                                             "Feature Control Frame",           "Key In Tolerance",
                                             "Key In Primary Datum Reference",  "Key In Secondary Datum Reference",
                                             "Key In Tertiary Datum Reference", "Add Diameter Symbol?",
                                             "Position Leader Arrow",           "Choose Entity Endpoint",
                                             "Choose Reference Dimension",      "Indicate Which Arrow",
                                             "Key In Datum Reference"};
constexpr std::string_view PROMPTS_17[] = {"Analysis Main Boundary"};
constexpr std::string_view PROMPTS_1801[] = {"Key In Property Name",
                                             "Key In Value",
                                             "attributes Desired?",
                                             "Attribute Type #",
                                             "Sub-Attribute Type #",
                                             "Key In Attribute #",
                                             "Key In Sub-Attribute #",
                                             "Attribute #",
                                             "Sub-Attributes desired?",
                                             "Property Definition #",
                                             "Display Property",
                                             "Delete Property",
                                             "Assign Property",
                                             "Property Options",
                                             "Only 7 Properties Allowed/",
                                             "Per Entity",
                                             "Property Not Found",
                                             "All Allowable Properties (7)/",
                                             "Have Been Assigned",
                                             "Warning: Only The First",
                                             "Properties Could Be Assigned",
                                             "Property Name Exists"};
constexpr std::string_view PROMPTS_1802[] = {"Arrow Position"};
constexpr std::string_view PROMPTS_010105[] = {"Modify Color Item"};

struct TableSpec {
  std::int32_t a, b, c, d;
  bool hint;
  std::int32_t records;
  std::span<const std::string_view> texts;
};

// In the order they are read at start-up.
constexpr TableSpec TABLE_SPECS[] = {
    {0, 0, 0, 0, false, 54, PROMPTS_00},     {0, 0, 0, 0, true, 2, HINTS_00},
    {0, 1, 0, 0, false, 73, PROMPTS_0001},   {0, 1, 0, 0, true, 17, HINTS_0001},
    {0, 2, 0, 0, false, 23, PROMPTS_0002},   {0, 2, 0, 0, true, 1, HINTS_0002},
    {0, 3, 0, 0, false, 10, PROMPTS_0003},   {0, 4, 0, 0, false, 9, PROMPTS_0004},
    {0, 5, 0, 0, false, 8, PROMPTS_0005},    {0, 6, 0, 0, false, 37, PROMPTS_0006},
    {0, 7, 0, 0, false, 69, PROMPTS_0007},   {1, 0, 0, 0, false, 45, PROMPTS_01},
    {2, 0, 0, 0, false, 14, PROMPTS_02},     {3, 0, 0, 0, false, 18, PROMPTS_03},
    {4, 0, 0, 0, false, 11, PROMPTS_04},     {5, 0, 0, 0, false, 44, PROMPTS_05},
    {6, 0, 0, 0, false, 33, PROMPTS_06},     {6, 2, 0, 0, false, 36, PROMPTS_0602},
    {6, 2, 0, 0, true, 6, HINTS_0602},       {7, 0, 0, 0, false, 146, PROMPTS_07},
    {8, 0, 0, 0, false, 35, PROMPTS_08},     {8, 0, 0, 0, true, 3, HINTS_08},
    {8, 16, 0, 0, false, 63, PROMPTS_0816},  {9, 0, 0, 0, false, 11, PROMPTS_09},
    {10, 0, 0, 0, false, 46, PROMPTS_10},    {10, 0, 0, 0, true, 15, HINTS_10},
    {11, 0, 0, 0, false, 23, PROMPTS_11},    {10, 0, 0, 0, true, 2, HINTS_10_SECOND},
    {12, 0, 0, 0, false, 56, PROMPTS_12},    {13, 0, 0, 0, false, 55, PROMPTS_13},
    {14, 0, 0, 0, false, 40, PROMPTS_14},    {15, 0, 0, 0, false, 69, PROMPTS_15},
    {16, 0, 0, 0, false, 130, PROMPTS_16},   {16, 1, 0, 0, false, 28, PROMPTS_1601},
    {16, 16, 0, 0, false, 13, PROMPTS_1616}, {17, 0, 0, 0, false, 18, PROMPTS_17},
    {18, 1, 0, 0, false, 31, PROMPTS_1801},  {18, 2, 0, 0, false, 56, PROMPTS_1802},
    {1, 1, 5, 0, false, 10, PROMPTS_010105},
};

struct Table {
  const TableSpec* spec;
  std::vector<Prompt36> prompts;
  std::vector<Hint56> hints;
};

// Before start-up sets them, the count words hold four blanks.
template <std::size_t N>
void fill_built_in(std::vector<PromptText<N>>& records, const TableSpec& spec) {
  records.assign(static_cast<std::size_t>(spec.records), PromptText<N>());
  for (std::size_t i = 0; i < records.size() && i < spec.texts.size(); ++i) records[i].set(spec.texts[i]);
  for (PromptText<N>& r : records) r.count = BLANK_COUNT_WORD;
}

void fill_built_in(Table& t) {
  if (t.spec->hint)
    fill_built_in(t.hints, *t.spec);
  else
    fill_built_in(t.prompts, *t.spec);
}

std::vector<Table>& tables() {
  static std::vector<Table> all = [] {
    std::vector<Table> t;
    for (const TableSpec& spec : TABLE_SPECS) {
      t.push_back(Table{&spec, {}, {}});
      fill_built_in(t.back());
    }
    return t;
  }();
  return all;
}

Table* find_table(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, bool hint, std::int32_t nth) {
  for (Table& t : tables()) {
    const TableSpec& s = *t.spec;
    if (s.a == a && s.b == b && s.c == c && s.d == d && s.hint == hint && --nth == 0) return &t;
  }
  return nullptr;
}

// The count of a table record: the position of its last non-blank among
// the first `considered` characters, at most `most`.
template <std::size_t N>
void set_count_from_text(PromptText<N>& r, std::size_t considered, std::size_t most) {
  r.count = static_cast<std::int32_t>(std::min(trimmed_length(std::string_view(r.text, considered)), most));
}

template <std::size_t N>
void read_table_file(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::span<PromptText<N>> table,
                     std::size_t considered, std::size_t most) {
  MenuTextFile file(engine_startup.cad_home + "menus/" + menu_key_digits(a, b, c, d) + ".msg");
  std::string line;
  bool ended = !file.is_open();
  std::size_t given = 0;
  for (PromptText<N>& r : table) {
    if (!ended) {
      const MenuTextFile::Line kind = file.read(line, N);
      if (kind == MenuTextFile::Line::End) {
        ended = true;
      } else {
        ++given;
        if (kind == MenuTextFile::Line::Text) r.set(line);  // a bad line keeps the built-in text
      }
    }
    set_count_from_text(r, considered, most);
  }
  if (file.is_open() && given < table.size())
    file.note("only " + std::to_string(given) + " of " + std::to_string(table.size()) +
              " lines; the other records keep their built-in texts");
}

struct BuiltInStatusField {
  std::int32_t x;
  std::string_view caption;
};
constexpr BuiltInStatusField BUILT_IN_STATUS_FIELDS[STATUS_FIELDS] = {
    {0, "Pen #:"},
    {80, "Level:"},
    {180, "Color:"},
    {330, "Entity Font:"},
    {545, "Weight:   Raster Units"},
    {730, "Z:"},
    {850, "WrkView:"},
    {0, "Zoom Factor:"},
    {180, "Char Size:"},
    {390, "Drafting Dec. Places:"},
    {600, "Construction Plane View:"},
    {820, "Autosave:"},
};
constexpr std::size_t CAPTION_CHARS = 32;
constexpr std::size_t BANNER_LINE_CHARS = 38;

void set_status_field(int k, std::int32_t x, std::string_view caption) {
  caption = caption.substr(0, std::min(caption.size(), CAPTION_CHARS));
  status_field_x[k] = x;
  std::fill(status_field_captions[k], status_field_captions[k] + CAPTION_CHARS, ' ');
  std::copy(caption.begin(), caption.end(), status_field_captions[k]);
  status_field_lengths[k] = static_cast<std::int32_t>(trimmed_length(caption)) + 2;
}

void set_built_in_status_fields() {
  for (int k = 0; k < STATUS_FIELDS; ++k)
    set_status_field(k, BUILT_IN_STATUS_FIELDS[k].x, BUILT_IN_STATUS_FIELDS[k].caption);
}

// An integer of up to five digits, with blanks around it and an optional
// sign; an empty field reads as 0.
bool read_field_integer(std::string_view s, std::int32_t& value) {
  const std::optional<std::int64_t> v = blank_padded_integer(s, 5);
  if (!v) return false;
  value = static_cast<std::int32_t>(*v);
  return true;
}

StartupMenu make_menu(std::string_view title, std::int32_t count, std::string_view options) {
  StartupMenu m;
  if (!title.empty()) m.title.set(title);
  m.options = OptionList<STARTUP_MENU_CHARS>(count, options);
  return m;
}

constexpr std::string_view COLOUR_NAMES =
    "White*Red*Green*Blue*Magenta*Yellow*Cyan*Gold*Skyblue*Tan*Purple*Pink*Deep Pink*Orange*Sea Green*Black*";

void set_built_in_startup_menus() {
  location_menu =
      make_menu("", 5, "Crosshair Position*Key In Coordinates*Choose Point*Lower Left Corner*Go Straight To Delta*");
  move_location_menu = make_menu("", 4, "Crosshair Position*Key In Coordinates*Choose Point*Delta*");
  // Dialog mode offers the default colour in place of white.
  const std::string colours = ICNTL.dialog_mode == 1
                                  ? "Default" + std::string(COLOUR_NAMES.substr(COLOUR_NAMES.find('*')))
                                  : std::string(COLOUR_NAMES);
  colour_name_menu = make_menu("", 16, colours);
  line_font_menu = make_menu("", 11,
                             "Solid*Short Dash*Phantom*Centerline*Medium Dash*Long Dash*Dash Dot*Dash Dot Dot*"
                             "Dash Dash Dot*Dotted*Set Set Specifications*");
  text_origin_menu = make_menu("Text Origin Mode", 4, "Crosshair Position*Key In Coordinates*Delta*Automatic*");
  on_off_menu = make_menu("", 2, "On*Off*");
}

constexpr std::int32_t LABEL_FILE_KEYS[] = {1, 2, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18};

}  // namespace

std::int32_t status_field_x[STATUS_FIELDS];
char status_field_captions[STATUS_FIELDS][32];
std::int32_t status_field_lengths[STATUS_FIELDS];

StartupMenu location_menu;
StartupMenu move_location_menu;
StartupMenu colour_name_menu;
StartupMenu line_font_menu;
StartupMenu text_origin_menu;
StartupMenu on_off_menu;

namespace {
// The built-in texts stand from the program's start.
const bool built_in_texts_set = [] {
  set_built_in_status_fields();
  set_built_in_startup_menus();
  return true;
}();
}  // namespace

std::string_view prompt_table_text(std::span<const Prompt36> table, std::size_t k) {
  if (k < 1 || k > table.size()) return {};
  const std::string_view text = table[k - 1].view();
  return text.substr(0, trimmed_length(text));
}

std::string_view status_value_text(StatusValue v) {
  // A prompt file may replace them.
  if (v < STATUS_ON || v > STATUS_NO) return {};
  return prompt_table_text(prompt_table(0, MODAL_TABLE), static_cast<std::size_t>(v));
}

TableRecords message_records(std::int32_t n) {
  if (n >= 34 && n <= 40) n = 6;  // the same text
  for (const MessageRow& row : MESSAGE_ROWS)
    if (row.n == n) return row.records;
  return {};
}

std::span<Prompt36> prompt_table(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  Table* t = find_table(a, b, c, d, false, 1);
  return t ? std::span<Prompt36>(t->prompts) : std::span<Prompt36>();
}

std::span<Hint56> hint_table(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t nth) {
  Table* t = find_table(a, b, c, d, true, nth);
  return t ? std::span<Hint56>(t->hints) : std::span<Hint56>();
}

void read_prompt_file(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::span<Prompt36> table) {
  read_table_file(a, b, c, d, table, 35, 34);
}

void read_hint_file(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::span<Hint56> table) {
  read_table_file(a, b, c, d, table, 55, 55);
}

void read_label_file(std::int32_t a, std::span<FormLabel> table) {
  MenuTextFile file(engine_startup.cad_home + "menus/" + menu_key_digits(a, 0, 0, 0) + ".inp");
  std::string line;
  for (std::size_t i = 0;; ++i) {
    const MenuTextFile::Line kind = file.read(line, sizeof(FormLabel::text));
    if (kind == MenuTextFile::Line::End) break;
    if (i >= table.size()) {
      file.note("the lines after the table's " + std::to_string(table.size()) + " labels are ignored");
      break;
    }
    if (kind != MenuTextFile::Line::Text) continue;
    std::fill(std::begin(table[i].text), std::end(table[i].text), ' ');
    std::copy(line.begin(), line.end(), table[i].text);
  }
}

void read_banner_file() {
  MenuTextFile file(engine_startup.cad_home + "menus/banner");
  std::string line;
  for (int k = 0;; ++k) {
    const MenuTextFile::Line kind = file.read(line, BANNER_LINE_CHARS);
    if (kind == MenuTextFile::Line::End) break;
    if (k >= STATUS_FIELDS) {
      file.note("the lines after the first " + std::to_string(STATUS_FIELDS) + " are ignored");
      break;
    }
    if (kind != MenuTextFile::Line::Text) continue;
    const std::size_t slash = line.find('/');
    std::int32_t x = 0;
    if (slash == std::string::npos || !read_field_integer(std::string_view(line).substr(0, slash), x)) {
      file.note("line " + std::to_string(k + 1) + " is not a position, '/' and a caption; the field keeps its own");
      continue;
    }
    set_status_field(k, x, std::string_view(line).substr(slash + 1));
  }
}

void load_prompt_tables() {
  for (Table& t : tables()) {
    fill_built_in(t);
    const TableSpec& s = *t.spec;
    if (s.hint)
      read_hint_file(s.a, s.b, s.c, s.d, t.hints);
    else
      read_prompt_file(s.a, s.b, s.c, s.d, t.prompts);
  }

  set_built_in_startup_menus();
  for (auto [menu, a, b, c] : {std::tuple{&location_menu, 0, 4, 0}, std::tuple{&move_location_menu, 0, 5, 0},
                               std::tuple{&colour_name_menu, 0, 6, 0}, std::tuple{&line_font_menu, 5, 1, 0},
                               std::tuple{&text_origin_menu, 16, 1, 3}, std::tuple{&on_off_menu, 0, 9, 0}})
    load_menu_file(a, b, c, 0, menu->title, menu->options);

  for (std::int32_t a : LABEL_FILE_KEYS) read_label_file(a, form_label_table(a));

  set_built_in_status_fields();
  read_banner_file();
}
