// The drawing list of the current folder.
//
//   patterns            the "LIST ..." request
//   records and lines   what a file's records give, the list line
//   page                heading, lines, cells, the page menu
#include "engine/files/drawing_list.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/byte_files.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/number_text.h"
#include "engine/exec/text_utils.h"
#include "engine/files/drawing_names.h"
#include "engine/files/listing_screen.h"
#include "engine/files/pick_list.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_record.h"
#include "engine/store/directory_listing.h"
#include "engine/store/file_utilities.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"

namespace {

// ---- records and lines -------------------------------------------------------

constexpr std::size_t LINE_CHARS = 128;
// Keeps columns 0-80 of the list line, so "Read Only" at 72-80 just fits and a mark placed at 82
// stays off the console.
constexpr std::size_t CONSOLE_LINE_CHARS = 81;
// Seven four-byte words hold the 28 characters of a drawing name.
constexpr std::int32_t NAME_WORDS = 7;
// The word numbers count from 1 and the record arrays from 0, hence the - 1 here and in the
// constants below.
constexpr std::int32_t ENTRY_SHEET = entry_word::sheet - 1;
constexpr std::int32_t ENTRY_RELEASED = entry_word::released - 1;
constexpr std::int32_t ENTRY_DATE = entry_word::date - 1;
constexpr std::int32_t ENTRY_BLOCKS = entry_word::block_total - 1;
constexpr std::int32_t HEADER_RELEASE = header_word::release_chars - 1;
constexpr std::int32_t HEADER_IDENTITY_MARK = header_word::identity_mark - 1;
constexpr std::int32_t HEADER_IDENTITY_NAME = header_word::identity_name - 1;
constexpr std::int32_t HEADER_IDENTITY_SHEET = header_word::identity_sheet - 1;
constexpr std::int32_t RELEASED_BITS = 7;
constexpr float KILOBYTES_PER_BLOCK = 0.512f;
constexpr std::string_view DO_NOT_RETRIEVE = "DO NOT RETRIEVE";

// Puts `text` into the line so that it ends at column `last`, starting no
// earlier than `first` (a longer text keeps its first characters).
void put_ending_at(std::string& line, std::string_view text, std::size_t first, std::size_t last) {
  // The columns are inclusive. With first 29 and last 32 there is room for 4 characters, and "12"
  // lands in columns 31-32. As many characters are replaced as are put in, so the line keeps its
  // length and later columns do not move.
  const std::size_t room = last - first + 1;
  text = text.substr(0, std::min(text.size(), room));
  line.replace(last + 1 - text.size(), text.size(), text);
}

// Cuts the text at the end of the line, so the line stays 128 characters long. `first` must not
// exceed LINE_CHARS, or the unsigned subtraction wraps and nothing is cut.
void put_from(std::string& line, std::string_view text, std::size_t first) {
  text = text.substr(0, std::min(text.size(), LINE_CHARS - first));
  line.replace(first, text.size(), text);
}

// 28 characters of words, NULs shown as blanks.
std::string text_of_words(const std::int32_t* words) {
  // Copies 28 bytes in memory order, so seven words must be readable from `words`, and they must
  // already be in this machine's character order.
  std::string text(static_cast<std::size_t>(DRAWING_NAME_CHARS), ' ');
  std::memcpy(text.data(), words, text.size());
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

void swap_words(std::int32_t* words, std::int32_t n) {
  for (std::int32_t k = 0; k < n; ++k) swap_word_bytes(words[k]);
}

// Rebuilds the file name that the records stand for, without a folder, so that it can be compared
// with a bare name from the listing.
std::string file_name_of_entry(const DrawingRecords& r) {
  return drawing_file_name("", text_of_words(&r.entry[0]), r.entry[ENTRY_SHEET]);
}

// The sheet text of the identification words: a number, else "0".
std::int32_t identity_sheet(const DrawingRecords& r, std::string& shown) {
  char text[4];
  std::memcpy(text, &r.header[HEADER_IDENTITY_SHEET], sizeof text);
  // The sheet may stand anywhere in its four characters: the trim takes the blanks behind it, and
  // the search below skips those in front.
  const std::string_view digits = trimmed_field(std::string_view(text, sizeof text));
  std::size_t first = digits.find_first_not_of(' ');
  const std::string_view number = first == std::string_view::npos ? std::string_view() : digits.substr(first);
  const bool is_number =
      !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!is_number) {
    shown = "0";
    return 0;
  }
  // The digits are shown as stored, leading zeros included: "007" is shown so and returned as 7.
  // Four digits at most keep std::stoi in range.
  shown = std::string(number);
  return std::stoi(shown);
}

}  // namespace

std::vector<std::string> drawing_list_patterns(std::string_view drawing_name) {
  const std::string_view name = trimmed_field(drawing_name);
  std::vector<std::string> patterns;
  // Only the spellings "LIST " and "list " followed by at least one more character make a request;
  // "List A" falls through to the patterns for all drawings.
  if (name.size() > 5 && (name.substr(0, 5) == "LIST " || name.substr(0, 5) == "list ")) {
    const std::string_view words = name.substr(5);
    std::size_t at = 0;
    while (at < words.size()) {
      // Without a further separator the word runs to the end of the text. "A1 B2//C3" gives
      // A1.dwg, B2.dwg and C3.dwg: the empty word between the two slashes has end == at and is
      // skipped.
      const std::size_t end = std::min(words.find_first_of(" /", at), words.size());
      if (end > at) patterns.push_back(std::string(words.substr(at, end - at)) + ".dwg");
      at = end + 1;
    }
  }
  // Also reached by a request made of separators alone, such as "LIST /", so the result is never
  // empty.
  if (patterns.empty()) patterns = {"*.dwg", "*.DWG"};
  return patterns;
}

// Fills fixed columns of a blank line. show_columns cuts the same columns out again and show_entry
// takes the cell's name from the first 28, so a column moved here must be moved there too.
std::string drawing_list_line(const DrawingListEntry& e) {
  std::string line(LINE_CHARS, ' ');
  put_from(line, std::string_view(e.name).substr(0, std::min<std::size_t>(e.name.size(), DRAWING_NAME_CHARS)), 0);
  put_ending_at(line, e.sheet, 29, 32);

  char saved[20];
  std::fill(std::begin(saved), std::end(saved), ' ');  // dtbcd leaves the 20th
  dtbcd(e.saved, saved);
  // The 20 characters fill columns 35-54, right up to the size field that starts at 55.
  put_from(line, std::string_view(saved, sizeof saved), 35);

  char size[24];
  flasc(static_cast<float>(e.blocks) * KILOBYTES_PER_BLOCK, 0, size);
  put_ending_at(line, prompt_record_text(size), 55, 60);

  // The point stays at column 67 whatever the number of digits: release 12.3 puts "12" in 65-66
  // and "3" in 68.
  put_ending_at(line, std::to_string(e.release_major), 63, 66);
  line[67] = '.';
  put_from(line, std::to_string(e.release_minor).substr(0, 3), 68);

  // "Released" takes the first mark column when it stands alone and moves to 82 when "Read Only"
  // is there.
  if (e.read_only) {
    put_from(line, "Read Only", 72);
    if (e.released) put_from(line, "Released", 82);
  } else if (e.released) {
    put_from(line, "Released", 72);
  }
  return line;
}

void fix_record_byte_order(DrawingRecords& r) { fix_record_byte_order(r, ICNTL.long_drawing_names != 0); }

void fix_record_byte_order(DrawingRecords& r, bool with_identity) {
  // A mark that does not match is taken as a sign of the other byte order. After the swap the mark
  // matches if that was right; if not, header[0] still differs and list_one_file leaves the file
  // out. The sheet, date and size words are not swapped here.
  if (r.header[0] != HEADER_MARK) {
    swap_words(r.header.data(), 2);
    swap_words(r.entry.data(), NAME_WORDS);
  }
  // Rewriting the mark as "INIT" lets entry_from_records recognise the identification, and keeps a
  // second call from swapping the words back.
  if (with_identity && r.header[HEADER_IDENTITY_MARK] == char_word("TINI")) {
    swap_words(&r.header[HEADER_IDENTITY_NAME], 8);
    r.header[HEADER_IDENTITY_MARK] = char_word("INIT");
  }
}

// Chooses the name and sheet from three sources: the records when they agree with the file name,
// else the file name itself, and over both the identification words when long names are on. May
// leave the name words of `r` swapped.
DrawingListEntry entry_from_records(DrawingRecords& r, std::string_view file_name, bool read_only) {
  DrawingListEntry e;
  std::string name;
  std::int32_t sheet = r.entry[ENTRY_SHEET];
  // The name is tried in both byte orders. If the swapped one does not match either, the second
  // swap restores the words as they came.
  if (file_name_of_entry(r) != file_name) {
    swap_words(r.entry.data(), NAME_WORDS);
    if (file_name_of_entry(r) != file_name) swap_words(r.entry.data(), NAME_WORDS);
  }
  if (file_name_of_entry(r) == file_name) {
    name = text_of_words(&r.entry[0]);
    e.sheet = std::to_string(sheet);
  } else {
    const NameAndSheet taken = name_and_sheet_from_file_name(file_name);
    name.assign(taken.name, sizeof taken.name);
    e.sheet = std::to_string(taken.sheet);
  }
  // Comes last so that it replaces the name and sheet found above, even for a file renamed on
  // disk.
  if (ICNTL.long_drawing_names != 0 && r.header[HEADER_IDENTITY_MARK] == char_word("INIT")) {
    name = text_of_words(&r.header[HEADER_IDENTITY_NAME]);
    identity_sheet(r, e.sheet);
  }
  e.name = name;
  e.saved = {r.entry[ENTRY_DATE], r.entry[ENTRY_DATE + 1]};
  e.blocks = r.entry[ENTRY_BLOCKS];
  // The release is read as single bytes, major first, so its value does not depend on the byte
  // order of integers.
  unsigned char release[4];
  std::memcpy(release, &r.header[HEADER_RELEASE], sizeof release);
  e.release_major = release[0];
  e.release_minor = release[1];
  e.read_only = read_only;
  // One set bit among the lowest three is enough to mark the drawing released.
  e.released = (r.entry[ENTRY_RELEASED] & RELEASED_BITS) != 0;
  return e;
}

namespace {

// ---- page --------------------------------------------------------------------

constexpr std::int32_t LISTING_END_OPTION = 76;  // the code of 'L'
constexpr std::int32_t PAGE_FOOT_PIXELS = 15;
constexpr std::string_view COLUMN_HEADING = "Name              Sheet    Time       Date    Kbytes  Release   ";

enum class PageChoice { next, last, end };

// The sheet a cell keeps for a shown entry.
std::int32_t cell_sheet(const DrawingListEntry& e) {
  // At most nine characters are accepted, so the largest value, 999999999, fits the 32-bit result.
  // A lone "-" passes this test because no characters are left to check, and is turned away in the
  // return below.
  const bool number = !e.sheet.empty() && e.sheet.size() <= 9 &&
                      std::all_of(e.sheet.begin() + (e.sheet[0] == '-' ? 1 : 0), e.sheet.end(),
                                  [](char c) { return c >= '0' && c <= '9'; });
  return number && e.sheet != "-" ? std::stoi(e.sheet) : 0;
}

// Draws one page at a time. show_heading must come first: it sets the left edge and first line and
// starts the pick list. Each line then shown adds one pick cell and moves y_ down by a line
// height, full() tells when to stop, and new_page() starts over beneath the same heading.
class DrawingListPage {
 public:
  DrawingListPage() : s_(begin_listing_screen()) {}

  // The heading; the pick list set up without cells.
  void show_heading() {
    const std::int32_t w = s_.char_width;
    const std::int32_t h = s_.line_height;
    const std::int32_t margin = 37 * w;
    const std::int32_t centre = (margin + s_.right) / 2;
    // Heights grow upwards, so going down subtracts. y is a double so that steps of 1.1 lines add
    // up exactly enough: with h = 15 each is 16.5, cut to whole pixels only when drawn.
    double y = s_.top - 3.0 * h;
    show_centred_text(s_, "On-Line Drawing List", centre, static_cast<std::int32_t>(y));
    y -= 1.1 * h;
    show_centred_text(s_, listing_date_time_text(), centre, static_cast<std::int32_t>(y));
    y -= 1.1 * h;
    show_centred_text(s_, "Directory:  " + listing_current_folder(), centre, static_cast<std::int32_t>(y));
    // The list starts 40 characters left of the centre but never left of the margin. With w = 10,
    // a right edge of 1200 gives centre 785 and start 385; a right edge of 1000 gives centre 685,
    // and the margin of 370 wins over 285.
    x0_ = std::max(centre - 40 * w, margin);
    y -= 1.1 * h;
    if (listing_on_console()) {
      show_listing_text(COLUMN_HEADING, x0_, static_cast<std::int32_t>(y));
    } else {
      const double columns[] = {14, 31, 40, 49, 58, 67.5};
      const char* labels[] = {"Name", "Sheet", "Time", "Date", "Kbytes", "Release"};
      for (int i = 0; i < 6; ++i)
        show_centred_text(s_, labels[i], x0_ + static_cast<std::int32_t>(columns[i] * w), static_cast<std::int32_t>(y));
    }
    y -= 1.5 * h;
    first_line_ = y_ = static_cast<std::int32_t>(y);
    start_pick_list(x0_, s_.top - first_line_ - 2 * h + s_.descent);
  }

  void show_error() { show_listing_error(s_, ErrorPlace::from_x, x0_ + 28 * s_.char_width, y_); }

  // A line that cannot be read: drawn whole, its cell not to be opened.
  void show_unreadable(std::string_view file_name) {
    // This line takes a cell like a normal one, so the number of cells and the number of lines on
    // the page stay equal.
    const std::string line = std::string(file_name) + "  Access Denied";
    (void)add_pick_cell(DO_NOT_RETRIEVE, 0);
    show_listing_text(line, x0_, y_);
    y_ -= s_.line_height;
  }

  void show_entry(const DrawingListEntry& e) {
    const std::string line = drawing_list_line(e);
    (void)add_pick_cell(line.substr(0, DRAWING_NAME_CHARS), cell_sheet(e));
    if (listing_on_console()) {
      show_listing_text(std::string_view(line).substr(0, CONSOLE_LINE_CHARS), x0_, y_);
    } else {
      show_columns(line);
    }
    y_ -= s_.line_height;
  }

  // y_ is where the next line would go, so the test is made after a line is shown. Either limit
  // ends the page: the foot of the screen or the number of cells.
  bool full() const { return y_ <= s_.bottom + PAGE_FOOT_PIXELS || pick_cell_count() >= MOST_PICK_CELLS; }

  // The page menu; "Enter Drawing Name" only when the list was not entered
  // from the operations menu.
  PageChoice ask_page_menu() {
    static Prompt36 title("List Options");
    static OptionList<120> options(3, "Next Page*Last Page*Enter Drawing Name*");
    load_menu_file(6, 1, 3, 0, title, options);
    if (listing_on_console()) show_listing_text("", x0_, y_);
    // The menu is asked with copies, so cutting the count for this asking leaves the loaded
    // options whole.
    Prompt36 asked = title;
    OptionList<120> offered = options;
    offered.count = std::min(offered.count, CMDSTA.link == LINK_OPERATIONS_MENU ? 2 : 3);
    ig02(asked, offered);
    // Key status 0 ends the list whatever the reply holds. With a negative status reply 3 ends it
    // and reply 2 goes back a page; other combinations go on to the next page.
    if (CMDSTA.key_status == 0 || (CMDSTA.key_status < 0 && CMDSTA.reply == 3)) return PageChoice::end;
    return CMDSTA.key_status < 0 && CMDSTA.reply == 2 ? PageChoice::last : PageChoice::next;
  }

  void new_page() {
    // The line position and the cells must be reset together, since full() looks at both and would
    // otherwise report the new page full at once.
    erase_listing_area(s_, x0_, first_line_);
    y_ = first_line_;
    clear_pick_page();
  }

 private:
  void show_columns(const std::string& line) {
    // Each field is placed at its own x, measured in character widths from the left edge, so a
    // column does not depend on how wide the text before it was drawn.
    const std::int32_t w = s_.char_width;
    auto cols = [&](std::size_t first, std::size_t last) {
      return std::string(trimmed_field(std::string_view(line).substr(first, last - first + 1)));
    };
    show_listing_text(cols(0, 27), x0_, y_);
    show_right_aligned_text(s_, cols(29, 32), x0_ + 33 * w, y_);
    show_listing_text(line.substr(37, 5), x0_ + static_cast<std::int32_t>(39.5 * w) - 2 * w, y_);
    show_listing_text(line.substr(45, 10), x0_ + 52 * w - listing_text_width(s_, std::string_view(line).substr(44, 8)),
                      y_);
    show_right_aligned_text(s_, cols(55, 60), x0_ + 61 * w, y_);
    show_listing_text(line.substr(66, 3), x0_ + static_cast<std::int32_t>(67.5 * w) - w, y_);
    show_listing_text(cols(72, 89), x0_ + 72 * w, y_);
  }

  ListingScreen s_;
  std::int32_t x0_ = 0;
  std::int32_t first_line_ = 0;
  std::int32_t y_ = 0;
};

bool ends_with(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

bool file_exists(const std::string& name) { return check_file_access(name, ACCESS_EXISTS) == 0; }

// Lists one file of the listing; false when it is left out.
bool list_one_file(DrawingListPage& page, std::string name) {
  std::int32_t state = 0;
  check_file_access_state(name, state);
  DrawingRecords r;
  bool have_records = false;
  bool read_only = state == FILE_STATE_READ_ONLY;
  // A file may be unreadable because it is the drawing open here. Its records are then read
  // through the open file, and ICNTL tells whether it is read only, since the state cannot. Other
  // unreadable files still get a line.
  if (state == FILE_STATE_NOT_READABLE) {
    if (!drawing_file_open_here(name)) {
      page.show_unreadable(name);
      return true;
    }
    have_records = read_open_drawing_records(r);
    read_only = ICNTL.drawing_read_only == 1;
  }
  // Showing the list can rename files on disk: "PART.DWG" becomes "PART.dwg". If the rename fails,
  // the old name is kept and used below.
  if (ends_with(name, ".DWG")) {
    const std::string lower = name.substr(0, name.size() - 4) + ".dwg";
    if (file_exists(lower)) return false;  // the lower-case file has its own line
    if (rename_file_replacing(name, lower) == 0) name = lower;
  }
  if (!have_records && file_exists(name)) read_drawing_records(name, r);
  // Must run before the mark is tested below, because a header in the other byte order matches
  // only after its swap. Records never read hold a zero mark and fail that test.
  fix_record_byte_order(r);
  DrawingListEntry e = entry_from_records(r, name, read_only);
  if (r.header[0] != HEADER_MARK) return false;
  page.show_entry(e);
  return true;
}

}  // namespace

// The first record and the header record of the drawing being edited.
bool read_open_drawing_records(DrawingRecords& r) {
  std::int32_t first = 0, second = 0;
  rewind_drawing_file();
  // The two reads go forward from the start of the file, so their order decides which record lands
  // where.
  read_drawing_record(r.entry, DIRECTORY_ENTRY_WORDS, first);
  read_drawing_record(r.header, RECORD_WORDS, second);
  rewind_drawing_file();
  // Clearing the first word is enough: without the mark the list leaves the file out.
  if (second != 0) r.header[0] = 0;
  return first == 0;
}

void read_drawing_records(const std::string& name, DrawingRecords& r) {
  std::int32_t status = 0;
  open_second_drawing_file(name, status);
  // When the file cannot be opened `r` is not touched, so the caller should pass freshly made
  // records.
  if (status != 0) return;
  std::int32_t first = 0, second = 0, closed = 0;
  read_second_drawing_record(r.entry, DIRECTORY_ENTRY_WORDS, first);
  read_second_drawing_record(r.header, RECORD_WORDS, second);
  close_second_drawing_file(closed);
  if (first != 0 || second != 0) r.header[0] = 0;
}

// The names of the listing file, one a line.
std::vector<std::string> read_listing(const std::string& listing) {
  std::vector<std::string> names;
  std::FILE* f = std::fopen(listing.c_str(), "rb");
  // A listing that cannot be opened gives no names, the same as an empty one.
  if (f == nullptr) return names;
  std::string line;
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) {
    if (c == '\n') {
      names.emplace_back(trimmed_field(line));
      line.clear();
    } else {
      line.push_back(static_cast<char>(c));
    }
  }
  // Keeps a last name that has no line end after it.
  if (!line.empty()) names.emplace_back(trimmed_field(line));
  std::fclose(f);
  return names;
}

void pfm06(std::span<const std::int32_t>) {
  DrawingListPage page;
  page.show_heading();

  std::array<char, 260> scratch{};
  std::int32_t length = 0;
  make_temp_file_name(scratch, length);
  const std::string listing(trimmed_field(std::string_view(scratch.data(), scratch.size())));
  // Without a temporary file name the result starts as a failure, which skips the scan below and
  // goes straight to the error message.
  std::int32_t result = listing.empty() ? 2 : 0;
  const std::vector<std::string> patterns =
      drawing_list_patterns(std::string_view(VIEWST.drawing_name, sizeof VIEWST.drawing_name));
  // The first pattern starts the listing and later ones are appended to it; the first failure
  // stops the scan.
  for (std::size_t i = 0; i < patterns.size() && result == 0; ++i)
    result = list_directory_to_file(listing, patterns[i], i == 0 ? LIST_NAMES : LIST_NAMES + LIST_APPEND);
  if (result != 0) {
    page.show_error();
    if (!listing.empty()) delete_named_file(listing);
    return;
  }
  const std::vector<std::string> names = read_listing(listing);

  // `next` and `page_start` index the names, not the shown lines, so names left out of the list
  // count towards a page too.
  std::size_t next = 0;
  std::size_t page_start = 0;
  std::size_t first_page_lines = 0;
  bool menu_shown = false;
  for (;;) {
    const bool at_end = next >= names.size();
    if (!at_end) {
      if (!list_one_file(page, names[next++]) || !page.full()) continue;
    } else if (!menu_shown) {
      // The names ran out before any page menu was needed, so the page stays up and the option
      // word reports it.
      CMDSTA.option_word = LISTING_END_OPTION;
      break;
    }
    if (!menu_shown) first_page_lines = next - page_start;
    menu_shown = true;
    const PageChoice choice = page.ask_page_menu();
    if (choice == PageChoice::end) break;
    if (choice == PageChoice::last) {
      // Goes back over the current page and one more, taken to be as long as the first. With 20
      // names a page, after names 40-49 back is 10 + 20 and `next` goes from 50 to 20; going back
      // past the start gives 0.
      const std::size_t back = (next - page_start) + first_page_lines;
      next = next > back ? next - back : 0;
    }
    page.new_page();
    page_start = next;
  }
  // Every way out of the loop ends here, so the temporary listing does not stay behind.
  delete_named_file(listing);
}
