// The 3-D analysis and the volume from sections, which run inside the
// geometric analysis command (link 45) on the boundaries it measures: the
// solid of a projected or turned figure, and the volume between sections
// at given elevations.
//
// Sections: the 3-D analysis; the volume from sections; the entries.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "engine/construct/block_conreal.h"
#include "engine/construct/block_conwrk.h"
#include "engine/exec/block_icntl.h"
#include "engine/exec/help_contexts.h"
#include "engine/exec/link_dispatch.h"
#include "engine/exec/link_numbers.h"
#include "engine/exec/number_text.h"
#include "engine/exec/return_to_menu.h"
#include "engine/geom/block_geoscr.h"
#include "engine/modals/analysis_boundaries.h"
#include "engine/modals/geometric_analysis.h"
#include "engine/prompt/form_catalogue.h"
#include "engine/prompt/menu_files.h"
#include "engine/prompt/option_lists.h"
#include "engine/prompt/prompt_areas.h"
#include "engine/select/command_prompts.h"
#include "engine/select/selection_set.h"
#include "engine/store/saved_state.h"
#include "engine/window/analysis_dialogs.h"
#include "engine/window/draw_primitives.h"
#include "engine/window/drawing_modes.h"

using namespace analysis;

namespace {

// ---- The 3-D analysis ---------------------------------------------------------------------------

enum SolidStep : std::int32_t {
  // CMDSTA.drafting_kind carries these numbers across prompts and link transfers. Each handler
  // stores one before it gives up control, and run_solid_analysis switches on it to find where to
  // resume.
  SOLID_START = 1,
  SOLID_CLEAR = 2,
  SOLID_DEFINITION = 3,
  SOLID_DEPTHS = 4,
  SOLID_DENSITY = 5,
  SOLID_MAIN_BOUNDARY = 6,
  SOLID_RESULTS = 10,
  SOLID_SHOW = 11,
  SOLID_END = 12,
  SOLID_ENDED = 13,
  SOLID_ISLAND = 14,
  SOLID_SINGLE_MEASURED = 16,
  SOLID_SEVERAL_MEASURED = 17,
  SOLID_ISLAND_AREA = 18,
  SOLID_TOLERANCES = 19,
};

Prompt36 solid_title("3-D Geometry Definition");
OptionList<200> solid_options(3, "Project 2-D Figure*Rotate 2-D Figure About X-Axis*Rotate 2-D Figure About Y-Axis*");
Prompt36 solid_results_title("Select Analysis");
OptionList<300> solid_results_options(10,
                                      "Surface Area*Volume*Weight*Wt/Unt-Lngth*First Moments*Center Of Mass*"
                                      "Moments Of Inertia*Radii Of Gyration*Spherical Inertia*Spherical Radius*");

// The kind, depths and density of the solid.
struct SolidWork {
  // Kind 1 is the prism, 2 the revolution about X, 3 the revolution about Y. The depths are asked
  // for kind 1 alone; for the other kinds zi and zf keep their earlier values and are still handed
  // on.
  std::int32_t kind = 1;
  float zi = -1, zf = 1, density = 1;
};
// The handlers never return to their caller, so nothing can be kept in locals between steps. What
// later steps need is held here and in work.
SolidWork solid;

// The end of the 3-D analysis: back to the command's main menu.
void end_solid() { end_sub_analysis(SOLID_ENDED); }
[[noreturn]] void solid_step(std::int32_t step) { to_sub_step(step); }

[[noreturn]] void solid_select_main() {
  select_boundary(BOUNDARY_TYPES_SOLID, "Analysis Main Boundary", SOLID_MAIN_BOUNDARY, true);
}

[[noreturn]] void solid_results_menu();
[[noreturn]] void solid_compute(std::int32_t item);

// Chains the points of boundary work.index and hands them to link 143 to be measured for
// work.item. The link's answer comes back through run_solid_analysis to solid_measured, which
// either calls this again for the next boundary or finishes the pass.
[[noreturn]] void solid_measure() {
  const Chained c = chain_boundary(work.figure.boundary(work.index), work.join_tolerance);
  if (c == Chained::OPEN) {
    notice_open_boundary();
    solid_step(SOLID_CLEAR);
  }
  if (c == Chained::TOO_LONG) {
    // The join tolerance doubles on each retry, a few times at most.
    if (!coarser_join(2)) solid_step(SOLID_CLEAR);
    // A coarser tolerance starts the pass again at the main boundary, so that its boundaries are
    // all joined alike. The sums need no clearing: the result for index 0 overwrites them in
    // solid_measured.
    work.index = 0;
    solid_measure();
  }
  CONREAL.real_params[6] = work.join_tolerance;
  // evaluation[0] counts coordinates, two to a point, so 8 means 4 points.
  CONWRK.point_count = static_cast<std::int32_t>(CMDSTA.evaluation[0]) / 2;
  CONWRK.subtype = solid.kind;
  CONREAL.real_params[3] = solid.zi;
  CONREAL.real_params[4] = solid.zf;
  CONREAL.real_params[5] = solid.density;
  // The reply word carries the item number to the link, as the drafting kind carries the state to
  // resume in. Both must be set before the transfer.
  CMDSTA.reply = work.item;
  set_boundary_colour(work.index == 0 ? MAIN_COLOUR : ISLAND_COLOUR);
  CMDSTA.drafting_kind = work.figure.count > 1 ? SOLID_SEVERAL_MEASURED : SOLID_SINGLE_MEASURED;
  transfer_to_link(LINK_SOLID_PROPERTIES);
}

// Measures one item over the boundaries, from the main one on. Setting index to 0 matters because
// solid_measured assigns the sums at index 0 and only adds or subtracts after that.
[[noreturn]] void solid_pass(std::int32_t item) {
  work.item = item;
  work.index = 0;
  solid_measure();
}

// The weight per unit length of a solid of revolution is a boundary's
// weight over its own extent along the axis: with islands the net weight
// is taken over the main boundary's extent, which is the solid's length,
// rather than subtracting each island's weight over its own extent.
bool per_length_of_solid_of_revolution(std::int32_t item) { return item == 4 && solid.kind != 1; }

// Clears the state of an earlier item and starts the first pass. The answer arrives later, through
// solid_measured and solid_show.
[[noreturn]] void solid_compute(std::int32_t item) {
  show_line("Thinking");
  work.two_pass = 0;
  work.join_tolerance = FIRST_JOIN_TOLERANCE;
  work.retries = 0;
  work.wanted = item;
  work.acc[0] = work.acc[1] = work.acc[2] = 0;
  // Ratios cannot be subtracted boundary by boundary, so with islands the net weight (item 3) is
  // found first and the numerator in a second pass. For weights 10 and 2 and inertias 50 and 18
  // the radius is the root of 32 / 8, which is 2; subtracting the separate radii, 2.24 and 3,
  // would give a negative number.
  if (work.figure.count > 1 && (item == 6 || item == 8 || item == 10 || per_length_of_solid_of_revolution(item))) {
    work.two_pass = 1;
    solid_pass(3);
  }
  solid_pass(item);
}

constexpr std::int32_t SOLID_FORMS[] = {144, 145, 146, 147, 148, 149, 150, 151, 152, 153};
// GEOSCR word (1-based) of each item's first value.
constexpr std::int32_t SOLID_WORDS[] = {1, 2, 3, 4, 5, 8, 11, 14, 17, 18};

// With text prompts it shows the one item asked for and returns to the menu. Otherwise it stores
// the item in GEOSCR and starts the next, so the ten items are measured one after another before
// the results window opens.
[[noreturn]] void solid_show(const float* value) {
  section_fill_done = 1;
  show_line("Analysis Results");
  const std::int32_t item = std::clamp(work.wanted, 1, 10);
  if (text_prompts()) {
    float shown[3] = {value[0], value[1], value[2]};
    float out[CATALOGUE_FIELDS] = {};
    std::int32_t ints_out[CATALOGUE_FIELDS] = {};
    CMDSTA.drafting_kind = SOLID_SHOW;
    key_in_numbered_form(SOLID_FORMS[item - 1], FORM_MODE_SHOW, nullptr, shown, ints_out, out);
    solid_results_menu();
  }
  float* words = GEOSCR.words + (SOLID_WORDS[item - 1] - 1);
  // First moments arrive in the opposite order to the window's words. The centre of mass in
  // solid_measured reverses them in the same way.
  if (item == 5) {
    words[0] = value[2], words[1] = value[1], words[2] = value[0];
  } else if (item >= 6 && item <= 8) {
    std::copy(value, value + 3, words);
  } else {
    words[0] = value[0];
  }
  // This call does not return. Item 1 leads to item 2 and so on, and only item 10 reaches the
  // window below, when the 18 words are filled.
  if (item < 10) solid_compute(item + 1);
  (void)show_3d_analysis_results(std::span<const float, 18>(GEOSCR.words, 18), CMDSTA.display_precision);
  end_solid();
  transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
}

// Link 143 (or link 46 for an island's area) measured boundary work.index.
[[noreturn]] void solid_measured(bool island_area) {
  // Link 143 leaves up to three values from real_params[7] on, above the input words 3 to 6 that
  // solid_measure filled.
  const float* r = CONREAL.real_params + 7;
  if (island_area) {
    // Each prism's surface includes its own two ends. The island's ends are not surface, and they
    // also cut two openings in the main ends, hence four areas. A 10 by 10 by 1 block with a 2 by
    // 2 hole gives 240 + 16 - 4 * 4 = 240.
    work.acc[0] -= 4.0 * CONREAL.real_params[0];
  } else if (work.index == 0) {
    work.acc[0] = r[0], work.acc[1] = r[1], work.acc[2] = r[2];
    // The main boundary's own weight is kept apart from the net sum, because the weight per unit
    // length needs it to recover the solid's length.
    if (work.two_pass == 1) work.main_weight = r[0];
  } else if (work.item == 1) {
    work.acc[0] += r[0];
    // An island of a solid of revolution has no end faces to take off, so its surface is simply
    // added. For a prism the step leaves here for link 46 and comes back with island_area set and
    // the index unchanged.
    if (solid.kind == 1) {
      // The island's end faces leave the prism's ends: its plane area,
      // measured by link 46, comes off four times.
      pass_origin_mode() = 1;
      CMDSTA.reply = 2;
      CMDSTA.drafting_kind = SOLID_ISLAND_AREA;
      transfer_to_link(LINK_SECTION_PROPERTIES);
    }
  } else {
    // The other items are additive over the figure, so an island's share is subtracted in all
    // three places; items with one value use only the first.
    work.acc[0] -= r[0], work.acc[1] -= r[1], work.acc[2] -= r[2];
  }
  // The second pass of the weight per unit length measures the main
  // boundary alone.
  const bool main_only = work.two_pass == 2 && per_length_of_solid_of_revolution(work.wanted);
  const bool last = work.index + 1 >= work.figure.count || main_only;
  if (last) section_fill_done = 1;
  if (!last) {
    ++work.index;
    solid_measure();
  }
  if (work.two_pass == 1) {
    work.net = work.acc[0];
    work.two_pass = 2;
    // The numerator that belongs to each ratio: first moments for the centre of mass, moments of
    // inertia for the radii, weight per unit length for itself, and the spherical inertia for the
    // spherical radius.
    solid_pass(work.wanted == 6 ? 5 : work.wanted == 8 ? 7 : work.wanted == 4 ? 4 : 9);
  }
  if (work.two_pass == 2) {
    const double w = work.net;
    // A net weight of zero gives 0 rather than a division by zero, and the absolute value keeps a
    // negative quotient out of the square root.
    auto root = [w](double v) { return w != 0 ? std::sqrt(std::fabs(v / w)) : 0.0; };
    // With a main weight of 20 and 4 per unit length the solid is 5 long; a net weight of 15 then
    // gives 15 * 4 / 20 = 3 per unit length.
    if (main_only) {
      // The main boundary's weight over its weight per unit length is its
      // extent along the axis.
      work.acc[0] = work.main_weight != 0 ? w * work.acc[0] / work.main_weight : 0.0;
    } else if (work.wanted == 6) {
      // The copy is needed because the loop writes acc in the reverse of the order it reads, and
      // would otherwise use values it had already replaced.
      const double v[3] = {work.acc[0], work.acc[1], work.acc[2]};
      for (int k = 0; k < 3; ++k) work.acc[k] = w != 0 ? v[2 - k] / w : 0.0;
    } else {
      for (double& v : work.acc) v = root(v);
    }
    work.two_pass = 0;
  }
  const float result[3] = {static_cast<float>(work.acc[0]), static_cast<float>(work.acc[1]),
                           static_cast<float>(work.acc[2])};
  solid_show(result);
}

[[noreturn]] void solid_results_menu() {
  ig08(CLEAR_MESSAGE_LINE);
  CMDSTA.drafting_kind = SOLID_RESULTS;
  // Without text prompts there is no menu: item 1 starts the chain through the ten items that ends
  // in the results window.
  if (!text_prompts()) solid_compute(1);
  ask_menu_with_file(17, 3, 1, 0, solid_results_title, solid_results_options);
  if (prompt_backed()) solid_step(SOLID_CLEAR);
  if (!prompt_answered() || CMDSTA.reply < 1 || CMDSTA.reply > 10) {
    end_solid();
    transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
  }
  solid_compute(CMDSTA.reply);
}

// Asks for the join tolerances until accept_tolerances takes them, then begins a new figure. Only
// the text prompts come this way at first; the dialog goes straight to picking the main boundary,
// though going back from that pick leads here.
[[noreturn]] void solid_tolerances() {
  CMDSTA.drafting_kind = SOLID_TOLERANCES;
  for (;;) {
    show_line("3D Geometric Analysis - Tolerances");
    // Read again on each round, so the form shows the tolerances in force at that moment.
    const float preset[2] = {CMDSTA.analysis_in_tol, CMDSTA.analysis_out_tol};
    float out[2] = {0, 0};
    if (ask_form(88, 0, preset, out) == FormAnswer::BACK) solid_step(SOLID_DENSITY);
    work.in_tol = out[0], work.out_tol = out[1];
    if (accept_tolerances(out[0], out[1])) break;
  }
  work.figure.clear();
  solid_select_main();
}

// The depths: a prism of no length has no volume to measure.
[[noreturn]] void solid_depths() {
  CMDSTA.drafting_kind = SOLID_DEPTHS;
  const float preset[2] = {-1.0f, 1.0f};
  float out[2] = {0, 0};
  if (ask_form(142, 0, preset, out) == FormAnswer::BACK) solid_step(SOLID_DEFINITION);
  if (out[0] == out[1]) go_to_link_with_option(24);
  solid.zi = out[0], solid.zf = out[1];
  solid_step(SOLID_DENSITY);
}

[[noreturn]] void solid_density() {
  CMDSTA.drafting_kind = SOLID_DENSITY;
  const float preset[1] = {1.0f};
  float out[1] = {0};
  // Going back skips the depths for a solid of revolution, which was never asked for them.
  if (ask_form(143, 0, preset, out) == FormAnswer::BACK) solid_step(solid.kind == 1 ? SOLID_DEPTHS : SOLID_DEFINITION);
  // Written as a negated comparison so that a value that is not a number is refused along with
  // zero and negative ones.
  if (!(out[0] > 0)) go_to_link_with_option(24);
  solid.density = out[0];
  solid_tolerances();
}

[[noreturn]] void solid_definition() {
  CMDSTA.drafting_kind = SOLID_DEFINITION;
  if (!text_prompts()) {
    SolidDefinition d;
    const std::int32_t kind = run_3d_geometry_dialog(d);
    if (kind < 1 || kind > 3) {
      end_solid();
      transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
    }
    if (kind == 1 && d.initial_z == d.final_z) go_to_link_with_option(24);
    solid.kind = kind;
    if (kind == 1) solid.zi = d.initial_z, solid.zf = d.final_z;
    // The dialog path replaces a density that is not positive by 1, where the text form turns it
    // down.
    solid.density = d.density > 0 ? d.density : 1.0f;
    work.figure.clear();
    solid_select_main();
  }
  ask_menu_with_file(17, 3, 0, 0, solid_title, solid_options);
  if (!prompt_answered() || CMDSTA.reply < 1) {
    end_solid();
    transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
  }
  solid.kind = std::clamp(CMDSTA.reply, 1, 3);
  // Does not return, so the density line below is reached directly for kinds 2 and 3 only; a prism
  // comes to the density after its depths.
  if (solid.kind == 1) solid_depths();
  solid_density();
}

[[noreturn]] void solid_main_chosen() {
  SYSMOD.position_wait = 0;
  if (prompt_backed()) solid_tolerances();
  if (!prompt_answered() || CMDSTA.reply < 1) {
    end_solid();
    transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
  }
  // A newly picked main boundary discards the old figure, islands included. It therefore becomes
  // boundary 0, which solid_measured takes as the one to subtract from.
  work.figure.clear();
  if (!work.figure.add_picked(std::min(CMDSTA.reply, MOST_PICKED))) {
    refuse_further_boundary();
    solid_select_main();
  }
  section_fill_done = 0;
  // The boundaries picked so far stay selected while the islands are
  // picked, as in the plane analysis.
  select_island(BOUNDARY_TYPES_SOLID, SOLID_ISLAND, true);
}

[[noreturn]] void solid_island_chosen() {
  SYSMOD.position_wait = 0;
  if (prompt_backed()) {
    eg01();
    solid_select_main();
  }
  // An empty or ended pick means there are no more islands, and the figure goes on to the results
  // as it stands.
  if (!prompt_answered() || CMDSTA.reply < 1) solid_results_menu();
  if (!work.figure.add_picked(std::min(CMDSTA.reply, MOST_PICKED))) {
    refuse_further_boundary();
    solid_results_menu();
  }
  // Returns to this same handler for the next island until the user stops picking.
  select_island(BOUNDARY_TYPES_SOLID, SOLID_ISLAND, true);
}

// ---- The volume from sections -------------------------------------------------------------------

enum VolumeStep : std::int32_t {
  VOLUME_START = 1,
  VOLUME_ELEVATION = 2,
  VOLUME_SECTION = 3,
  VOLUME_PICKED = 4,
  VOLUME_MEASURED = 6,
  VOLUME_RESULTS = 7,
  VOLUME_ENDED = 8,
};

// The sections measured so far.
struct VolumeWork {
  std::int32_t sections = 0;
  // The area divisor is applied only when an area is shown. The volume divisor goes into each
  // slab, so the running volume is already in the user's units.
  double area_divisor = 1, volume_divisor = 1;
  double previous_area = 0, previous_elevation = 0, elevation = 0;
  double direction = 1;
  double volume = 0;
  double area = 0;
};
VolumeWork volume;

void end_volume() { end_sub_analysis(VOLUME_ENDED); }
[[noreturn]] void volume_step(std::int32_t step) { to_sub_step(step); }

[[noreturn]] void volume_results() {
  CMDSTA.drafting_kind = VOLUME_RESULTS;
  show_line("Analysis Results");
  float shown[3] = {static_cast<float>(volume.elevation), static_cast<float>(volume.area / volume.area_divisor),
                    static_cast<float>(volume.volume)};
  float out[CATALOGUE_FIELDS] = {};
  std::int32_t ints_out[CATALOGUE_FIELDS] = {};
  key_in_numbered_form(157, FORM_MODE_SHOW, nullptr, shown, ints_out, out);
  section_fill_done = 1;
  if (prompt_backed()) {
    end_volume();
    transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
  }
  volume_step(VOLUME_ELEVATION);
}

// Adds the slab between the previous section and this one. The previous area and elevation may be
// replaced only after the slab is computed.
[[noreturn]] void volume_accumulate(double area) {
  // The first section is its own predecessor, so its slab has no height and only sets the base for
  // the next one.
  if (volume.sections == 0) {
    volume.previous_area = area;
    volume.previous_elevation = volume.elevation;
  }
  ++volume.sections;
  volume.volume +=
      slab_volume(volume.previous_area, area, volume.previous_elevation, volume.elevation, volume.volume_divisor);
  volume.area = area;
  volume.previous_area = area;
  volume.previous_elevation = volume.elevation;
  volume_results();
}

[[noreturn]] void volume_chain() {
  const Chained c = chain_boundary(work.figure.boundary(0), work.join_tolerance);
  if (c == Chained::OPEN) {
    notice_open_boundary();
    volume_step(VOLUME_SECTION);
  }
  if (c == Chained::TOO_LONG) {
    // Up to ten coarser tolerances are allowed here, against two for the solid; after that the
    // user picks the section again.
    if (!coarser_join(10)) volume_step(VOLUME_SECTION);
    volume_chain();
  }
  CONREAL.real_params[99] = work.join_tolerance;
  // The area does not depend on the origin: the global one is used, so
  // that no centre of gravity is asked of a section without area.
  pass_origin_mode() = 1;
  CMDSTA.reply = 2;
  set_boundary_colour(MAIN_COLOUR);
  section_fill_done = 0;
  CMDSTA.drafting_kind = VOLUME_MEASURED;
  transfer_to_link(LINK_SECTION_PROPERTIES);
}

[[noreturn]] void volume_section() {
  CMDSTA.drafting_kind = VOLUME_SECTION;
  std::array<char, 68> record{};
  format_real_trim_zeros(static_cast<float>(volume.elevation), 4, record);
  std::string text = "Define Area for Elevation ";
  text += prompt_record_text(record);
  // The fixed words take 26 characters, which leaves eight for the elevation; longer numbers are
  // cut at the right.
  if (text.size() > 34) text.resize(34);
  select_boundary(BOUNDARY_TYPES_SOLID, text, VOLUME_PICKED, true);
}

[[noreturn]] void volume_elevation() {
  CMDSTA.drafting_kind = VOLUME_ELEVATION;
  eg01();
  for (;;) {
    float out[1] = {0};
    FormAnswer a;
    if (volume.sections == 0) {
      const float preset[1] = {static_cast<float>(volume.elevation)};
      a = ask_form(155, 0, preset, out);
    } else {
      repntm();
      restoreview();
      const float preset[1] = {static_cast<float>(volume.elevation)};
      a = ask_form(156, 0, preset, out);
    }
    if (a == FormAnswer::BACK) {
      end_volume();
      transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
    }
    const double e = out[0];
    if (volume.sections == 0) {
      volume.elevation = e;
      // Done once, at the first elevation, so that restoreview has a view to go back to on the
      // later rounds.
      saveview();
      break;
    }
    const ElevationCheck check = check_elevation(volume.sections, volume.previous_elevation, e, volume.direction);
    if (check == ElevationCheck::EQUAL) {
      show_notice("Error - New Elevation Equal/", "To Old Elevation");
      continue;
    }
    if (check == ElevationCheck::WRONG_DIRECTION) {
      // The next round offers the last measured elevation as its preset instead of the refused
      // one.
      volume.elevation = volume.previous_elevation;
      show_notice("Error - New Elevation Not In/", "Same Direction");
      continue;
    }
    // The second elevation settles the direction: 0 and then 5 gives 1, and 5 and then 0 gives -1.
    // Later elevations are checked against it.
    if (volume.sections == 1) volume.direction = e > volume.previous_elevation ? 1.0 : -1.0;
    volume.elevation = e;
    break;
  }
  volume_section();
}

[[noreturn]] void volume_start() {
  CMDSTA.drafting_kind = VOLUME_START;
  ICNTL.help_context = HELP_SECTION_VOLUME;
  volume = VolumeWork{};
  volume.elevation = CMDSTA.work_depth;
  show_line(" ");
  const float preset[2] = {1.0f, 1.0f};
  float out[2] = {0, 0};
  if (ask_form(154, 0, preset, out) == FormAnswer::BACK) {
    end_volume();
    transfer_to_link(LINK_GEOMETRIC_ANALYSIS);
  }
  if (!(out[0] > 0) || !(out[1] > 0)) go_to_link_with_option(24);
  volume.area_divisor = out[0];
  volume.volume_divisor = out[1];
  volume_elevation();
}

[[noreturn]] void volume_picked() {
  SYSMOD.position_wait = 0;
  if (prompt_backed()) volume_step(VOLUME_START);
  // No boundary picked counts as a section of area 0, so a body can start or end in a point.
  if (!prompt_answered() || CMDSTA.reply < 1) volume_accumulate(0.0);
  // A section is a single boundary: the figure is emptied for each one and volume_chain reads
  // boundary 0 alone.
  work.figure.clear();
  if (!work.figure.add_picked(std::min(CMDSTA.reply, MOST_PICKED))) {
    refuse_further_boundary();
    volume_section();
  }
  work.join_tolerance = FIRST_JOIN_TOLERANCE;
  work.retries = 0;
  volume_chain();
}

}  // namespace

// ---- The entries ----------------------------------------------------------------------------------

void run_solid_analysis() {
  ICNTL.help_context = HELP_SOLID_ANALYSIS;
  // The cases need no break because the step handlers do not return; control leaves them by a
  // prompt or a transfer.
  switch (CMDSTA.drafting_kind) {
    case SOLID_CLEAR: eg01(); solid_definition();
    case SOLID_DEFINITION: solid_definition();
    case SOLID_DEPTHS: solid_depths();
    case SOLID_DENSITY: solid_density();
    case SOLID_TOLERANCES: solid_tolerances();
    case SOLID_MAIN_BOUNDARY: solid_main_chosen();
    case SOLID_ISLAND: solid_island_chosen();
    case SOLID_RESULTS:
    case SOLID_SHOW: solid_results_menu();
    case SOLID_SINGLE_MEASURED:
    case SOLID_SEVERAL_MEASURED: solid_measured(false);
    case SOLID_ISLAND_AREA: solid_measured(true);
    case SOLID_END: end_solid(); return;
    case SOLID_ENDED: return;
    default: break;
  }
  CMDSTA.drafting_kind = SOLID_CLEAR;
  work.island_counter = 0;
  show_line(" ");
  eg01();
  solid_definition();
}

void run_section_volume() {
  switch (CMDSTA.drafting_kind) {
    case VOLUME_ELEVATION: volume_elevation();
    case VOLUME_SECTION: volume_section();
    case VOLUME_PICKED: volume_picked();
    case VOLUME_MEASURED:
      // A nonzero status means that the link could not measure the boundary. It is chained again
      // at a coarser tolerance, or picked again once the retries run out.
      if (boundary_status() != 0) {
        if (!coarser_join(10)) volume_section();
        volume_chain();
      }
      volume_accumulate(CONREAL.real_params[0]);
    case VOLUME_RESULTS: volume_elevation();
    case VOLUME_ENDED: return;
    default: volume_start();
  }
}
