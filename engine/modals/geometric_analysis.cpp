// The geometric analysis command (link 45): its main menu and the 2-D
// section analysis of a main boundary with islands; links 46 and 143, which
// measure one boundary polygon; and the boundaries that every analysis
// measures. The 3-D analysis and the volume from sections, which run inside
// the command, are in solid_analysis.cpp.
//
// Sections: small helpers; the boundaries, their polygons and picks; links
// 46 and 143; the 2-D section analysis; the command.
#include "engine/modals/geometric_analysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/display/block_dspscr.h"
#include "engine/drafting/sectioning_command.h"
#include "engine/exec/block_ibcom.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/block_geoscr.h"
#include "engine/geom/entity_coordinates.h"
#include "engine/geom/hatch_boundary.h"
#include "engine/geom/screen_mapping.h"
#include "engine/modals/analysis_boundaries.h"
#include "engine/modals/modal_commands.h"
#include "engine/modals/section_properties.h"
#include "engine/prompt/entity_picking.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/command_prompts.h"
#include "engine/select/selection_scans.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "engine/store/word_streams.h"
#include "engine/window/analysis_dialogs.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

// While nonzero, fill_once draws nothing. It is cleared when a new main boundary is taken and set
// once the last boundary of a pass has been measured, so the further passes over the same figure
// do not fill it again.
std::int32_t section_fill_done = 0;

using namespace analysis;

namespace {

// The origin mode chosen (1 global, 2 explicit, 3 the boundary's centre of
// gravity), kept in a CONWRK word.
std::int32_t& origin_mode() { return CONWRK.stream_extent[0]; }

constexpr std::int32_t BOUNDARY_TYPES_2D = 0xf7c;  // lines, arcs, conics, splines, composites, strings
constexpr std::int32_t POINT_TYPES = 2;
constexpr std::int32_t PICKED_IDS_AT = 6;  // the ids from CONWRK word 7 on

}  // namespace

// ---- Small helpers ------------------------------------------------------------------------------

std::string numbered_prompt(std::string_view text, std::int32_t number) {
  // The result holds at most 34 characters: the text is cut to 33 less the number of digits, then
  // one blank and the digits follow. "Analysis Island Removal" (23 characters) with 1 stays whole
  // and gives "Analysis Island Removal 1".
  const std::string digits = std::to_string(number);
  const std::size_t d = digits.size();
  const std::size_t blank_at = std::min(text.size() + 1, d < 34 ? 34 - d : 1);  // 1-based
  std::string out(text.substr(0, std::min(text.size(), blank_at - 1)));
  out.resize(blank_at - 1, ' ');
  return out + " " + digits;
}

// The boundary count is tested before the new one is added, so it must still be below the limit,
// while the ids may fill the list exactly. A boundary without ids is refused.
bool boundary_fits(std::int32_t boundaries, std::int32_t total, std::int32_t ids) {
  return boundaries < ANALYSIS_MAX_BOUNDARIES && ids > 0 && total + ids <= ANALYSIS_MAX_IDS;
}

// The mean of the two areas times the distance between them. The absolute value makes the order of
// the sections irrelevant: areas 4 and 6 at elevations 0 and 3 with divisor 1 give 15, upwards or
// downwards. The divisor must not be 0.
double slab_volume(double previous_area, double area, double previous_elevation, double elevation, double divisor) {
  return std::fabs((previous_area + area) / 2 * (elevation - previous_elevation) / divisor);
}

// The main boundary (index 0) overwrites the sums, so a pass may start again without clearing
// them. Islands are taken off, except that their perimeters (item 1) are added: an area of 100
// with islands of 10 and 5 ends at 85.
void accumulate_boundary(double* acc, std::int32_t index, std::int32_t item, const float* value) {
  if (index == 0) {
    acc[0] = value[0], acc[1] = value[1];
  } else if (item == 1) {
    acc[0] += value[0];
  } else {
    acc[0] -= value[0], acc[1] -= value[1];
  }
}

// Centres and radii of separate boundaries cannot be added or subtracted, but the integrals behind
// them can. The second pass therefore sums first moments (4) for the centre of gravity (3),
// moments of inertia (5) for the radii of gyration (6) and polar inertia (7) for the polar radius
// (8).
std::int32_t second_pass_item(std::int32_t wanted) { return wanted == 3 ? 4 : wanted == 6 ? 5 : 7; }

// Turns the sums of the second pass into the item asked, using the net area of the first pass. A
// net area of 0 gives zeros instead of a division by 0.
void finish_over_net_area(std::int32_t wanted, double net, double* acc) {
  // Both sums are copied first because acc is also the output.
  const double first = acc[0], second = acc[1];
  auto root = [net](double v) { return net != 0 ? std::sqrt(std::fabs(v / net)) : 0.0; };
  if (wanted == 6) {
    acc[0] = root(first), acc[1] = root(second);
  } else if (wanted == 8) {
    acc[0] = root(first), acc[1] = 0;
  } else {
    // The two values change places: the first moment about the x axis gives the centre's y. Sums
    // of 20 and 30 over a net area of 10 give the centre (3, 2).
    acc[0] = net != 0 ? second / net : 0, acc[1] = net != 0 ? first / net : 0;
  }
}

// Equality is exact and is tested first. The direction counts from two sections on, since one
// section alone sets none: after 5, an elevation of 3 with direction 1 gives -2 and is
// WRONG_DIRECTION.
ElevationCheck check_elevation(std::int32_t sections, double previous, double elevation, double direction) {
  if (elevation == previous) return ElevationCheck::EQUAL;
  if (sections >= 2 && (elevation - previous) * direction < 0) return ElevationCheck::WRONG_DIRECTION;
  return ElevationCheck::ACCEPTED;
}

// ---- The boundaries, their polygons and picks ------------------------------------------------

namespace analysis {

// The answer of link 46, kept in a shared word because control passes between links: it is set to
// 1 before a boundary is handed over, and show_section_region sets it to 0 once the values are
// ready. Nonzero on return means too many points.
std::int32_t& boundary_status() { return CONWRK.head[1]; }
// The origin mode of the boundary being measured, copied from origin_mode for each one.
// show_section_region changes this copy from 3 to 2 while it works, which leaves the mode chosen
// for the figure as it was.
std::int32_t& pass_origin_mode() { return CONWRK.stream_extent[1]; }

void show_line(std::string_view text) { show_message_line(text); }

void set_boundary_colour(std::int32_t colour) {
  set_drawing_colour(colour);
  DSPSCR.screen_colour = colour;
}

void show_notice(std::string_view first, std::string_view second) {
  const Prompt36 chain[2] = {Prompt36(first), Prompt36(second)};
  show_message_wait_key(chain);
}
void notice_open_boundary() { show_notice("The Boundary Does Not Close/", "And Is Not Analysed"); }
void notice_too_many_points() { show_notice("The Boundary Has Too Many/", "Points To Be Analysed"); }
// Counts a retry and coarsens the join for it. False means the retries are used up and the user
// has been told, so the caller must give up. compute sets both the count and the tolerance back
// for the next item.
bool coarser_join(float factor) {
  if (++work.retries > MOST_RETRIES) {
    notice_too_many_points();
    return false;
  }
  work.join_tolerance *= factor;
  return true;
}

// CMDSTA.step is left alone, so the command's switch leads back into the same sub-analysis; the
// step within it travels in CMDSTA.drafting_kind.
[[noreturn]] void to_sub_step(std::int32_t step) {
  CMDSTA.drafting_kind = step;
  transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
}
void end_sub_analysis(std::int32_t ended) {
  CMDSTA.drafting_kind = ended;
  eg01();
  ig08(CLEAR_MESSAGE_LINE);
}

// All or nothing: the room is checked before anything is written, so a refused boundary leaves the
// figure unchanged. The ids of all boundaries lie one after the other, and id_counts alone tells
// where each begins.
bool Figure::add_picked(std::int32_t n) {
  if (!boundary_fits(count, total, n)) return false;
  for (std::int32_t k = 1; k <= n; ++k) ids[total + k - 1] = listed_id(PICKED_IDS_AT, k);
  id_counts[count++] = n;
  total += n;
  return true;
}

// The start is the sum of the earlier counts: with counts 4, 1 and 3, boundary 2 starts at id 5
// and has 3 ids. The span looks into the figure itself, so it holds until the figure changes; the
// index must be below count.
std::span<const std::int32_t> Figure::boundary(std::int32_t index) const {
  std::int32_t at = 0;
  for (std::int32_t k = 0; k < index; ++k) at += id_counts[k];
  return {ids + at, static_cast<std::size_t>(id_counts[index])};
}

AnalysisWork work;

// Passes the ids to the hatch boundary routines through shared words, lets them chain the curves
// and lay down the points, then reads the points back to see whether they close. The tolerances
// are changed for these two calls and must be put back before the first return.
Chained chain_boundary(std::span<const std::int32_t> ids, float join) {
  const std::int32_t n = std::min(static_cast<std::int32_t>(ids.size()), HATCH_MAX_PIECES);
  CONWRK.pick_list[0] = n;
  for (std::int32_t k = 0; k < n; ++k) CONWRK.pick_list[1 + k] = ids[static_cast<std::size_t>(k)];
  CMDSTA.chain_mode = 1;
  CMDSTA.chain_closed = 1;
  IBCOM.words[0] = 0;
  CMDSTA.hatch_stream_block = CMDSTA.work_area_start[0];
  const float chord = CMDSTA.chord_tolerance, point = CMDSTA.point_tolerance;
  // The finer of the two tolerances rules, but a 0 means not given: with 0 and 0.01 the chords use
  // 0.01. When neither is above 0 the present chord tolerance stays.
  float tol = std::min(CMDSTA.analysis_in_tol, CMDSTA.analysis_out_tol);
  if (!(tol > 0)) tol = std::max(CMDSTA.analysis_in_tol, CMDSTA.analysis_out_tol);
  if (tol > 0) CMDSTA.chord_tolerance = tol;
  // Raised to the square of the join where it is smaller, but not lowered.
  CMDSTA.point_tolerance = std::max(point, join * join);
  // The coincidence tolerance of later commands is given back as it was.
  const float match = CMDSTA.match_tolerance, match2 = CMDSTA.match_tolerance2;
  CMDSTA.match_tolerance = join;
  CMDSTA.match_tolerance2 = join * join;
  run_hatch_boundary_chain();
  run_hatch_boundary_points();
  CMDSTA.chord_tolerance = chord;
  CMDSTA.point_tolerance = point;
  CMDSTA.match_tolerance = match;
  CMDSTA.match_tolerance2 = match2;
  // evaluation[0] counts words, two to a point, so half of it is compared with the limit on
  // points.
  const std::int32_t words = static_cast<std::int32_t>(CMDSTA.evaluation[0]);
  if (words / 2 > ANALYSIS_MAX_POINTS) return Chained::TOO_LONG;
  std::vector<float> xy(static_cast<std::size_t>(std::max(words, 0)));
  std::vector<std::int32_t> buffer(static_cast<std::size_t>(std::max(CMDSTA.block_words, 128)) + 2);
  // The first buffer word tells the reader the block size; the buffer has two words more than a
  // block.
  buffer[0] = std::max(CMDSTA.block_words, 128);
  std::int32_t block = CMDSTA.work_area_start[0], count = words;
  // Eight words are four points, the least a closed figure can have: a triangle and its closing
  // point. A failed read is reported as an open boundary too.
  if (words < 8 || read_block_stream(0, block, buffer.data(), nullptr) != 0 ||
      read_block_stream(1, count, buffer.data(), xy.data()) != 0)
    return Chained::OPEN;
  // The ends may lie a thousandth of a unit apart in the drawing's scale, or the join tolerance if
  // that is larger. A scale of 25.4 allows 0.0254; a scale not above 0 counts as 1.
  const float gap = 0.001f * (CMDSTA.units_scale > 0 ? CMDSTA.units_scale : 1.0f);
  return chain_closes(xy, std::max(gap, join)) ? Chained::POLYGON : Chained::OPEN;
}

// The tolerances offered: the kept ones, or, while both are 0 (which is
// refused), a thousandth of a unit each.
std::array<float, 2> offered_tolerances() {
  constexpr float FIRST_TOLERANCE = 0.001f;
  if (CMDSTA.analysis_in_tol == 0 && CMDSTA.analysis_out_tol == 0) return {FIRST_TOLERANCE, FIRST_TOLERANCE};
  return {CMDSTA.analysis_in_tol, CMDSTA.analysis_out_tol};
}

// Nothing is stored before both values have been checked. Two zeros return false and the callers
// ask again; a single zero is accepted, since chain_boundary then works with the other value.
bool accept_tolerances(float in_tol, float out_tol) {
  if (in_tol < 0) go_to_link_with_option(23);
  if (out_tol < 0) go_to_link_with_option(24);
  if (in_tol == 0 && out_tol == 0) return false;
  CMDSTA.analysis_in_tol = in_tol;
  CMDSTA.analysis_out_tol = out_tol;
  SYSMOD.drawing_modified = 1;
  return true;
}

// ig10 does not return: the picks arrive when the command is entered again. The step to resume at
// must therefore be written before the call, in drafting_kind for the solid analyses and in step
// for the 2-D one. The handlers of the picks clear position_wait again.
[[noreturn]] void select_boundary(std::int32_t types, std::string_view prompt, std::int32_t step, bool solid) {
  eg02(0);
  CMDSTA.type_mask[0] = types;
  show_line(prompt);
  if (solid)
    CMDSTA.drafting_kind = step;
  else
    CMDSTA.step = step;
  SYSMOD.position_wait = 1;
  ig10(MOST_PICKED, 3, PICKED_IDS_AT, 1);
}

[[noreturn]] void select_island(std::int32_t types, std::int32_t step, bool solid) {
  // Raised before the prompt is built, so the first island after the main menu, which sets the
  // counter to 0, is asked for as number 1.
  ++work.island_counter;
  select_boundary(types, numbered_prompt("Analysis Island Removal", work.island_counter), step, solid);
}

void refuse_further_boundary() { show_notice("No More Boundaries Fit: 29/", "Boundaries Of 251 Curves At Most"); }

}  // namespace analysis

namespace {

// The polygon that the chaining left: `room` further points after it.
std::vector<float> read_polygon(std::int32_t points, std::int32_t room) {
  // The vector holds points + room pairs. The extra pairs start at zero for the caller to fill,
  // and a failed read clears everything, so no half-read polygon is measured.
  points = std::clamp(points, 0, ANALYSIS_MAX_POINTS + 2);
  std::vector<float> xy(static_cast<std::size_t>(2 * (points + room)), 0.0f);
  std::vector<std::int32_t> buffer(static_cast<std::size_t>(std::max(CMDSTA.block_words, 128)) + 2);
  buffer[0] = std::max(CMDSTA.block_words, 128);
  std::int32_t block = CMDSTA.hatch_stream_block, count = 2 * points;
  if (points == 0 || read_block_stream(0, block, buffer.data(), nullptr) != 0 ||
      read_block_stream(1, count, buffer.data(), xy.data()) != 0)
    std::fill(xy.begin(), xy.end(), 0.0f);
  return xy;
}

// Shows the polygon (all points but the closing one) filled in the drawing
// colour, once per figure.
void fill_once(const std::vector<float>& xy, std::int32_t points) {
  // Does not set section_fill_done itself: during the first pass the main boundary and each island
  // must all get their fill, and boundary_measured sets it after the last one.
  if (section_fill_done != 0 || points < 4) return;
  std::vector<std::int32_t> pixels;
  for (std::int32_t i = 0; i + 1 < points; ++i) {
    const float p[3] = {xy[2 * i], xy[2 * i + 1], 0.0f};
    std::int32_t px[2];
    map02(p, px);
    pixels.push_back(px[0]);
    pixels.push_back(px[1]);
  }
  fill_polygon(points - 1, pixels.data());
}

void subtract(std::vector<float>& xy, std::int32_t points, float dx, float dy) {
  for (std::int32_t i = 0; i < points; ++i) xy[2 * i] -= dx, xy[2 * i + 1] -= dy;
}

// The mean of the points' x and y over `divisor`.
std::array<float, 2> mean_of(const std::vector<float>& xy, std::int32_t points, std::int32_t divisor) {
  // Summed in double to limit rounding over many points. The divisor is separate because a polygon
  // may repeat its first point at the end: the square (0,0), (2,0), (2,2), (0,2), (0,0) has an x
  // sum of 4, which over 4 gives 1. A divisor below 1 counts as 1.
  double sx = 0, sy = 0;
  for (std::int32_t i = 0; i < points; ++i) sx += xy[2 * i], sy += xy[2 * i + 1];
  const double d = std::max(divisor, 1);
  return {static_cast<float>(sx / d), static_cast<float>(sy / d)};
}

}  // namespace

// ---- Links 46 and 143 ---------------------------------------------------------------------------

void show_section_region() {
  const std::int32_t points = static_cast<std::int32_t>(CMDSTA.evaluation[0]) / 2;
  if (points > ANALYSIS_MAX_POINTS) {
    // The status tells boundary_measured to run the pass again with a coarser join.
    boundary_status() = 1;
    transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
  }
  std::vector<float> xy = read_polygon(points, 1);
  fill_once(xy, points);
  // The origin's x and y are words 10 and 11 of real_params, the same words that the origin
  // questions fill.
  float* origin = CONREAL.real_params + 10;
  // One turn for origin modes 1 and 2, two for mode 3. The first turn of mode 3 measures the
  // centre of gravity into the origin words and switches to mode 2; the second takes that origin
  // off and measures the item asked. With a centre at (4, 2), the second turn works on coordinates
  // relative to (4, 2).
  for (;;) {
    const std::int32_t mode = pass_origin_mode();
    if (mode != 1 && mode != 3) subtract(xy, points, origin[0], origin[1]);
    std::array<float, 2> mean = mean_of(xy, points, points - 1);
    subtract(xy, points, mean[0], mean[1]);
    if (mode != 3) {
      std::int32_t item = CMDSTA.reply;
      gc701(points, xy.data(), item, CONREAL.real_params, mean.data());
      break;
    }
    const std::int32_t centre = 3;
    gc701(points, xy.data(), centre, origin, mean.data());
    // Undoes the shift to the mean, since the centre just found is taken off the full coordinates
    // in the next turn.
    for (std::int32_t i = 0; i < points; ++i) xy[2 * i] += mean[0], xy[2 * i + 1] += mean[1];
    pass_origin_mode() = 2;
  }
  boundary_status() = 0;
  transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
}

void show_surface_section_region() {
  const std::int32_t points = std::clamp(CONWRK.point_count, 0, ANALYSIS_MAX_POINTS);
  // Three pairs of room follow the polygon for the parameters set below. The pair right after the
  // points stays zero, and the values go into the second and third pairs.
  std::vector<float> xy = read_polygon(points, 3);
  fill_once(xy, points);
  xy[2 * (points + 1)] = CONREAL.real_params[3];
  xy[2 * (points + 1) + 1] = CONREAL.real_params[4];
  xy[2 * (points + 2)] = CONREAL.real_params[5];
  std::array<float, 2> mean = mean_of(xy, points, points);
  // Moves just the polygon's own points; the parameters behind them keep their values.
  subtract(xy, points, mean[0], mean[1]);
  std::int32_t spec[3] = {CONWRK.subtype, CMDSTA.reply, 0};
  float out[3] = {0, 0, 0};
  gc702(points, xy.data(), spec, out, mean.data());
  // The caller finds the three results in words 7 to 9 of real_params, and control goes back to
  // the link named in CMDSTA.link.
  std::copy(out, out + 3, CONREAL.real_params + 7);
  transfer_to_link(CMDSTA.link);
}
namespace {

// ---- The 2-D section analysis -------------------------------------------------------------------

enum Step : std::int32_t {
  // These values are kept in CMDSTA.step between entries, and run_geometric_analysis resumes by
  // them. Changing a number means changing each place that stores or compares it, including the
  // bare numbers in its switch.
  STEP_TOP = 1,
  STEP_CLEAR = 2,
  STEP_MENU = 3,
  STEP_ORIGIN = 4,
  STEP_KEY_ORIGIN = 5,
  STEP_MAIN_BOUNDARY = 6,
  STEP_RESULTS = 7,
  STEP_RESULTS_MENU = 8,
  STEP_END = 11,
  STEP_SEVERAL_MEASURED = 12,
  STEP_SPLINE = 13,
  STEP_SOLID = 14,
  STEP_VOLUME = 15,
  STEP_ISLAND = 16,
  STEP_SINGLE_MEASURED = 18,
  STEP_ORIGIN_POINT = 19,
  STEP_TOLERANCES = 20,
};

Prompt36 main_title("Geometric Analysis");
OptionList<200> main_options(4, "Spline Analysis*2-D Section Analysis*3-D Analysis*Volume From 2-D Sections*");
Prompt36 origin_title("Local Coordinate System Origin");
// The order is that of the origin modes: the item chosen is stored as the mode, and 2, 3 and 4 are
// tested by number.
OptionList<200> origin_options(4,
                               "Global Coordinate System Origin*Key In Coordinates*Center Of Gravity Of Figure*"
                               "Choose Point*");
Prompt36 results_title("Select Analysis");
// The order gives the item numbers 1 to 9 used throughout the measuring: the sums, the second
// pass, the result forms and the result words all depend on it.
OptionList<300> results_options(9,
                                "Perimeter*Area*Center Of Gravity*First Moments*Moments Of Inertia*"
                                "Radii of Gyration*Polar Inertia*Polar Radius*Product Of Inertia*");

[[noreturn]] void to_top() {
  // Written before the redraw because repnt enters the command again: with this step the switch
  // falls through to the main menu instead of coming back here.
  CMDSTA.step = STEP_TOP;
  // The boundaries leave the set before the redraw, which would draw them
  // in their selected look for the clearing after it to leave standing.
  eg01();
  if (CMDSTA.display_mode == 9) repntd();
  repnt();
  transfer_to_link(LINK_GEOMETRIC_ANALYSIS);  // repnt re-enters the command
}

[[noreturn]] void main_menu();
[[noreturn]] void ask_origin();
[[noreturn]] void ask_tolerances();
[[noreturn]] void select_main_boundary();
[[noreturn]] void results_menu();
[[noreturn]] void compute(std::int32_t item);
[[noreturn]] void key_in_origin();
[[noreturn]] void select_origin_point();

[[noreturn]] void main_menu() {
  CMDSTA.step = STEP_MENU;
  ICNTL.help_context = HELP_ANALYSIS_MENU;
  ask_menu_with_file(17, 0, 0, 0, main_title, main_options);
  if (!prompt_answered() || CMDSTA.reply < 1 || CMDSTA.reply > 4) {
    CMDSTA.step = STEP_END;
    eg01();
    transfer_to_link(LINK_OPERATIONS_MENU);
  }
  CMDSTA.drafting_kind = 1;
  CONWRK.head[4] = 1;  // one id for the boundary service
  boundary_status() = 1;
  work.island_counter = 0;
  static constexpr std::int32_t STEPS[] = {STEP_SPLINE, STEP_ORIGIN, STEP_SOLID, STEP_VOLUME};
  // The range check above keeps the index within the table: reply 2, the 2-D section, takes entry
  // 1, STEP_ORIGIN.
  CMDSTA.step = STEPS[CMDSTA.reply - 1];
  transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
}

[[noreturn]] void ask_origin() {
  CMDSTA.step = STEP_ORIGIN;
  ICNTL.help_context = HELP_SECTION_2D;
  // Cleared on each visit, so a centre of gravity chosen earlier does not carry over to another
  // origin.
  work.centroid_origin = false;
  show_line("Geometric Analysis - 2-D Section");
  if (!text_prompts()) {
    const std::array<float, 2> offered = offered_tolerances();
    ReferenceOrigin answer{offered[0], offered[1], 0, 0};
    const std::int32_t mode = run_reference_origin_dialog(answer);
    if (mode < 1 || mode > 4) to_top();
    if (!accept_tolerances(answer.in_tol, answer.out_tol)) ask_origin();
    work.origin_choice = mode;
    origin_mode() = mode;
    CONREAL.real_params[10] = mode == 2 ? answer.x : 0.0f;
    CONREAL.real_params[11] = mode == 2 ? answer.y : 0.0f;
    // The centre is not known yet, so the flag remembers the wish and the mode stays global.
    // compute later picks mode 3 for a single boundary or finds the composite centre for several.
    if (mode == 3) work.centroid_origin = true, origin_mode() = 1;
    if (mode == 4) select_origin_point();
    select_main_boundary();
  }
  ask_menu_with_file(17, 2, 0, 0, origin_title, origin_options);
  if (!prompt_answered() || CMDSTA.reply < 1) to_top();
  const std::int32_t item = CMDSTA.reply;
  work.origin_choice = item;
  CONREAL.real_params[10] = CONREAL.real_params[11] = 0.0f;
  origin_mode() = item;
  if (item == 2) key_in_origin();
  if (item == 4) select_origin_point();
  // Item 4 has left through select_origin_point, so this covers item 3 alone.
  if (item >= 3) work.centroid_origin = true, origin_mode() = 1;
  ask_tolerances();
}

[[noreturn]] void key_in_origin() {
  CMDSTA.step = STEP_KEY_ORIGIN;
  repntm();
  show_line("Local Coordinate System Origin");
  float out[2] = {0, 0};
  // ask_origin zeroed these words, so the first visit offers 0, 0; coming back from the tolerances
  // offers what was keyed in.
  const float preset[2] = {CONREAL.real_params[10], CONREAL.real_params[11]};
  if (ask_form(102, 0, preset, out) == FormAnswer::BACK) ask_origin();
  CONREAL.real_params[10] = out[0];
  CONREAL.real_params[11] = out[1];
  ask_tolerances();
}

[[noreturn]] void select_origin_point() {
  CMDSTA.step = STEP_ORIGIN_POINT;
  show_line("Local Coordinate System Origin");
  eg02(0);
  CMDSTA.type_mask[0] = POINT_TYPES;
  SYSMOD.position_wait = 1;
  ig10(1, 1, 1, 1);
}

[[noreturn]] void origin_point_chosen() {
  SYSMOD.position_wait = 0;
  if (prompt_backed()) ask_origin();
  if (!prompt_answered() || CMDSTA.reply == 0) to_top();
  float p[3] = {0, 0, 0};
  gm03t(CMDSTA.reply, p);
  CONREAL.real_params[10] = p[0];
  CONREAL.real_params[11] = p[1];
  // The point now counts as an explicit origin, while work.origin_choice stays 4 so that going
  // back leads to the point selection again. The dialog has taken the tolerances already, so that
  // path goes straight to the boundary.
  origin_mode() = 2;
  if (!text_prompts()) select_main_boundary();
  ask_tolerances();
}

[[noreturn]] void ask_tolerances() {
  CMDSTA.step = STEP_TOLERANCES;
  for (;;) {
    show_line("2D Geometric Analysis - Tolerances");
    const std::array<float, 2> preset = offered_tolerances();
    float out[2] = {0, 0};
    if (ask_form(88, 0, preset, out) == FormAnswer::BACK) {
      // Back returns to the question that came before: the coordinates, the point or, for the
      // other two choices, the origin menu.
      if (work.origin_choice == 2) key_in_origin();
      if (work.origin_choice == 4) select_origin_point();
      ask_origin();
    }
    if (accept_tolerances(out[0], out[1])) break;
  }
  select_main_boundary();
}

[[noreturn]] void select_main_boundary() {
  CMDSTA.step = STEP_MAIN_BOUNDARY;
  select_boundary(BOUNDARY_TYPES_2D, "Analysis Main Boundary", STEP_MAIN_BOUNDARY, false);
}

[[noreturn]] void main_boundary_chosen() {
  SYSMOD.position_wait = 0;
  if (prompt_backed()) {
    if (!text_prompts()) {
      if (work.origin_choice == 4) select_origin_point();
      ask_origin();
    }
    eg01();
    ask_tolerances();
  }
  if (!prompt_answered() || CMDSTA.reply < 1) to_top();
  // Emptied before the picks are added, so a main boundary chosen anew does not join the earlier
  // figure. It becomes boundary 0, from which the islands are taken off.
  work.figure.clear();
  if (!work.figure.add_picked(std::min(CMDSTA.reply, MOST_PICKED))) {
    refuse_further_boundary();
    select_main_boundary();
  }
  section_fill_done = 0;
  eg02(0);
  select_island(BOUNDARY_TYPES_2D, STEP_ISLAND, false);
}

[[noreturn]] void island_chosen() {
  SYSMOD.position_wait = 0;
  if (prompt_backed()) {
    eg01();
    ask_origin();
  }
  // An empty answer ends the islands; the figure may then be the main boundary alone.
  if (!prompt_answered() || CMDSTA.reply < 1) {
    CMDSTA.step = STEP_RESULTS;
    results_menu();
  }
  // A refused island also ends the selection, and the results are worked out from the boundaries
  // taken so far.
  if (!work.figure.add_picked(std::min(CMDSTA.reply, MOST_PICKED))) {
    refuse_further_boundary();
    CMDSTA.step = STEP_RESULTS;
    results_menu();
  }
  // The boundaries picked so far stay selected: they show what is taken,
  // and a pick passes over them instead of taking one again as an island.
  select_island(BOUNDARY_TYPES_2D, STEP_ISLAND, false);
}

[[noreturn]] void results_menu() {
  ig08(CLEAR_MESSAGE_LINE);
  // With dialogs all nine items are worked out in turn, starting at 1, and show_result asks for
  // the next; with text prompts the user picks one at a time.
  if (!text_prompts()) {
    work.dialog_item = 1;
    compute(1);
  }
  CMDSTA.step = STEP_RESULTS_MENU;
  ask_menu_with_file(17, 2, 1, 0, results_title, results_options);
  if (!prompt_answered() || CMDSTA.reply < 1 || CMDSTA.reply > 9) to_top();
  compute(CMDSTA.reply);
}

// Hands boundary work.index of the figure to the chaining and then to link
// 46 (2-D) with the item in CMDSTA.reply.
[[noreturn]] void measure_boundary();

// A pass measures one item over all boundaries. The join tolerance and the retry count carry over,
// so a second pass uses the join that the first one ended with.
[[noreturn]] void start_pass(std::int32_t item) {
  work.item = item;
  work.index = 0;
  work.acc[0] = work.acc[1] = work.acc[2] = 0;
  measure_boundary();
}

// Decides how many passes an item needs. Take moments of inertia (5) about the centre of gravity
// of a figure with an island: 5 is saved and 3 wanted, one pass sums the areas and one the first
// moments, the centre becomes the origin, and compute(5) then needs a single pass.
[[noreturn]] void compute(std::int32_t item) {
  show_line("Thinking");
  work.saved_item = 0;
  work.two_pass = 0;
  work.join_tolerance = FIRST_JOIN_TOLERANCE;
  work.retries = 0;
  const bool several = work.figure.count > 1;
  // For a single boundary link 46 finds the centre itself, within the same visit.
  if (!several && work.centroid_origin) origin_mode() = 3;
  if (several && work.centroid_origin) {
    // The composite centre of gravity first, found with the global origin.
    work.saved_item = item;
    item = 3;
  }
  work.wanted = item;
  if (several && (item == 3 || item == 6 || item == 8)) {
    work.two_pass = 1;
    start_pass(2);
  }
  start_pass(item);
}

[[noreturn]] void boundary_open() {
  notice_open_boundary();
  eg01();
  to_top();
}

[[noreturn]] void measure_boundary() {
  // Chained afresh for every boundary and pass, because the point stream holds one polygon at a
  // time.
  const Chained c = chain_boundary(work.figure.boundary(work.index), work.join_tolerance);
  if (c == Chained::OPEN) boundary_open();
  if (c == Chained::TOO_LONG) {
    // The join tolerance grows tenfold on each retry, a few times at most.
    if (!coarser_join(10)) to_top();
    measure_boundary();
  }
  boundary_status() = 1;
  pass_origin_mode() = origin_mode();
  CMDSTA.reply = work.item;
  set_boundary_colour(work.index == 0 ? MAIN_COLOUR : ISLAND_COLOUR);
  // Both steps lead to boundary_measured; the step must be set before the transfer, which does not
  // return.
  CMDSTA.step = work.figure.count > 1 ? STEP_SEVERAL_MEASURED : STEP_SINGLE_MEASURED;
  transfer_to_link(LINK_SECTION_PROPERTIES);
}

[[noreturn]] void show_result(const float* value);

// Link 46 measured boundary work.index.
[[noreturn]] void boundary_measured() {
  if (boundary_status() != 0) {
    // Too many points: the same pass again with a coarser join, a few times.
    if (!coarser_join(10)) to_top();
    // Starts over at the main boundary so that all boundaries of the pass share one join
    // tolerance. The sums need no clearing, as boundary 0 overwrites them.
    work.index = 0;
    measure_boundary();
  }
  const bool last = work.index + 1 >= work.figure.count;
  if (last) section_fill_done = 1;
  accumulate_boundary(work.acc, work.index, work.item, CONREAL.real_params);
  if (!last) {
    ++work.index;
    measure_boundary();
  }
  if (work.two_pass == 1) {
    // The first pass summed item 2, so the first sum is the net area: main boundary less islands.
    work.net = work.acc[0];
    work.two_pass = 2;
    start_pass(second_pass_item(work.wanted));
  }
  if (work.two_pass == 2) {
    finish_over_net_area(work.wanted, work.net, work.acc);
    work.two_pass = 0;
  }
  // The second pass left its own item number here; show_result needs the one asked for.
  work.item = work.wanted;
  const float result[3] = {static_cast<float>(work.acc[0]), static_cast<float>(work.acc[1]), 0};
  CONREAL.real_params[0] = result[0];
  CONREAL.real_params[1] = result[1];
  // Read before the flag is cleared. With the flag down, the compute below measures the saved item
  // instead of looking for the centre once more.
  const bool composite_origin = work.centroid_origin && work.figure.count > 1;
  work.centroid_origin = false;
  if (composite_origin) {
    // The composite centre of gravity becomes the origin of the item asked.
    CONREAL.real_params[10] = result[0];
    CONREAL.real_params[11] = result[1];
    origin_mode() = 2;
    compute(work.saved_item);
  }
  show_result(result);
}

constexpr std::int32_t RESULT_FORMS[] = {133, 134, 135, 136, 137, 138, 139, 140, 141};
// GEOSCR word (1-based) of each item's first value.
constexpr std::int32_t RESULT_WORDS[] = {1, 2, 3, 5, 7, 9, 11, 12, 13};

[[noreturn]] void show_result(const float* value) {
  section_fill_done = 1;
  show_line("Analysis Results");
  const std::int32_t item = std::clamp(work.item, 1, 9);
  if (text_prompts()) {
    float shown[3] = {value[0], value[1], value[2]};
    float out[CATALOGUE_FIELDS] = {};
    std::int32_t ints_out[CATALOGUE_FIELDS] = {};
    key_in_numbered_form(RESULT_FORMS[item - 1], FORM_MODE_SHOW, nullptr, shown, ints_out, out);
    CMDSTA.step = STEP_RESULTS_MENU;
    results_menu();
  }
  // The word number counts from 1, so words[w - 1] is the first value and words[w] the second.
  // Items 3 to 6 have two values each: item 5 fills words 7 and 8, and the nine items together
  // take 13.
  const std::int32_t w = RESULT_WORDS[item - 1];
  GEOSCR.words[w - 1] = value[0];
  if (item >= 3 && item <= 6) GEOSCR.words[w] = value[1];
  // compute does not return; each item comes back here through boundary_measured, and the dialog
  // opens after item 9 has been stored.
  if (item < 9) {
    work.dialog_item = item + 1;
    compute(item + 1);
  }
  (void)show_2d_analysis_results(std::span<const float, 13>(GEOSCR.words, 13), CMDSTA.display_precision);
  to_top();
}
}  // namespace

// ---- The command --------------------------------------------------------------------------------

void run_geometric_analysis() {
  // The step functions do not return, so their cases need no break. The three sub-analyses may
  // return, and to_top then ends them.
  switch (CMDSTA.step) {
    case STEP_CLEAR: eg01(); main_menu();
    case STEP_MENU: main_menu();
    case STEP_ORIGIN: ask_origin();
    case STEP_KEY_ORIGIN: key_in_origin();
    case STEP_MAIN_BOUNDARY: main_boundary_chosen();
    case STEP_RESULTS:
    case STEP_RESULTS_MENU:
    case 9: results_menu();
    case 10:
    case STEP_END: return;
    case STEP_SEVERAL_MEASURED:
    case STEP_SINGLE_MEASURED: boundary_measured();
    case STEP_SPLINE: run_spline_analysis_menu(); to_top();
    case STEP_SOLID: run_solid_analysis(); to_top();
    case STEP_VOLUME: run_section_volume(); to_top();
    case STEP_ISLAND: island_chosen();
    case 17: results_menu();
    case STEP_ORIGIN_POINT: origin_point_chosen();
    case STEP_TOLERANCES: ask_tolerances();
    default: break;
  }
  // A step without a case starts afresh through to_top, which sets STEP_TOP; entered with that
  // step, the command clears the message line and the selection and shows the main menu.
  if (CMDSTA.step != STEP_TOP) to_top();
  ig08(CLEAR_MESSAGE_LINE);
  eg01();
  main_menu();
}
