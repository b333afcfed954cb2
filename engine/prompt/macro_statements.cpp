// The macro statements that make and change entities, read and set their
// attributes, answer geometric questions, ask the user, and read and write
// the macro's data file; and the system statement.
//
// Sections: helpers; making entities; properties; attributes; geometry and
// entity access; interaction; data file, console and system.
#include "engine/prompt/macro_statements.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/screen_layer.h"
#include "engine/drafting/annotation_builders.h"
#include "engine/drafting/linear_dimension.h"
#include "engine/exec/block_cmdsta.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/number_text.h"
#include "engine/exec/return_to_menu.h"
#include "engine/exec/system_services.h"
#include "engine/exec/work_arrays.h"
#include "engine/geom/curve_intersections.h"
#include "engine/geom/entity_layouts.h"
#include "engine/geom/nearest_point.h"
#include "engine/geom/plane_primitives.h"
#include "engine/geom/screen_mapping.h"
#include "engine/geom/view_mapping.h"
#include "engine/prompt/block_macrun.h"
#include "engine/prompt/block_macsta.h"
#include "engine/prompt/entity_properties.h"
#include "engine/prompt/key_in_forms.h"
#include "engine/prompt/macro_language.h"
#include "engine/prompt/macro_run.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/text_keyin.h"
#include "engine/select/entity_words.h"
#include "engine/store/drafting_fonts.h"
#include "engine/store/edit_journal.h"
#include "engine/store/entity_create.h"
#include "engine/store/entity_read.h"
#include "engine/store/saved_state.h"
#include "engine/window/window_services.h"
#include "platform/units/units.h"

// Carries out single macro statements: a handler takes the statement's argument text, splits and
// evaluates it, does the work and returns NEXT, or FAILED when the macro cannot go on. Results go
// back into macro variables, whose slots in MACRUN.var_values come from output_variable. New
// entities are stored through eu11 and reported to note_macro_entity, while deletions, groupings,
// selections and most changes to existing entities are handed on through mark_macro_ calls. Some
// statements depend on earlier ones: macro_addpoint gathers points until macro_pointset uses them
// up, and macro_open must come before macro_read and macro_write, which share one data unit.
MacroHostStatements macro_host_statements{};

namespace {

// One unit serves the macro's data file, so a macro has one such file open at a time. It must
// differ from unit 66, from which the run copy of the macro is read.
constexpr int DATA_UNIT = 67;
// With 508 points a string takes 3 leading words, 1016 coordinates and 4 closing words, 1023 reals
// in all.
constexpr std::int32_t MOST_STRING_POINTS = 508;
constexpr std::int32_t MOST_FORM_FIELDS = 10;
constexpr std::int32_t MOST_MENU_OPTIONS = 19;
// An option's cell is its text and a "*" that ends it, at most 24 characters, so 19 options need
// up to 456 characters of list text.
constexpr std::size_t MENU_OPTION_CHARS = 23;

// ---- Helpers ----

MacroStep fail_with(std::int32_t code) {
  // The code has to be in MACRUN.error by the time FAILED is returned, since the step value itself
  // does not tell what went wrong.
  MACRUN.error = code;
  return MacroStep::FAILED;
}

// A value as a whole number, truncated toward zero; values no word holds
// give 0, which names no entity.
std::int32_t truncated(float v) {
  // The cast of a float outside the range of the word is undefined in C++, so NaN, infinities and
  // sizes from 2.0e9 up are caught first. Inside the range 3.9 gives 3 and -3.9 gives -3.
  if (!std::isfinite(v) || std::fabs(v) >= 2.0e9f) return 0;
  return static_cast<std::int32_t>(v);
}

bool arguments_of(std::string_view args, std::vector<std::string>& out) { return split_arguments(args, out); }

// The values of all arguments.
bool all_values(const std::vector<std::string>& a, std::vector<float>& v) {
  return evaluate_value_list(a, 0, a.size(), v);
}

// An entity id from a value: a live entity, else error 1.
bool live_id(float v, std::int32_t& id) {
  // `id` is written even when the test fails, so callers must look at the result before using it.
  // A value such as 0.9 truncates to 0 and is refused before is_live_entity is asked.
  id = truncated(v);
  if (id < 1 || !is_live_entity(id)) {
    MACRUN.error = MACRO_BAD_SYNTAX;
    return false;
  }
  return true;
}

// Sets output variables `names` (from argument `first` on) to `values`.
bool set_outputs(const std::vector<std::string>& a, std::size_t first, std::initializer_list<float> values) {
  std::size_t i = first;
  // Works from left to right and stops at the first variable that is missing or cannot be made, so
  // variables before it already hold their new values. Arguments beyond the last value are not
  // looked at.
  for (const float v : values) {
    if (i >= a.size()) return MACRUN.error = MACRO_BAD_SYNTAX, false;
    const std::int32_t slot = output_variable(a[i++]);
    if (slot < 0) return false;
    MACRUN.var_values[slot] = v;
  }
  return true;
}

// Stores through eu11, which gives back the new id, and then reports that id with
// note_macro_entity. The order matters, as the id does not exist before the store. macro_dimension
// does the same two steps itself because it has to change the view and the binding around them.
MacroStep store_entity(std::int32_t type, std::int32_t subtype, const std::vector<std::int32_t>& ints,
                       const std::vector<float>& reals) {
  std::int32_t id = 0, status = 0;
  eu11(type, subtype, static_cast<std::int32_t>(ints.size()), ints.data(), static_cast<std::int32_t>(reals.size()),
       reals.data(), id, status);
  note_macro_entity(id);
  return MacroStep::NEXT;
}

// The constant is 1/180 in single precision, so 90 degrees times this factor gives about 1.5708.
float degree_factor() { return CMDSTA.pi * 0.0055555557f; }

// A prompt record of 32 characters.
using Prompt32 = PromptText<32>;

bool prompt_text(std::string_view arg, Prompt32& record) {
  std::string text;
  if (!evaluate_string_expression(arg, text)) return false;
  // Drops trailing blanks. For a text of blanks alone find_last_not_of gives npos, and npos + 1
  // wraps to 0, which leaves an empty prompt.
  record.set(std::string_view(text).substr(0, std::min(text.find_last_not_of(' ') + 1, text.size())));
  return true;
}

// ---- Making entities ----

}  // namespace

MacroStep macro_addpoint(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 2, v)) return MacroStep::FAILED;
  // A 2-D string holds 508 points: the 509th is refused.
  if (MACRUN.point_count < 0 || MACRUN.point_count >= MOST_STRING_POINTS) return fail_with(MACRO_BAD_SYNTAX);
  // Points lie as x, y pairs: with two points already held, the third goes to words 4 and 5. The
  // count moves on after both words are written.
  MACRUN.points[2 * MACRUN.point_count] = v[0];
  MACRUN.points[2 * MACRUN.point_count + 1] = v[1];
  ++MACRUN.point_count;
  return MacroStep::NEXT;
}

MacroStep macro_pointset(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> depth;
  if (!arguments_of(args, a)) return MacroStep::FAILED;
  const bool closed = a[0] == "closed";
  if (!closed && a[0] != "open") return fail_with(MACRO_BAD_SYNTAX);
  // The depth is the last argument, wherever that falls, and not the second one.
  if (!evaluate_value_list(a, a.size() - 1, 1, depth)) return MacroStep::FAILED;
  std::int32_t n = std::clamp(MACRUN.point_count, 0, MOST_STRING_POINTS);
  // Fewer than three points make no string the display could draw.
  if (n < 3 || (closed && n == MOST_STRING_POINTS)) return fail_with(MACRO_BAD_SYNTAX);
  // The second word is a placeholder for the point count, filled in once closing has settled it.
  // The third is the depth, in the place where depth_word looks for a 2-D string.
  std::vector<float> reals = {1.0f, 0.0f, depth[0]};
  reals.insert(reals.end(), MACRUN.points, MACRUN.points + 2 * n);
  // A closed string repeats its first point at the end, and the repeat is counted. Three gathered
  // points are stored as four, which makes 3 + 8 + 4 = 15 reals. This is why a closed string may
  // gather 507 points at most.
  if (closed) {
    reals.push_back(MACRUN.points[0]);
    reals.push_back(MACRUN.points[1]);
    ++n;
  }
  reals[1] = static_cast<float>(n);
  for (const float b : {1.0e11f, 1.0e11f, -1.0e11f, -1.0e11f}) reals.push_back(b);
  // The points are used up only here, after the checks, so a refused statement leaves them in
  // place and the next string starts empty after a stored one.
  MACRUN.point_count = 0;
  return store_entity(TYPE_2D_STRING, closed ? 1 : 2, {n}, reals);
}

MacroStep macro_point(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 3, v)) return MacroStep::FAILED;
  return store_entity(TYPE_POINT, 1, {}, v);
}

MacroStep macro_line(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 6, v)) return MacroStep::FAILED;
  // A line's data begins with the two words 0 and 1, ahead of its six coordinates. get_geometry
  // skips them and macro_modify puts them back, so the three must agree.
  v.insert(v.begin(), {0.0f, 1.0f});
  return store_entity(TYPE_LINE, 1, {}, v);
}

namespace {
// Arc data from degrees: the end moved on a turn when it lies before the start.
std::vector<float> arc_reals(const std::vector<float>& v, bool correct_end) {
  const float f = degree_factor();
  const float start = v[0] * f;
  float end = v[1] * f;
  // An arc from 350 to 10 degrees is stored as 350 to 370, so the end is not below the start. One
  // turn is added at most. Equal angles are left as they are.
  if (correct_end && end < start) end = end + 2.0f * CMDSTA.pi;
  // The angles come first, in radians, then the other four values unchanged. Word 4 of this list
  // is the arc's depth for depth_word.
  return {start, end, v[2], v[3], v[4], v[5]};
}
}  // namespace

MacroStep macro_arc(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 6, v)) return MacroStep::FAILED;
  return store_entity(TYPE_ARC, 1, {}, arc_reals(v, true));
}

MacroStep macro_note(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  std::string text;
  if (!arguments_of(args, a) || !evaluate_string_expression(a[0], text) || !evaluate_value_list(a, 1, 3, v))
    return MacroStep::FAILED;
  // For a text of blanks alone npos + 1 is 0, so everything is erased and the note is stored with
  // a count of 0 and no character words.
  text.erase(text.find_last_not_of(' ') + 1);
  const auto n = static_cast<std::int32_t>(text.size());
  // The text word and the character words as the note command stores them,
  // so that the note draws and edits as one made there.
  std::vector<std::int32_t> ints(static_cast<std::size_t>(2 + (n + 3) / 4), 0x20202020);
  ints[0] = with_note_justification(annotation_font_bits(CMDSTA.text_font), SYSMOD.text_justification);
  ints[1] = n;
  // Packs four characters to a word, the first in the lowest byte. Character 5, counted from 0,
  // goes to word 2 + 5/4 = 3 with a shift of 8. Bytes past the end of the text keep the blank they
  // were filled with, and the unsigned char cast keeps codes above 127 from spreading their sign
  // into the other bytes.
  for (std::int32_t k = 0; k < n; ++k) {
    auto w = static_cast<std::uint32_t>(ints[static_cast<std::size_t>(2 + k / 4)]);
    const unsigned shift = 8u * static_cast<unsigned>(k % 4);
    w = (w & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(static_cast<unsigned char>(text[k])) << shift);
    ints[static_cast<std::size_t>(2 + k / 4)] = static_cast<std::int32_t>(w);
  }
  // A scale of 0 counts as 1, which keeps the division below from giving an infinite value. A
  // third argument of 10 is stored as 5 at scale 2.
  const float scale = CMDSTA.drafting_scale_factor != 0.0f ? CMDSTA.drafting_scale_factor : 1.0f;
  const std::vector<float> reals = {v[0],
                                    v[1],
                                    v[2] / scale,
                                    CMDSTA.work_depth,
                                    0.0f,
                                    CMDSTA.char_ratios[0],
                                    CMDSTA.char_ratios[1],
                                    CMDSTA.char_ratios[2],
                                    0.0f,
                                    0.0f,
                                    0.0f,
                                    0.0f,
                                    0.0f};
  return store_entity(TYPE_NOTE, 1, ints, reals);
}

// Fills the shared construction blocks as the linear dimension builder expects them, lets
// regen_linear_dimension work out the entity there, and stores what it left. The argument values
// go into these blocks in fixed places, so nothing else may use CONWRK or CONREAL between the
// filling and the store.
MacroStep macro_dimension(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 10, v)) return MacroStep::FAILED;
  std::int32_t kind = truncated(v[0]);
  float tx = v[2], ty = v[3];
  const float x1 = v[4], y1 = v[5], x2 = v[6], y2 = v[7];
  // The straight distance between the two points serves twice: to place the text for kinds 11 and
  // 12, and as the number written in the dimension, whatever its kind.
  const float d = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
  const float scale = CMDSTA.drafting_scale_factor != 0.0f ? CMDSTA.drafting_scale_factor : 1.0f;
  // Kinds from 11 up are the kinds ten lower with the text position worked out here instead of
  // given. For kind 11 with points (0,0) and (10,0), `ty` 5 and scale 1, the position becomes
  // (5,5).
  if (kind >= 11) {
    kind -= 10;
    if (kind == 1) {
      tx = std::min(x1, x2) + d * 0.5f;
      ty = std::min(y1, y2) + ty / scale;
    } else if (kind == 2) {
      // Here the given `ty` is the offset in x, so `tx` must be computed before the next line
      // overwrites `ty`.
      tx = std::min(x1, x2) + ty / scale;
      ty = std::min(y1, y2) + d * 0.5f;
    }
  }
  // Clears what an earlier construction left in these words. It has to come before the dimension's
  // own words are set, as words 1 to 26 lie in the cleared range.
  std::fill(std::begin(CONWRK.int_params), std::begin(CONWRK.int_params) + 32, 0);
  CONREAL.real_params[0] = tx, CONREAL.real_params[1] = ty;
  CONREAL.real_params[2] = x1, CONREAL.real_params[3] = y1;
  CONREAL.real_params[4] = x2, CONREAL.real_params[5] = y2;
  // The builder takes given points from its stored-point words.
  CONREAL.real_params[103] = x1, CONREAL.real_params[104] = y1;
  CONREAL.real_params[105] = x2, CONREAL.real_params[106] = y2;
  CONREAL.real_params[115] = CMDSTA.work_depth;
  CONREAL.real_params[132] = 0.0f, CONREAL.real_params[133] = 0.0f;
  CONWRK.picked[0] = 0, CONWRK.picked[1] = 0;
  CONWRK.dim_kind = kind;
  CONWRK.dimension_form = truncated(v[1]);
  char record[4 + 24] = {};
  // flasc writes a four-byte character count followed by the characters. The count is copied out
  // with memcpy because a char array need not be aligned for a word.
  flasc(d, CMDSTA.dim_decimals, record);
  std::int32_t count = 0;
  std::memcpy(&count, record, 4);
  // The record has room for 24 characters, so the clamp keeps the copy below inside it even if the
  // count is out of range.
  count = std::clamp(count, 0, 24);
  CONWRK.int_params[1] = count;
  // The 28 blanked bytes are seven words, 2 to 8, so the up to 24 characters are followed by
  // blanks and not by the zeros set above.
  std::memset(&CONWRK.int_params[2], ' ', 28);
  std::memcpy(&CONWRK.int_params[2], record + 4, static_cast<std::size_t>(count));
  CONWRK.int_params[24] = truncated(v[8]);
  CONWRK.int_params[25] = truncated(v[9]);
  CONWRK.int_params[26] = 0;
  regen_linear_dimension();
  const std::int32_t view = VIEWST.current_view;
  // The dimension is stored with the work view as the current view, and the user's view is put
  // back straight after. A return added between the two lines would leave the wrong view current.
  VIEWST.current_view = VIEWST.work_view;
  std::int32_t id = 0, status = 0;
  // Type, subtype and counts are what regen_linear_dimension left in the block. The clamps keep
  // eu11 within the largest data an entity may have.
  eu11(CONWRK.entity_type, CONWRK.subtype, std::clamp(CONWRK.int_count, 0, MAX_INT_WORDS), CONWRK.int_params,
       std::clamp(CONWRK.real_count, 0, MAX_REAL_WORDS), CONREAL.real_params, id, status);
  VIEWST.current_view = view;
  // No set binding takes a dimension.
  const std::int32_t bind = MACRUN.bind[0];
  // The binding is switched off only while the dimension is reported, then restored for the
  // entities that follow.
  MACRUN.bind[0] = 0;
  note_macro_entity(id);
  MACRUN.bind[0] = bind;
  return MacroStep::NEXT;
}

MacroStep macro_group(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !all_values(a, v)) return MacroStep::FAILED;
  // The grouping takes its ids from the list's second word on: the first
  // word is the count of the group being built.
  constexpr std::size_t MOST = std::size(CONWRK.int_params) - 1;
  // Ids beyond the room in the list are dropped without an error, and the group is made of those
  // that fit.
  if (v.size() > MOST) v.resize(MOST);
  for (std::size_t i = 0; i < v.size(); ++i) {
    std::int32_t id = 0;
    // A value that names no live entity ends the statement before the count is set and the
    // grouping marked, so no group is made from part of a list.
    if (!live_id(v[i], id)) return MacroStep::FAILED;
    CONWRK.int_params[i + 1] = id;
  }
  CONWRK.int_params[0] = static_cast<std::int32_t>(v.size());
  mark_macro_grouping(static_cast<std::int32_t>(v.size()));
  return MacroStep::NEXT;
}

// ---- Properties ----

MacroStep macro_property(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  std::string name;
  // Arguments are the entity id, the property name and then any number of texts. They are all
  // evaluated before set_property is called, so a bad expression changes no property.
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 1, v)) return MacroStep::FAILED;
  if (a.size() < 2 || !evaluate_string_expression(a[1], name)) return MacroStep::FAILED;
  std::vector<std::string> texts;
  for (std::size_t i = 2; i < a.size(); ++i) {
    std::string t;
    if (!evaluate_string_expression(a[i], t)) return MacroStep::FAILED;
    texts.push_back(t);
  }
  set_property(truncated(v[0]), name, texts);
  return MacroStep::NEXT;
}

MacroStep macro_getproperty(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 1, v)) return MacroStep::FAILED;
  const std::int32_t id = truncated(v[0]);
  // An argument's position is the number of the property member it receives. In a list of the id,
  // something without "$" and then $b, $b gets member 2: the skipped argument still counts.
  for (std::size_t k = 1; k < a.size(); ++k) {
    if (!a[k].starts_with('$')) continue;
    const std::int32_t slot = find_string_slot(a[k]);
    if (slot < 0) return MacroStep::FAILED;
    const std::string text = get_property_text(id, static_cast<std::int32_t>(k));
    // An empty member leaves the string variable with the value it had.
    if (!text.empty()) set_string_value(slot, text);
  }
  return MacroStep::NEXT;
}

MacroStep macro_inqproperty(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::string name;
  if (!arguments_of(args, a) || !evaluate_string_expression(a[0], name)) return MacroStep::FAILED;
  // The count of members under the name goes to the variable in the second argument.
  if (!set_outputs(a, 1, {static_cast<float>(count_property_members(name))})) return MacroStep::FAILED;
  return MacroStep::NEXT;
}

// ---- Attributes ----

namespace {

// A name's place in the list is its colour number: "white" is 0 and "blue" is 3. The order must
// stay, and the length must agree with the upper limit 14 in macro_setcolor.
constexpr std::array<std::string_view, 15> COLOUR_NAMES = {"white",  "red",  "green",    "blue",    "magenta",
                                                           "yellow", "cyan", "gold",     "skyblue", "tan",
                                                           "purple", "pink", "deeppink", "orange",  "seagreen"};
// The place is the font number here too, from "solid" 0 to "dotted" 9, which is the limit
// macro_setfont passes.
constexpr std::array<std::string_view, 10> FONT_NAMES = {"solid",       "shortdash", "phantom", "centerline",
                                                         "mediumdash",  "longdash",  "dashdot", "dashdotdot",
                                                         "dashdashdot", "dotted"};

// A value in [low, high] before truncation, else error 1.
bool in_range(float v, float low, float high) {
  // Written so that NaN is refused, since both comparisons are then false. Testing before
  // truncation means 8.5 is refused for a range of 1 to 8 and not taken as 8.
  if (v >= low && v <= high) return true;
  MACRUN.error = MACRO_BAD_SYNTAX;
  return false;
}

// Takes the pen as 1 to 8 while the table counts from 0. The clamp keeps the index inside the
// eight pens.
std::int32_t pen_colour(std::int32_t n) { return ATTMOD.pen_colours[std::clamp(n, 1, 8) - 1]; }

// The first pen (1-8) whose colour is `colour`; 0 when none.
std::int32_t pen_of_colour(std::int32_t colour) {
  // When several pens share a colour the lowest one wins.
  for (std::int32_t i = 1; i <= 8; ++i)
    if (ATTMOD.pen_colours[i - 1] == colour) return i;
  return 0;
}

// The set statements' value and optional entity: the entity is read into
// ENTHDR; `id` 0 for the current form.
bool set_form(std::string_view args, float& n, std::int32_t& id, const std::string_view* names = nullptr,
              std::size_t name_count = 0) {
  std::vector<std::string> a;
  if (!arguments_of(args, a)) return false;
  bool named = false;
  // Names are compared before the argument is evaluated as a value, so "red" means colour 1 even
  // if the macro has a variable called red.
  for (std::size_t i = 0; names != nullptr && i < name_count; ++i)
    if (a[0] == names[i]) n = static_cast<float>(i), named = true;
  if (!named && !evaluate_value(a[0], n)) {
    MACRUN.error = MACRO_UNDEFINED_VARIABLE;
    return false;
  }
  id = 0;
  // Without a second argument the statement is about the current settings. `id` 0 can stand for
  // that because live_id never accepts 0.
  if (a.size() < 2) return true;
  float idv = 0;
  if (!evaluate_value(a[1], idv)) return MACRUN.error = MACRO_UNDEFINED_VARIABLE, false;
  if (!live_id(idv, id)) return false;
  eu02(id);
  return true;
}

// A set statement's whole-number value, `low` to `high` before truncation,
// and its entity as set_form gives it; empty after an error.
struct SetNumber {
  std::int32_t n = 0;
  std::int32_t id = 0;
};
std::optional<SetNumber> set_number(std::string_view args, float low, float high,
                                    std::span<const std::string_view> names = {}) {
  float v = 0;
  std::int32_t id = 0;
  // An empty span gives set_form a null pointer and a count of 0, so no names are tried. The
  // entity's header is read before the range is tested, so ENTHDR may have changed even when the
  // result is empty.
  if (!set_form(args, v, id, names.data(), names.size()) || !in_range(v, low, high)) return std::nullopt;
  return SetNumber{truncated(v), id};
}

// The get statements: the variable, and the entity read into ENTHDR (`id` 0
// for the current form).
bool get_form(std::string_view args, std::int32_t& slot, std::int32_t& id) {
  std::vector<std::string> a;
  if (!arguments_of(args, a)) return false;
  // The variable is made before the entity is checked, so it exists even if the id then turns out
  // to be bad.
  slot = output_variable(a[0]);
  if (slot < 0) return false;
  id = 0;
  if (a.size() < 2) return true;
  float idv = 0;
  if (!evaluate_value(a[1], idv) || !live_id(idv, id)) return false;
  eu02(id);
  return true;
}

// The pen, weight and colour words a setter writes: the modals for id 0,
// else the unpacked header of entity `id`.
struct PenWords {
  // These are references, so an assignment through them writes straight into the modal blocks or
  // ENTHDR. Pen and weight are held as 0 to 7 and the macro sees 1 to 8, while colours carry no
  // such offset.
  std::int32_t& pen;
  std::int32_t& weight;
  std::int32_t& colour;
};
PenWords pen_words(std::int32_t id) {
  if (id == 0) return {ADCOM.current_pen, SYSMOD.weight, SYSMOD.colour};
  return {ENTHDR.pen, ENTHDR.weight, ENTHDR.colour};
}

MacroStep header_changed(std::int32_t id) {
  // The entity branch passes just the id, so the changed words must still be in ENTHDR at this
  // point. No other header may be read between set_form and this call.
  if (id == 0) {
    gru20();
  } else {
    mark_macro_header_update(id);
  }
  return MacroStep::NEXT;
}

// Which word setpen and setweight set first.
enum PenOrWeight { PEN_WORD, WEIGHT_WORD };

// setpen and setweight: the value 1-8 into the pen or the weight word, and
// into the words SYSMOD.cross_reference_mode couples to it: the weight
// follows the pen in modes 1, 2 and 4, the pen the weight in modes 2 and 4,
// the colour the pen in modes 3 and 4 and the weight in mode 4.
MacroStep set_pen_or_weight(std::string_view args, PenOrWeight word) {
  const std::optional<SetNumber> set = set_number(args, 1, 8);
  if (!set) return MacroStep::FAILED;
  const auto [n, id] = *set;
  const std::int32_t coupling = SYSMOD.cross_reference_mode;
  const PenWords w = pen_words(id);
  // In mode 4 "setpen 3" sets pen and weight to 2 and the colour to that of pen 3. In mode 1 the
  // same statement sets pen and weight, while "setweight 3" sets the weight alone. In mode 3
  // setpen brings the colour along and setweight does not.
  const bool pen = word == PEN_WORD || coupling == 2 || coupling == 4;
  const bool weight = word == WEIGHT_WORD || coupling == 1 || coupling == 2 || coupling == 4;
  const bool colour = coupling == 4 || (word == PEN_WORD && coupling == 3);
  if (pen) w.pen = n - 1;
  if (weight) w.weight = n - 1;
  if (colour) w.colour = pen_colour(n);
  return header_changed(id);
}

MacroStep get_value(std::string_view args, float (*current)(), float (*of_entity)()) {
  std::int32_t slot = 0, id = 0;
  if (!get_form(args, slot, id)) return MacroStep::FAILED;
  // `of_entity` reads ENTHDR, which get_form has just filled for this id. It must not be called
  // for id 0, when ENTHDR may hold some other entity.
  MACRUN.var_values[slot] = id == 0 ? current() : of_entity();
  return MacroStep::NEXT;
}

float as_real(std::int32_t v) { return static_cast<float>(v); }

// The depth word of an entity type (0-based real word); -1 for none.
std::int32_t depth_word(std::int32_t type) {
  // The places follow the data the makers store: x, y, z for a point, and the depth third for a
  // 2-D string. Types not listed, such as lines and notes, have no single depth word, so
  // macro_setdepth leaves them alone and macro_getdepth answers with the work depth.
  switch (type) {
    case TYPE_POINT: return 2;
    case TYPE_ARC: return 4;
    case TYPE_CONIC: return 2;
    case TYPE_PLANAR_SPLINE: return 7;
    case TYPE_2D_STRING: return 2;
    case TYPE_LINE_ARC_STRING: return 0;
    default: return -1;
  }
}

}  // namespace

MacroStep macro_setpen(std::string_view args, std::int32_t&) { return set_pen_or_weight(args, PEN_WORD); }

MacroStep macro_getpen(std::string_view args, std::int32_t&) {
  return get_value(
      args, [] { return as_real(ADCOM.current_pen + 1); }, [] { return as_real(ENTHDR.pen + 1); });
}

MacroStep macro_setlevel(std::string_view args, std::int32_t&) {
  const std::optional<SetNumber> set = set_number(args, 0, 1023);
  if (!set) return MacroStep::FAILED;
  const auto [n, id] = *set;
  if (id == 0) {
    ADCOM.current_level = n;
    gru20();
    return MacroStep::NEXT;
  }
  // The level changes at once, journalled in its state before.
  write_journal_record('P', id, 0);
  // The header is read afresh after the journal call, so that eu03 writes back this entity's own
  // words with the level alone changed.
  eu02(id);
  ENTHDR.level = n;
  eu03(id);
  return MacroStep::NEXT;
}

MacroStep macro_getlevel(std::string_view args, std::int32_t&) {
  return get_value(
      args, [] { return as_real(ADCOM.current_level); }, [] { return as_real(ENTHDR.level); });
}

MacroStep macro_setcolor(std::string_view args, std::int32_t&) {
  const std::optional<SetNumber> set = set_number(args, 0, 14, COLOUR_NAMES);
  if (!set) return MacroStep::FAILED;
  const auto [n, id] = *set;
  // In mode 4 the colour also picks a pen. If pen 3 is the first with this colour, the pen and
  // weight words both become 2. If no pen has it, the result is 0 and both words stay as they are.
  const std::int32_t pen = SYSMOD.cross_reference_mode == 4 ? pen_of_colour(n) : 0;
  const PenWords w = pen_words(id);
  w.colour = n;
  if (pen > 0) w.pen = w.weight = pen - 1;
  return header_changed(id);
}

MacroStep macro_getcolor(std::string_view args, std::int32_t&) {
  return get_value(
      args, [] { return as_real(SYSMOD.colour); }, [] { return as_real(ENTHDR.colour); });
}

MacroStep macro_setfont(std::string_view args, std::int32_t&) {
  const std::optional<SetNumber> set = set_number(args, 0, 9, FONT_NAMES);
  if (!set) return MacroStep::FAILED;
  const auto [n, id] = *set;
  // The current font and an entity's font are in different blocks but use the same numbers 0 to 9,
  // so nothing is converted here or in macro_getfont.
  if (id == 0) {
    CMDSTA.line_font = n;
  } else {
    ENTHDR.field_26_31 = n;
  }
  return header_changed(id);
}

MacroStep macro_getfont(std::string_view args, std::int32_t&) {
  return get_value(
      args, [] { return as_real(CMDSTA.line_font); }, [] { return as_real(ENTHDR.field_26_31); });
}

MacroStep macro_setweight(std::string_view args, std::int32_t&) { return set_pen_or_weight(args, WEIGHT_WORD); }

MacroStep macro_getweight(std::string_view args, std::int32_t&) {
  return get_value(
      args, [] { return as_real(SYSMOD.weight + 1); }, [] { return as_real(ENTHDR.weight + 1); });
}

MacroStep macro_setdepth(std::string_view args, std::int32_t&) {
  float z = 0;
  std::int32_t id = 0;
  if (!set_form(args, z, id)) return MacroStep::FAILED;
  if (id == 0) {
    CMDSTA.work_depth = z;
    gru20();
    return MacroStep::NEXT;
  }
  // set_form has read just the header. The depth lies in the entity's data, so the whole entity is
  // read before that data is copied.
  eu04(id);
  const std::int32_t word = depth_word(ENTHDR.entity_type);
  std::vector<float> reals = current_entity_reals();
  // For a type without a depth word, or data too short to hold it, the statement does nothing and
  // the macro goes on.
  if (word < 0 || word >= static_cast<std::int32_t>(reals.size())) return MacroStep::NEXT;
  reals[static_cast<std::size_t>(word)] = z;
  // The integers are passed on unchanged beside the edited reals, since the update takes the
  // entity's full data and not a single word.
  mark_macro_data_update(id, current_entity_ints(), std::move(reals));
  return MacroStep::NEXT;
}

MacroStep macro_getdepth(std::string_view args, std::int32_t&) {
  std::int32_t slot = 0, id = 0;
  if (!get_form(args, slot, id)) return MacroStep::FAILED;
  float depth = CMDSTA.work_depth;
  if (id != 0) {
    eu04(id);
    const std::int32_t word = depth_word(ENTHDR.entity_type);
    // If the type has no depth word or the data is too short, the work depth set above stays as
    // the answer.
    if (word >= 0 && word < ENTHDR.real_count) depth = entity_real(word);
  }
  MACRUN.var_values[slot] = depth;
  return MacroStep::NEXT;
}

// ---- Geometry and entity access ----

MacroStep macro_getpartname(std::string_view args, std::int32_t&) {
  // The statement has a single argument, so its text is used unsplit. Anything but a string
  // variable is passed over without an error.
  if (!args.starts_with('$')) return MacroStep::NEXT;
  const std::int32_t slot = find_string_slot(args);
  if (slot < 0) return MacroStep::FAILED;
  // The drawing name fills a fixed field padded with blanks, so it is taken by length and its
  // trailing blanks cut off. On sheet 2 a drawing called PART gives "PART_2", and with sheet
  // number 0 just "PART".
  std::string name(VIEWST.drawing_name, sizeof VIEWST.drawing_name);
  name.erase(name.find_last_not_of(' ') + 1);
  if (VIEWST.sheet_number > 0) name += "_" + std::to_string(VIEWST.sheet_number);
  set_string_value(slot, name);
  return MacroStep::NEXT;
}

MacroStep macro_offset(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 6, v)) return MacroStep::FAILED;
  const float seg[4] = {v[0], v[1], v[2], v[3]};
  float out[4];
  // The first four values are the ends of a segment. The four results go to the arguments after
  // the six inputs, from index 6 on.
  gm06(seg, truncated(v[4]), v[5], out);
  return set_outputs(a, 6, {out[0], out[1], out[2], out[3]}) ? MacroStep::NEXT : MacroStep::FAILED;
}

MacroStep macro_distance(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 4, v)) return MacroStep::FAILED;
  const float p[2] = {v[0], v[1]}, q[2] = {v[2], v[3]};
  float d = 0;
  gm07(p, q, d);
  return set_outputs(a, 4, {d}) ? MacroStep::NEXT : MacroStep::FAILED;
}

MacroStep macro_perpend(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  std::int32_t id = 0;
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 3, v) || !live_id(v[0], id)) return MacroStep::FAILED;
  const float p[2] = {v[1], v[2]};
  // Starts as the given point, so that point is the answer if gm01l writes none.
  float out[2] = {v[1], v[2]};
  gm01l(id, p, out);
  return set_outputs(a, 3, {out[0], out[1]}) ? MacroStep::NEXT : MacroStep::FAILED;
}

MacroStep macro_intersect(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  std::int32_t ids[2] = {0, 0};
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 2, v) || !live_id(v[0], ids[0]) || !live_id(v[1], ids[1]))
    return MacroStep::FAILED;
  eu04(ids[0]);
  const std::vector<float> w = current_entity_reals();
  // The pick point handed to gm02b comes from the first entity's data, words 2 and 3. For a line
  // these are the first x and y after its two leading words. Data of three words or fewer gives
  // (0,0), which avoids reading past the end.
  const float pick[2] = {w.size() > 3 ? w[2] : 0.0f, w.size() > 3 ? w[3] : 0.0f};
  float out[2] = {0, 0};
  // gm02b reports a failure through this shared word, so it must be 0 before the call. It is set
  // back to 0 after a failure so that later code does not see it.
  CMDSTA.option_word = 0;
  gm02b(ids, pick, out);
  if (CMDSTA.option_word != 0) {
    CMDSTA.option_word = 0;
    // No intersection: the variables are only made.
    for (std::size_t i = 2; i < 5 && i < a.size(); ++i)
      if (output_variable(a[i]) < 0) return MacroStep::FAILED;
    return MacroStep::NEXT;
  }
  // The curves meet in the work plane.
  return set_outputs(a, 2, {out[0], out[1], CMDSTA.work_depth}) ? MacroStep::NEXT : MacroStep::FAILED;
}

MacroStep macro_map(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !evaluate_value_list(a, 0, 3, v)) return MacroStep::FAILED;
  const float p[3] = {v[0], v[1], v[2]};
  float out[3] = {0, 0, 0};
  map16(p, out);
  return set_outputs(a, 3, {out[0], out[1], out[2]}) ? MacroStep::NEXT : MacroStep::FAILED;
}

namespace {
// getpoint, getline and getarc: entity data by type into the variables.
MacroStep get_geometry(std::string_view args, std::size_t argument_count) {
  std::vector<std::string> a;
  std::vector<float> v;
  std::int32_t id = 0;
  if (!arguments_of(args, a)) return MacroStep::FAILED;
  // The count tells the two forms apart: 4 is the id and three variables, 7 the id and six.
  if (a.size() != argument_count) return fail_with(MACRO_BAD_SYNTAX);
  if (!evaluate_value_list(a, 0, 1, v) || !live_id(v[0], id)) return MacroStep::FAILED;
  eu04(id);
  const std::int32_t type = ENTHDR.entity_type;
  const std::vector<float> w = current_entity_reals();
  // Gives six words from `first` on, with 0 for words past the end of short data.
  auto words = [&](std::size_t first) {
    std::array<float, 6> r{};
    for (std::size_t k = 0; k < r.size(); ++k) r[k] = first + k < w.size() ? w[first + k] : 0.0f;
    return r;
  };
  if (argument_count == 4) {
    // getpoint on a line or an arc stops the macro with an error, while on other types that are
    // not points it goes on and leaves the variables untouched.
    if (type == TYPE_LINE || type == TYPE_ARC) return fail_with(MACRO_WRONG_ENTITY_TYPE);
    if (type != TYPE_POINT) return MacroStep::NEXT;
    const auto r = words(0);
    return set_outputs(a, 1, {r[0], r[1], r[2]}) ? MacroStep::NEXT : MacroStep::FAILED;
  }
  if (type != TYPE_LINE && type != TYPE_ARC) return MacroStep::NEXT;
  // Line data is read past its two leading words, so the six values are the coordinates as
  // macro_line took them. Arc data is given as stored, so its two angles come out in radians.
  const auto r = words(type == TYPE_LINE ? 2 : 0);
  return set_outputs(a, 1, {r[0], r[1], r[2], r[3], r[4], r[5]}) ? MacroStep::NEXT : MacroStep::FAILED;
}
}  // namespace

MacroStep macro_getpoint(std::string_view args, std::int32_t&) { return get_geometry(args, 4); }

MacroStep macro_getline(std::string_view args, std::int32_t&) {
  // Either of the two seven-argument forms reads what the entity is.
  return get_geometry(args, 7);
}
MacroStep macro_getarc(std::string_view args, std::int32_t&) { return get_geometry(args, 7); }

MacroStep macro_delete(std::string_view args, std::int32_t&) {
  float v = 0;
  std::int32_t id = 0;
  // The whole argument text is one value, so it is not split first.
  if (!evaluate_value(args, v)) return fail_with(MACRO_UNDEFINED_VARIABLE);
  if (!live_id(v, id)) return MacroStep::FAILED;
  mark_macro_deletion(id);
  return MacroStep::NEXT;
}

MacroStep macro_modify(std::string_view args, std::int32_t&) {
  std::size_t count = 0, skip = 0;
  // `skip` is the length of the keyword and, further down, also tells the forms apart: 5 for a
  // point, 4 for a line, 3 for an arc. A new keyword of one of these lengths would be taken for
  // the old form.
  if (args.starts_with("point")) count = 4, skip = 5;
  if (args.starts_with("line")) count = 7, skip = 4;
  if (args.starts_with("arc")) count = 7, skip = 3;
  if (count == 0) return MacroStep::NEXT;
  std::vector<std::string> a;
  std::vector<float> v;
  std::int32_t id = 0;
  if (!arguments_of(args.substr(skip), a)) return MacroStep::FAILED;
  if (a.size() != count) return fail_with(MACRO_BAD_SYNTAX);
  if (!all_values(a, v) || !live_id(v[0], id)) return MacroStep::FAILED;
  std::vector<float> reals(v.begin() + 1, v.end());
  // The data is rebuilt in the layout the making statements use: a line gets its two leading
  // words, and an arc has its degrees turned into radians. Unlike in macro_arc, an end angle below
  // the start is not moved on a turn.
  if (skip == 4) reals.insert(reals.begin(), {0.0f, 1.0f});
  if (skip == 3) reals = arc_reals(reals, false);
  mark_macro_data_update(id, {}, std::move(reals));
  return MacroStep::NEXT;
}

// ---- Interaction ----

MacroStep macro_select(std::string_view args, std::int32_t&) {
  struct Filter {
    std::string_view start;
    std::int32_t mask;
  };
  // The first match wins, and ",single," begins all the other entries, so it has to stay last.
  static constexpr Filter FILTERS[] = {{",single,point,", 2},   {",single,line,", 4},     {",single,arc,", 8},
                                       {",single,spline,", 32}, {",single,other,", 2000}, {",single,", -1}};
  // After the keyword the text begins with its first comma.
  std::string text = std::string(",") + std::string(args.starts_with(',') ? args.substr(1) : args);
  for (const Filter& f : FILTERS) {
    if (!std::string_view(text).starts_with(f.start)) continue;
    CMDSTA.type_mask[0] = f.mask;
    std::vector<std::string> names;
    if (!arguments_of(std::string_view(text).substr(f.start.size()), names)) return MacroStep::FAILED;
    // The variables are made before the selection is marked, so a bad name fails the statement
    // before the user is asked for anything. Empty arguments are allowed and skipped.
    for (const std::string& n : names)
      if (!n.empty() && output_variable(n) < 0) return MacroStep::FAILED;
    mark_macro_selection();
    return MacroStep::NEXT;
  }
  return MacroStep::NEXT;
}

MacroStep macro_position(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  if (!arguments_of(args, a)) return MacroStep::FAILED;
  begin_macro_prompt();
  Prompt36 prompt("Indicate Position");
  wait_key_with_prompt_c(prompt);
  end_macro_prompt();
  float p[3] = {0, 0, 0};
  // The cursor's pixel is turned into drawing coordinates. The macro receives the first two of
  // them and the key status, and the third coordinate is dropped.
  map17(CMDSTA.cursor_pixel, p);
  return set_outputs(a, 0, {p[0], p[1], static_cast<float>(CMDSTA.key_status)}) ? MacroStep::NEXT : MacroStep::FAILED;
}

namespace {
// Around a prompt the user answers: the words the prompt may change are put back.
struct UserPrompt {
  // These initializers run before the constructor's body, so the words are saved as they were
  // before begin_macro_prompt.
  std::int32_t step = CMDSTA.step;
  std::int32_t mask = CMDSTA.input_mask;
  UserPrompt() {
    begin_macro_prompt();
    MACSTA.prompt_busy = 1;
  }
  // There is no destructor to do this, so each user of the struct must call done() after the
  // prompt and must not return in between.
  void done() {
    CMDSTA.step = step;
    CMDSTA.input_mask = mask;
    end_macro_prompt();
  }
};
}  // namespace

MacroStep macro_userinput(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  if (!arguments_of(args, a)) return MacroStep::FAILED;
  // The arguments are k captions, k variables and one status variable, 2k + 1 in all. Seven
  // arguments give k = 3: captions at 0 to 2, variables at 3 to 5 and the status at 6.
  const auto k = static_cast<std::int32_t>((a.size() - 1) / 2);
  // The captions and the form show ten fields.
  if (k < 1 || k > MOST_FORM_FIELDS) return fail_with(MACRO_BAD_SYNTAX);
  std::array<std::int32_t, 1 + FORM_FIELD_WORDS * MOST_FORM_FIELDS> form{};
  form[0] = k;
  std::array<float, MOST_FORM_FIELDS> values{}, edited{};
  std::array<std::int32_t, MOST_FORM_FIELDS> slots{};
  for (std::int32_t f = 1; f <= k; ++f) {
    std::string label;
    if (!evaluate_string_expression(a[static_cast<std::size_t>(f - 1)], label)) return MacroStep::FAILED;
    // A caption takes exactly 12 characters, three words of the form: shorter ones are padded with
    // blanks and longer ones cut.
    label.resize(12, ' ');
    form_field_kind(form.data(), f) = FK_HAS_VALUE;
    std::memcpy(&form[static_cast<std::size_t>(2 + FORM_FIELD_WORDS * (f - 1))], label.data(), 12);
    const std::int32_t slot = output_variable(a[static_cast<std::size_t>(k + f - 1)]);
    if (slot < 0) return MacroStep::FAILED;
    slots[static_cast<std::size_t>(f - 1)] = slot;
    // The variables' present values are shown in the form as the ones to edit.
    values[static_cast<std::size_t>(f - 1)] = MACRUN.var_values[slot];
  }
  const std::int32_t status_slot = output_variable(a[static_cast<std::size_t>(2 * k)]);
  if (status_slot < 0) return MacroStep::FAILED;
  // Starts as a copy, so a field that the form does not write keeps its variable's value when all
  // are stored back.
  edited = values;
  // Opened after the last check that can fail, so none of the error returns above leaves a prompt
  // begun and not ended.
  UserPrompt prompt;
  edit_form_fields_long(form.data(), nullptr, values.data(), nullptr, edited.data());
  prompt.done();
  for (std::int32_t f = 0; f < k; ++f) MACRUN.var_values[slots[static_cast<std::size_t>(f)]] = edited[f];
  MACRUN.var_values[status_slot] = static_cast<float>(CMDSTA.key_status);
  ig08(CLEAR_MESSAGE_LINE);
  return MacroStep::NEXT;
}

MacroStep macro_usermenus(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  if (!arguments_of(args, a)) return MacroStep::FAILED;
  // The fewest arguments are a title, one option, the choice variable and the status variable. The
  // lower limit is tested first because a.size() - 3 would wrap to a huge number for a shorter
  // list.
  if (a.size() < 4 || a.size() - 3 > static_cast<std::size_t>(MOST_MENU_OPTIONS)) return fail_with(MACRO_BAD_SYNTAX);
  const std::size_t m = a.size() - 3;
  Prompt32 title;
  if (!prompt_text(a[0], title)) return MacroStep::FAILED;
  OptionList<MOST_MENU_OPTIONS*(MENU_OPTION_CHARS + 1)> list;
  list.count = static_cast<std::int32_t>(m);
  std::string cells;
  for (std::size_t i = 1; i <= m; ++i) {
    std::string option;
    if (!evaluate_string_expression(a[i], option)) return MacroStep::FAILED;
    option.erase(option.find_last_not_of(' ') + 1);
    // Cells are not padded: "Yes" and "No" become "Yes*No*". An option is cut to 23 characters, so
    // the list cannot outgrow its text area.
    cells += option.substr(0, MENU_OPTION_CHARS) + "*";
  }
  std::memcpy(list.text, cells.data(), std::min(cells.size(), sizeof list.text));
  const std::int32_t choice = output_variable(a[m + 1]);
  const std::int32_t status = output_variable(a[m + 2]);
  if (choice < 0 || status < 0) return MacroStep::FAILED;
  UserPrompt prompt;
  ask_menu_choice(title, list);
  prompt.done();
  MACRUN.var_values[choice] = static_cast<float>(CMDSTA.reply);
  MACRUN.var_values[status] = static_cast<float>(CMDSTA.key_status);
  return MacroStep::NEXT;
}

MacroStep macro_message(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  if (!arguments_of(args, a)) return MacroStep::FAILED;
  if (a[0] == "off") {
    ig08(CLEAR_MESSAGE_LINE);
    return MacroStep::NEXT;
  }
  if (a[0] != "on" || a.size() < 2) return fail_with(MACRO_BAD_SYNTAX);
  Prompt32 text;
  // The text is the last argument, so whatever stands between "on" and the text is ignored.
  if (!prompt_text(a.back(), text)) return MacroStep::FAILED;
  repntm();
  ig01(MESSAGE_AREA, text);
  return MacroStep::NEXT;
}

MacroStep macro_question(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  Prompt32 text;
  if (!arguments_of(args, a) || !prompt_text(a[0], text)) return MacroStep::FAILED;
  if (a.size() < 2) return fail_with(MACRO_BAD_SYNTAX);
  const std::int32_t slot = output_variable(a[1]);
  if (slot < 0) return MacroStep::FAILED;
  begin_macro_prompt();
  MACSTA.prompt_busy = 1;
  ig04(text);
  end_macro_prompt();
  // Reply 1 gives the macro 1 and reply 2 gives it 0.
  MACRUN.var_values[slot] = static_cast<float>(std::abs(CMDSTA.reply - 2));
  return MacroStep::NEXT;
}

MacroStep macro_textinput(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  Prompt32 text;
  if (!arguments_of(args, a) || !prompt_text(a[0], text)) return MacroStep::FAILED;
  if (a.size() < 3 || !a[1].starts_with('$')) return fail_with(MACRO_BAD_SYNTAX);
  const std::int32_t string_slot = find_string_slot(a[1]);
  // The count variable is looked up only when the string variable was found, so the one test below
  // covers both failures.
  const std::int32_t count_slot = string_slot < 0 ? -1 : output_variable(a[2]);
  if (count_slot < 0) return MacroStep::FAILED;
  std::array<char, 100> typed;
  typed.fill(' ');
  UserPrompt prompt;
  ig05a(text, 28, std::span<char>(typed));
  prompt.done();
  // The macro sees a positive key status as -1, while 0 and negative ones stay as they are.
  if (CMDSTA.key_status > 0) CMDSTA.key_status = -1;
  // The reply holds the number of characters typed. It is kept within the 28 that were asked for,
  // well inside the 100 of the buffer. When nothing was typed the string variable keeps its value
  // and the count is 0.
  const std::int32_t n = std::clamp(CMDSTA.reply, 0, 28);
  if (n > 0) set_string_value(string_slot, std::string_view(typed.data(), static_cast<std::size_t>(n)));
  MACRUN.var_values[count_slot] = static_cast<float>(n);
  return MacroStep::NEXT;
}

// ---- Data file, console and system ----

void close_macro_data_file() {
  // The test makes this harmless when no file is open, so macro_open and macro_close can call it
  // without checking.
  if (units::is_open(DATA_UNIT)) (void)units::close_unit(DATA_UNIT);
}

MacroStep macro_open(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::string name;
  if (!arguments_of(args, a) || !evaluate_string_expression(a[0], name)) return MacroStep::FAILED;
  name.erase(name.find_last_not_of(' ') + 1);
  if (a.size() < 2) return fail_with(MACRO_BAD_SYNTAX);
  const std::int32_t slot = output_variable(a[1]);
  if (slot < 0) return MacroStep::FAILED;
  // This is the status the variable reports when data files are switched off and the block below
  // is passed over.
  int status = units::ERR_NOT_OPEN;
  if (macro_host_statements.data_files) {
    // The unit may still hold an earlier file, so that one is closed before the new one is opened
    // on it.
    close_macro_data_file();
    units::OpenSpec spec;
    spec.file = name;
    spec.status = units::Status::Unknown;
    spec.access = units::Access::Sequential;
    spec.form = units::Form::Formatted;
    status = units::open_unit(DATA_UNIT, spec);
  }
  // A status of 0 from open_unit becomes -1, the same value macro_read gives for a good read.
  MACRUN.var_values[slot] = static_cast<float>(status - 1);
  return MacroStep::NEXT;
}

MacroStep macro_close(std::string_view, std::int32_t&) {
  close_macro_data_file();
  return MacroStep::NEXT;
}

MacroStep macro_read(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  if (!arguments_of(args, a)) return MacroStep::FAILED;
  std::vector<std::int32_t> slots;
  for (const std::string& n : a) {
    const std::int32_t s = output_variable(n);
    if (s < 0) return MacroStep::FAILED;
    slots.push_back(s);
  }
  // Values fill the run of slots from the first named variable to the last, not just the named
  // ones. With the first in slot 5 and the last in slot 8, four values go to slots 5, 6, 7 and 8.
  const std::int32_t first = slots.front(), last = slots.back();
  // The status of the read goes to the variable "read".
  const std::int32_t status_slot = pack_variable_name("read");
  if (status_slot < 0) return MacroStep::FAILED;
  const std::int32_t count = last - first + 1;
  std::vector<double> values;
  // The unit is tested before it is read. A count of 0 or less, when the last variable lies before
  // the first, reads nothing and counts as a good read.
  const bool ok = count <= 0 || (units::is_open(DATA_UNIT) &&
                                 units::read_list(DATA_UNIT, values, static_cast<std::size_t>(count)) == 0 &&
                                 values.size() >= static_cast<std::size_t>(count));
  if (ok)
    for (std::int32_t i = 0; i < count; ++i) MACRUN.var_values[first + i] = static_cast<float>(values[i]);
  // A failed or short read sets the status to 0 and leaves the listed variables unchanged, and the
  // macro goes on, so it can use this to find the end of the data.
  MACRUN.var_values[status_slot] = ok ? -1.0f : 0.0f;
  return MacroStep::NEXT;
}

MacroStep macro_write(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !all_values(a, v)) return MacroStep::FAILED;
  if (!units::is_open(DATA_UNIT)) return fail_with(MACRO_WRITE_FAILED);
  // A record holds up to 16 values of 12 characters, 192 in all. Twenty values make one record of
  // 16 and one of 4.
  for (std::size_t at = 0; at < v.size(); at += 16) {
    std::string record;
    for (std::size_t i = at; i < std::min(at + 16, v.size()); ++i) record += units::format_fixed(v[i], 12, 4);
    if (units::write_text(DATA_UNIT, record) != 0) return fail_with(MACRO_WRITE_FAILED);
  }
  return MacroStep::NEXT;
}

MacroStep macro_print(std::string_view args, std::int32_t&) {
  std::vector<std::string> a;
  std::vector<float> v;
  if (!arguments_of(args, a) || !all_values(a, v)) return MacroStep::FAILED;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The label is the argument as written in the macro, cut or padded to 10 characters, so
    // printing a+b shows "a+b" in front of its value.
    std::string head = a[i].substr(0, 10);
    head.resize(10, ' ');
    units::write_console_line(head + units::format_fixed(v[i], 12, 4));
  }
  return MacroStep::NEXT;
}

MacroStep macro_system(std::string_view args, std::int32_t&) {
  std::string command;
  if (!evaluate_string_expression(args, command)) return MacroStep::FAILED;
  command.erase(command.find_last_not_of(' ') + 1);
  const std::int32_t status =
      macro_host_statements.system ? shellcall(command, static_cast<std::int32_t>(command.size())) : -1;
  if (status == 0) return MacroStep::NEXT;
  std::int32_t error = 0;
  std::array<char, 36> text{};
  get_errno_text(error, text);
  // The field may be filled to all 36 characters with no zero at its end. The temporary string
  // adds one, so strlen stops inside it, and an empty text is replaced by a fixed message.
  std::string message(text.data(), std::min<std::size_t>(std::strlen(std::string(text.data(), 36).c_str()), 36));
  if (message.empty()) message = "Command Failed";
  repntm();
  bell();
  bell();
  MACSTA.prompt_busy = 1;
  ig06(static_cast<std::int32_t>(message.size()), 1, message);
  MACSTA.prompt_busy = 0;
  // The macro goes on after the failed command.
  return MacroStep::NEXT;
}
