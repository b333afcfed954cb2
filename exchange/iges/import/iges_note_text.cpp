// The IGES note text conversion: one general note (212) into the text an
// annotation takes over and the native notes of the strings that stand on
// their own, with each sender's special characters, fractions and stacks.
//
// Sections: the reads; spacing; characters; the pending text; notes; the
// conversion.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "engine/drafting/annotation_builders.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/view_mapping.h"
#include "engine/select/entity_words.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/views/block_viewst.h"
#include "exchange/iges/import/iges_annotations.h"
#include "exchange/iges/import/iges_attributes.h"
#include "exchange/iges/import/iges_driver.h"
#include "exchange/iges/import/iges_import_context.h"
#include "exchange/iges/import/iges_parameters.h"
#include "exchange/iges/import/iges_update_records.h"
#include "platform/units/units.h"

// Turns the strings of one general note into native notes, or into a pending text for the
// annotation that owns the note. convert_iges_note_text takes them one by one, works out size,
// font and place, translates the sender's characters, and then appends the string to
// iges_pending_note or passes it to make_note. The first of several strings waits as pending,
// because later ones may join it as a continuation, a fraction or a stacked line. The owner and
// the note state are shared globals that this code only reads, so they must be set before the
// call.
IgesPendingNote iges_pending_note;
IgesNoteOwner iges_note_owner;
IgesNoteState iges_note_state;
std::vector<std::int32_t> iges_dimension_notes;

namespace {

constexpr std::int32_t MOST_STRING_CHARS = 1008;
constexpr std::int32_t MOST_PROPERTIES = 59;
constexpr char LINE_BREAK = 127;
constexpr char DIAMETER = static_cast<char>(129);
constexpr char CADAM_Q = static_cast<char>(130);

float last_ratio = 0.0f;  // of the last string with a height, across notes
float cadam_half_line = 0.0f;  // the half line of the last note placed through a drawing view

// ---- The reads ----

std::int32_t read_int(std::int32_t& v, std::int32_t& value_status, std::int32_t start = 0) {
  return read_iges_integers(std::span<std::int32_t>(&v, 1), std::span<std::int32_t>(&value_status, 1), start);
}

template <std::size_t N>
std::int32_t read_reals(float (&v)[N]) {
  std::int32_t s[N];
  return read_iges_reals(v, s, 0);
}

// One string of a note as read.
struct NoteString {
  std::int32_t nc = 0;
  float wt = 0, ht = 0;
  std::int32_t fc = 0;
  float sl = 0, a = 0;
  float xyz[3] = {};
  std::string text;
  bool ended = false;  // the list had ended before the string
};

// Takes twelve parameters in file order: the count, two box sizes, the font, two angles, two
// skipped, three coordinates and the text. note_spacing steps over a string as one plus eleven, so
// the two must change together.
std::int32_t read_note_string(std::int32_t max_chars, NoteString& s) {
  std::int32_t vs = 0, e = 0;
  if ((e = read_int(s.nc, vs)) != 0) return e;
  // Noted now because the later reads overwrite the same status word.
  s.ended = vs == IGES_VALUE_ENDED;
  float box[2];
  if ((e = read_reals(box)) != 0) return e;
  s.wt = box[0];
  s.ht = box[1];
  if ((e = read_int(s.fc, vs)) != 0) return e;
  float angles[2];
  if ((e = read_reals(angles)) != 0) return e;
  s.sl = angles[0];
  s.a = angles[1];
  if ((e = skip_iges_parameters(2, 0)) != 0) return e;
  if ((e = read_reals(s.xyz)) != 0) return e;
  std::string buffer(static_cast<std::size_t>(max_chars), ' ');
  std::int32_t length = 0;
  if ((e = read_iges_text(buffer, length, vs, 0)) != 0) return e;
  // The buffer was filled with blanks to its full size, so it is cut to the length reported, held
  // between 0 and max_chars.
  buffer.resize(static_cast<std::size_t>(std::clamp(length, 0, max_chars)));
  s.text = buffer;
  return IGES_READ_OK;
}

// ---- Spacing ----

// The spacing factor of the note's first intercharacter spacing property
// (406 form 18), 1.1 without one. Leaves the note's own entry current.
float note_spacing() {
  // The properties stand behind the strings and a first pointer list, so both are stepped over to
  // reach them. This moves the parameter reader, and the caller therefore begins the strings again
  // from the parameter pointer. A failed read on the way gives the default of 1.1.
  float spacing = 1.1f;
  const IgesDirectoryEntry note = iges_directory_entry;
  const std::int32_t de = iges_de_number;
  std::int32_t ns = 0, vs = 0;
  if (read_int(ns, vs, note.parameter_pointer) != 0) return spacing;
  // Also stops when the list ends early, so a string count larger than the strings present does
  // not run on.
  for (std::int32_t k = 0; k < ns && vs != IGES_VALUE_ENDED; ++k) {
    std::int32_t nc = 0;
    if (read_int(nc, vs) != 0 || skip_iges_parameters(11, 0) != 0) return spacing;
  }
  std::int32_t n = 0;
  if (read_int(n, vs) != 0) return spacing;
  if (n > 0 && skip_iges_parameters(n, 0) != 0) return spacing;
  if (read_int(n, vs) != 0 || n < 1) return spacing;
  // Keeps the count within the two fixed arrays below; properties past the 59th are not looked at.
  n = std::min(n, MOST_PROPERTIES);
  std::int32_t pointers[MOST_PROPERTIES], statuses[MOST_PROPERTIES];
  if (read_iges_integers(std::span<std::int32_t>(pointers, static_cast<std::size_t>(n)),
                         std::span<std::int32_t>(statuses, static_cast<std::size_t>(n)), 0) != 0)
    return spacing;
  for (std::int32_t k = 0; k < n; ++k) {
    if (!iges_pointer_names_entry(pointers[k])) continue;
    read_iges_directory_entry(pointers[k]);
    if (iges_directory_entry.entity_type != 406 || iges_directory_entry.form != 18) continue;
    iges_de_number = pointers[k];
    std::int32_t count = 0;
    float iss[1] = {0.0f};
    std::int32_t iss_status[1];
    // The property value is a percentage of the gap between characters: 25 gives a spacing of
    // 1.25. The search ends at the first such property, even when its value cannot be read.
    if (read_int(count, vs, iges_directory_entry.parameter_pointer) == 0 && read_iges_reals(iss, iss_status, 0) == 0)
      spacing = 1.0f + iss[0] * 0.01f;
    break;
  }
  // Looking at the properties replaced the current entry, and the conversion goes on to use the
  // note's own form, view, level and status, so number and entry are both put back.
  iges_de_number = de;
  iges_directory_entry = note;
  read_iges_directory_entry(de);
  return spacing;
}

// ---- Characters ----

void special_characters(std::string& t, std::int32_t vendor, std::int32_t fc) {
  if (vendor != 1 && vendor != 5 && vendor != 9 && vendor != 10 && vendor != 12) return;
  // For vendor 9 a lone "n" is the diameter sign, while an "n" inside a longer text stays a
  // letter.
  const bool one = t.size() == 1;
  for (char& c : t) {
    if ((vendor == 1 || vendor == 5 || vendor == 10 || vendor == 12) && c == '#') c = '~';
    if (vendor == 5) {
      if (c == 'n') c = DIAMETER;
      if (c == '`') c = '~';
      if (c == 'q') c = CADAM_Q;
    }
    if (vendor == 9) {
      if (c == '\'') c = '^';
      if (c == 'n' && one) c = DIAMETER;
    }
    if (fc == 1001 && c == 'n') c = DIAMETER;
    if (fc == 1002) {
      if (c == '#') c = '^';
      if (c == '$') c = '~';
    }
    if (fc == 1003) {
      if (c == '`') c = '~';
      if (c == 'n') c = DIAMETER;
    }
    // Comes last on purpose: font 1002 has already turned "$" into "~" above, so only a "$" under
    // the other fonts becomes "^".
    if (c == '$') c = '^';
  }
}

// The sender's "%%" control codes into native characters; the width ratio
// grows so that the box keeps its width.
void autocad_codes(std::string& t, std::int32_t nc_read, float& ratio) {
  struct Code {
    std::string_view text;
    char native;
  };
  static constexpr Code CODES[] = {{"%%C", DIAMETER}, {"%%c", DIAMETER}, {"%%129", DIAMETER},
                                   {"%%D", '^'},      {"%%d", '^'},      {"%%127", '^'},
                                   {"%%P", '~'},      {"%%p", '~'},      {"%%128", '~'}};
  // Counts the characters still in the box, starting from the count in the file and at least 1, so
  // that the divisions below have a sound base.
  std::int32_t n = std::max(nc_read, 1);
  for (;;) {
    const std::size_t at = t.find("%%");
    if (at == std::string::npos) return;
    const Code* hit = nullptr;
    for (const Code& c : CODES)
      if (t.compare(at, c.text.size(), c.text) == 0) hit = &c;
    // An unlisted code ends the work, since the next search would find the same "%%" again and
    // never finish.
    if (!hit) return;
    const auto k = static_cast<std::int32_t>(hit->text.size()) - 1;
    t[at] = hit->native;
    t.erase(at + 1, static_cast<std::size_t>(k));
    // "%%C25" counts 5 characters and loses 2, so the ratio grows by 5/3 and the three left fill
    // the same box. When a code takes up the whole remaining count the ratio is left alone, which
    // avoids dividing by zero.
    if (n > k) ratio = ratio * static_cast<float>(n) / static_cast<float>(n - k);
    n -= k;
  }
}

// ---- The pending text ----

void append_pending(std::string_view s) {
  std::string& t = iges_pending_note.text;
  // The inner minimum keeps the unsigned difference from wrapping round. Text beyond the limit is
  // dropped without a message.
  const std::size_t room = IGES_PENDING_NOTE_MOST - std::min(t.size(), IGES_PENDING_NOTE_MOST);
  t.append(s.substr(0, std::min(s.size(), room)));
}

// A fraction part padded to two characters; a longer one is cut and warned of.
std::string fraction_part(const std::string& s, bool& cut) {
  cut = s.size() > 2;
  std::string p = s.substr(0, 2);
  if (p.size() == 1) p += ' ';
  return p;
}

void warn_fraction_cut() {
  write_iges_summary_line("WARNING; DIMENSION FRACTION EXCEEDED DENOMINATER");
  write_iges_summary_line("         MAXIMUM OF 64 AND WAS TRUNCATED");
}

// The denominator appended; a one-character numerator over a two-character
// denominator moves right.
void append_denominator(const std::string& text, std::size_t numerator_at) {
  bool cut = false;
  const std::string d = fraction_part(text, cut);
  if (cut) warn_fraction_cut();
  std::string& t = iges_pending_note.text;
  if (d[1] != ' ' && numerator_at + 1 < t.size() && t[numerator_at + 1] == ' ') {
    t[numerator_at + 1] = t[numerator_at];
    t[numerator_at] = ' ';
  }
  append_pending(d);
}

// ---- Notes ----

struct Placed {
  float reals[13] = {};
  std::int32_t attribute = 0;
  std::string text;
};

// The text goes in through append_pending so that the first string obeys the same length limit as
// those that join it.
void store_pending(const Placed& p) {
  std::copy_n(p.reals, 13, iges_pending_note.reals);
  iges_pending_note.attribute = p.attribute;
  iges_pending_note.text.clear();
  append_pending(p.text);
}

// Word 0 holds the attribute, word 1 the character count, and the packed characters follow from
// word 2. note_update_record relies on this order when it leaves out word 0.
std::vector<std::int32_t> note_words(std::int32_t attribute, const std::string& text) {
  std::vector<std::int32_t> w(static_cast<std::size_t>(annotation_int_count(2, static_cast<std::int32_t>(text.size()))),
                              0);
  w[0] = attribute;
  w[1] = static_cast<std::int32_t>(text.size());
  pack_text_chars(std::span<std::int32_t>(w).subspan(2), 0, text);
  return w;
}

// The update record of a note: the count word and text words, x and y.
IgesUpdateRecord note_update_record(const std::vector<std::int32_t>& words, const float (&reals)[13], std::int32_t id) {
  IgesUpdateRecord r;
  r.ints.assign(words.begin() + 1, words.end());
  const auto n = static_cast<std::int32_t>(r.ints.size());
  // The third number counts groups of six words, rounded up: 13 words give 3. The two reals are
  // padded to one group of six in the same way.
  const std::int32_t header[6] = {TYPE_NOTE, n, (n + 5) / 6, 2, 1, id};
  std::copy_n(header, 6, r.header);
  r.reals = {reals[0], reals[1], 0, 0, 0, 0};
  return r;
}

struct NoteCall {
  std::int32_t mode = 0;
  bool had_view = false;
  std::int32_t made = 0;  // notes made by this call
};

// A native note of `p`, with the header rules of an imported note; 0 when
// the previous import of a Pro/Engineer file had it already.
std::int32_t make_note(NoteCall& call, Placed p) {
  const std::int32_t vendor = SYSMOD.iges_vendor;
  const std::int32_t native = iges_note_owner.native_type;
  const std::vector<std::int32_t> words = note_words(p.attribute, p.text);
  if (vendor == IGES_VENDOR_PRO_ENGINEER) {
    if (ICNTL.iges_colour_override > 0) SYSMOD.colour_used = 1;
    if (ICNTL.iges_update_choice == 1 &&
        iges_record_unchanged_in_previous_import(note_update_record(words, p.reals, 0)))
      return 0;
  }
  if (vendor == 12 && native >= 33 && native <= 36 && iges_note_state.view != 0 && iges_note_state.status[3] != '1') {
    // z is real 3, after the height in real 2, so the point is gathered from reals 0, 1 and 3.
    float q[3] = {p.reals[0], p.reals[1], p.reals[3]};
    gm15(q, iges_note_state.matrix, q);
    const float s = iges_note_state.scale;
    for (float& c : q) c *= s;
    p.reals[2] *= s;
    if (const IgesDrawingView* d = iges_drawing_view_of(iges_note_state.view)) {
      p.reals[0] = q[0] + d->x_offset;
      p.reals[1] = q[1] + d->y_offset;
    }
    p.reals[3] = q[2];
  }
  std::int32_t id = 0, st = 0;
  eu11(TYPE_NOTE, 1, static_cast<std::int32_t>(words.size()), words.data(), 13, p.reals, id, st);
  if (id <= 0) return 0;
  ++call.made;
  if (vendor == IGES_VENDOR_PRO_ENGINEER) {
    if (units::is_open(IGES_UPDATE_UNIT_THIS))
      (void)write_iges_update_record(IGES_UPDATE_UNIT_THIS, note_update_record(words, p.reals, id));
    if (ICNTL.iges_update_mode == 2) iges_kept_entities.push_back(id);
  }
  // Pushed for each note made. The conversion counts on this when it takes the last record off
  // again in mode 0.
  iges_entity_map.push_back({iges_note_owner.de_number, id, iges_directory_entry.view, 0});
  if (vendor == 12 && native == TYPE_LINEAR_DIMENSION) iges_dimension_notes.push_back(id);
  const IgesDirectoryEntry& e = iges_directory_entry;
  // The header flags and level are set between eu02 and eu03 for the same id, and must stay
  // between them.
  eu02(id);
  ENTHDR.flag_21 = call.had_view ? 1 : 0;
  set_iges_level(e.level);
  if (e.status_char(2) != '0' && e.status_char(2) != ' ') ENTHDR.flag_18 = 1;
  if (native == -TYPE_NOTE || ((vendor == IGES_VENDOR_CADAM || vendor == 12) && native >= 33 && native <= 36 &&
                               iges_note_state.status[3] == '1'))
    ENTHDR.flag_22 = 1;
  eu03(id);
  return id;
}

// The note through its drawing view, when the drawing has views; true
// then (the note is made in the model view).
bool place_in_drawing_view(Placed& p, const float (&m)[12], float scale) {
  if (iges_drawing_views.empty()) return false;
  if (iges_directory_entry.view == 0) return true;
  float q[3] = {p.reals[0], p.reals[1], p.reals[3]};
  map05(q, q);
  gm15(q, m, q);
  for (float& c : q) c *= scale;
  p.reals[2] *= scale;
  cadam_half_line = p.reals[2] * 0.5f * p.reals[7];
  if (const IgesDrawingView* d = iges_drawing_view_of(iges_directory_entry.view)) {
    p.reals[0] = q[0] + d->x_offset;
    p.reals[1] = q[1] + d->y_offset;
    p.reals[3] = q[2];
    // The text angle turns with the view, or the note would stand at its old slope in the new
    // place.
    p.reals[4] += iges_drawing_view_turn(m);
  }
  return true;
}

// Whether the note's status lets this call convert it: a physically
// dependent note only through its owner, another only by the driver.
bool dependency_allows(std::int32_t mode) {
  // The fourth status character is reduced to dependent or not: blank and 2 count as 0, and 3
  // counts as 1. A note with status "00010000" is therefore refused in mode 0 and taken in mode 1.
  // Another character passes in either mode, but only while no owner type is set.
  char c = iges_directory_entry.status_char(4);
  if (c == ' ' || c == '2') c = '0';
  if (c == '3') c = '1';
  const char want = mode == 0 ? '0' : '1';
  if (iges_note_owner.type != 0) return c == want;
  return !(c == '0' || c == '1') || c == want;
}

}  // namespace

// Reads the integers and reals of a live entity, lets the callback alter the reals, and writes
// both back under the same id, so references to the note stay good. An id of 0 or a deleted entity
// is passed over.
void change_iges_note_reals(std::int32_t id, void (*change)(std::vector<float>& reals, const void* context),
                            const void* context) {
  if (id <= 0 || !is_live_entity(id)) return;
  eu04(id);
  const std::vector<std::int32_t> ints = current_entity_ints();
  std::vector<float> reals = current_entity_reals();
  change(reals, context);
  std::int32_t status = 0;
  eu11a(id, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()), reals.data(),
        status);
}

// Clears what passes from one note to the next: the last width ratio, the half line, the pending
// text and the list of dimension notes. The owner and the note state are left as they are.
void reset_iges_note_text() {
  last_ratio = 0.0f;
  cadam_half_line = 0.0f;
  iges_pending_note = IgesPendingNote{};
  iges_dimension_notes.clear();
}

// ---- The conversion ----

void convert_iges_note_text(std::int32_t mode, std::int32_t& max_chars, std::int32_t& status) {
  status = 0;
  if (max_chars > MOST_STRING_CHARS) max_chars = MOST_STRING_CHARS;
  const std::int32_t most = std::max(max_chars, 1);
  NoteCall call{mode, iges_directory_entry.view != 0, 0};
  if (!dependency_allows(mode)) return;
  const std::int32_t vendor = SYSMOD.iges_vendor;
  const std::int32_t native = iges_note_owner.native_type;
  const float u = SYSMOD.iges_unit_factor;
  const float spacing = note_spacing();
  IgesPlacement placement;
  if (!place_iges_entry(placement, status)) return;
  float view_matrix[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  float view_scale = 1.0f;
  if (iges_directory_entry.view != 0)
    if ((status = get_iges_view_transform(view_matrix, view_scale)) != 0) return;
  // The current view is switched to the model view around make_note and must be put back after
  // each note, so the value on entry is kept.
  const std::int32_t kept_view = VIEWST.current_view;
  iges_pending_note = IgesPendingNote{};
  bool vendor8_rejected = false;
  const std::int32_t note_form = iges_directory_entry.form;
// Reached a second time when a vendor 8 note proves not to be a fraction. Reading begins again at
// the parameter pointer and the locals below start afresh. No note has been made by then, so
// nothing is doubled.
restart:
  std::int32_t ns = 0, vs = 0;
  if (const std::int32_t e = read_int(ns, vs, iges_directory_entry.parameter_pointer); e != 0) {
    // For this vendor a bad count is written to the summary and the status stays 0, so the caller
    // sees no error.
    if (vendor == IGES_VENDOR_CADAM) {
      write_iges_summary_line("AN ERROR EXISTS AT PARAMETER RECORD" + units::format_integer(iges_parameter_record, 10));
      return;
    }
    status = e;
    return;
  }
  const std::int32_t form = vendor8_rejected ? note_form : iges_directory_entry.form;
  const bool stack = form == 6 || form == 7 || form == 8;
  bool pending_made = false, pending_set = false;
  float previous[2] = {0, 0}, y1 = 0, pitch = 0;
  bool cadam_adjusted = false;
  std::size_t numerator_at = 0;
  bool deferred_warning = false;
  std::int32_t last_made = 0;
  for (std::int32_t i = 1; i <= ns; ++i) {
    NoteString s;
    if ((status = read_note_string(most, s)) != 0) return;
    if (s.ended) break;  // a count past the strings written
    // An empty string still uses up its number, so the tests on i below refer to the place in the
    // file and not to the strings kept.
    if (s.nc < 1) continue;
    const float height = s.ht * u;
    float ratio = last_ratio;
    // A height of 0 cannot give a ratio, so the last one is carried on. Otherwise, with width 5.4,
    // height 1, five characters and spacing 1.1, the result is 5.4 / (4 * 1.1 + 1) = 1.0. The
    // AutoCAD branch counts a full spacing for the last character too, giving 5.4 / 5.5.
    if (s.ht != 0.0f) {
      const float n = static_cast<float>(s.nc);
      ratio = vendor == IGES_VENDOR_AUTOCAD ? s.wt / s.ht / (n * spacing) : s.wt / s.ht / ((n - 1.0f) * spacing + 1.0f);
    }
    if (s.wt <= 0.0f) ratio = 1.0f;
    // Stored before the control codes widen the ratio, so that widening stays with its own string.
    last_ratio = ratio;
    const float line_spacing = CMDSTA.char_ratios[2];
    std::int32_t font = vendor == IGES_VENDOR_AUTOCAD && s.fc == 14 ? 2 : 0;
    // The slant is in radians: 1.308997 is 75 degrees, and the band of 7.5 degrees either way
    // takes 67.5 to 82.5 as font 1.
    if (font == 0 && std::fabs(s.sl - 1.308997f) <= 0.1308997f) font = 1;
    if (vendor == IGES_VENDOR_AUTOCAD && s.a == 0.0f) s.xyz[0] += height * ratio * 0.5f;
    float x = s.xyz[0] * u + placement.translation[0];
    float y = s.xyz[1] * u + placement.translation[1];
    const float z = s.xyz[2] * u + placement.translation[2];
    if (i == 1) y1 = y;
    if (i == 2) pitch = y1 - y;
    // Two strings at the same point are drawn apart, the earlier one up and this one down by half
    // a line each. With height 2 and a line ratio of 1.5 each moves 1.5. The new y also keeps the
    // second string from being merged below, where an equal y means a continuation. This is done
    // once in a note.
    if (vendor == IGES_VENDOR_CADAM && i >= 2 && x == previous[0] && y == previous[1] && !cadam_adjusted) {
      const float half = height * 0.5f * line_spacing;
      if (i == 2) {
        // The first string is still waiting at this point and has no entity, so the pending reals
        // are moved instead.
        iges_pending_note.reals[1] += half;
      } else if (last_made > 0) {
        change_iges_note_reals(
            last_made,
            [](std::vector<float>& r, const void*) {
              if (r.size() > 1) r[1] += cadam_half_line;
            },
            nullptr);
      }
      y -= half;
      cadam_adjusted = true;
    }
    if (vendor == 2 && i >= 3 && y == previous[1]) y = previous[1] - static_cast<float>(i - 2) * pitch;
    // The merge test needs the y of the string before, which the next lines overwrite.
    const float previous_y = previous[1];
    previous[0] = x;
    previous[1] = y;
    std::string t = s.text.substr(0, static_cast<std::size_t>(std::min<std::int32_t>(s.nc, most)));
    if (mode == 0 && t.find_first_not_of(' ') == std::string::npos) continue;
    special_characters(t, vendor, s.fc);
    if (vendor == IGES_VENDOR_AUTOCAD) autocad_codes(t, s.nc, ratio);
    if (vendor == IGES_VENDOR_CADAM && t == " ") {
      // The box is measured as two characters at spacing 1.1, and the point moves three quarters
      // of the height at a right angle to the text: at angle 0 it goes straight down. Blank
      // strings were left out above in mode 0, so this serves only mode 1.
      if (s.ht != 0.0f) ratio = s.wt / s.ht / (1.1f + 1.0f);
      x += 0.75f * height * std::cos(s.a - CMDSTA.pi / 2.0f);
      y += 0.75f * height * std::sin(s.a - CMDSTA.pi / 2.0f);
    }
    Placed p;
    // The order is the layout of a native note: x, y, height, z, angle, spacing, width ratio, line
    // spacing. The placing code picks its values by these positions.
    const float w[13] = {x, y, height, z, s.a, spacing, ratio, line_spacing, 0, 0, 0, 0, 0};
    std::copy_n(w, 13, p.reals);
    p.attribute = font;
    p.text = t;
    // Strings that continue the pending text.
    const bool merge =
        i >= 2 &&
        ((y == previous_y && (vendor == 1 || vendor == IGES_VENDOR_CADAM || vendor == IGES_VENDOR_PRO_ENGINEER ||
                              (vendor == IGES_VENDOR_TARVO && t[0] != '_'))) ||
         (vendor == IGES_VENDOR_TARVO && form == 100 && i >= 5 && y == iges_pending_note.reals[1]) ||
         (vendor == IGES_VENDOR_TARVO && (t[0] == '+' || t[0] == '-')));
    // Only the text is added. The place, size and font of the string that opened the pending note
    // stay in force.
    if (merge) {
      append_pending(t);
      continue;
    }
    if (native == TYPE_NOTE || native == -TYPE_NOTE) {
      if (form == 7 || form == 8) {
        const float along =
            height * ((static_cast<float>(t.size()) - 1.0f) * spacing * ratio + 1.0f) * (form == 7 ? 0.5f : 1.0f);
        p.reals[0] -= along * std::cos(s.a);
        p.reals[1] -= along * std::sin(s.a);
        p.attribute = with_note_justification(p.attribute, form == 7 ? 1 : 2);
      }
    }
    bool of_pending = false;
    if (i == 1 && ns > 1) {
      store_pending(p);
      pending_set = true;
      continue;
    }
    if (form == 100 && i <= 4) {
      if (i == 2) {
        // A whole part of "0" is dropped, so that 0 1/2 reads as the fraction alone. The backslash
        // marks where the fraction begins, and numerator_at is the place just after it.
        if (iges_pending_note.text == "0") iges_pending_note.text.clear();
        append_pending("\\");
        numerator_at = iges_pending_note.text.size();
        bool cut = false;
        const std::string n = fraction_part(t, cut);
        if (cut) warn_fraction_cut();
        append_pending(n);
      } else if (i == 3) {
        append_denominator(t, numerator_at);
      }
      continue;
    }
    // Here the third string should be the fraction bar and the fourth the denominator, whereas
    // form 100 has the denominator third. The bar decides: any other text there sends the note
    // back to be read as plain strings, and vendor8_rejected stops it from coming this way twice.
    if (vendor == 8 && native != TYPE_LABEL && native != TYPE_NOTE && ns >= 4 && i <= 4 && !vendor8_rejected) {
      if (i == 2) {
        append_pending("\\");
        numerator_at = iges_pending_note.text.size();
        // The warning is held back, since the text is not known to be a fraction until the bar has
        // been seen.
        append_pending(fraction_part(t, deferred_warning));
      } else if (i == 3) {
        if (t != "/" && t != "-" && t != "_" && t != "--") {
          vendor8_rejected = true;
          goto restart;
        }
        if (deferred_warning) warn_fraction_cut();
      } else {
        append_denominator(t, numerator_at);
        iges_directory_entry.form = 100;
      }
      continue;
    }
    // Lines before the last are only gathered; the last one lets the whole stack be made as a
    // single note.
    if (stack && i < ns) {
      append_pending(std::string(1, LINE_BREAK) + t);
      continue;
    }
    if (i == 1) {
      store_pending(p);
      pending_set = true;
      of_pending = true;
    } else if (stack) {
      append_pending(std::string(1, LINE_BREAK) + t);
      of_pending = true;
    }
    if (of_pending) {
      // The owner shows its own text: only a note on its own becomes a note.
      if (mode == 1) continue;
      p.attribute = iges_pending_note.attribute;
      std::copy_n(iges_pending_note.reals, 13, p.reals);
      p.text = iges_pending_note.text;
      pending_made = true;
    }
    if (place_in_drawing_view(p, view_matrix, view_scale)) VIEWST.current_view = VIEWST.model_view;
    // A string that joined nothing becomes a note at once, so it is created before the pending
    // first string, which is made after the loop.
    if (const std::int32_t id = make_note(call, p); id > 0) last_made = id;
    VIEWST.current_view = kept_view;
  }
  // A note on its own whose first string waited for strings to join it.
  if (mode == 0 && pending_set && !pending_made) {
    Placed p;
    std::copy_n(iges_pending_note.reals, 13, p.reals);
    p.attribute = iges_pending_note.attribute;
    p.text = iges_pending_note.text;
    if (place_in_drawing_view(p, view_matrix, view_scale)) VIEWST.current_view = VIEWST.model_view;
    (void)make_note(call, p);
    VIEWST.current_view = kept_view;
  }
  // The driver records the last entity an entry made itself.
  if (mode == 0 && call.made > 0 && !iges_entity_map.empty()) iges_entity_map.pop_back();
}
