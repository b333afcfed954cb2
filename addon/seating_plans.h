// Seating plans: a drawing assembled from figure files, each a small .zov
// drawing of the figure library, at the places a plan file lists; the
// related file that keeps what the user added to a plan; the figure files
// the user reads and writes; the seating-plan modal preset and the menu
// "SEATING PLAN MENU".
//
// Folders under the seating-plan home path:
//   DisplayFiles/<first 3 of N>/<first 6 of N>/  N.spf (plan), Nr.zov
//                                                (related), Ns.zov (stroke)
//   FigureFiles/<folder>/<name>.zov              the figure library
// Plan numbers and the names a plan line gives are plain names: a path
// separator or ".." in one is refused, so that no plan reaches a file
// outside these folders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The most characters of a plan line, and of a plan number kept as the SP
// file name.
constexpr std::size_t SEATING_PLAN_LINE_MOST = 99;
constexpr std::size_t SEATING_PLAN_NUMBER_MOST = 14;

// ---- Names, folders and plan lines (no shared words) ----

// Whether `name` may name a file inside its folder: not empty, no '/', no
// '\', no NUL and no "..".
bool is_plain_seating_name(std::string_view name);

// The display folder of plan `number` under `home`, ending with '/'.
std::string seating_plan_folder(std::string_view home, std::string_view number);
// The figure `name` of library folder `folder` under `home`.
std::string seating_figure_path(std::string_view home, std::string_view folder, std::string_view name);

// One line of a plan file taken apart.
enum class PlanLineKind {
  EMPTY,  // blanks only: passed over
  FIGURE,  // a figure of the library
  RELATED_FILE,  // field 2 RELATEDFILE (any case)
  STROKE_FILE,  // field 2 STROKEFILE (any case)
  REFUSED,  // not read: `problem` says why
};
struct PlanLine {
  PlanLineKind kind = PlanLineKind::EMPTY;
  std::string name;  // field 1: the figure name
  std::string folder;  // field 2: the figure's library folder
  float x = 0.0f, y = 0.0f;  // fields 3 and 4: where the figure's origin goes
  std::string problem;  // REFUSED: what is wrong with the line
};
// Fields are separated by blanks or tabs; fields after the fourth are not
// used. A line of fewer than four fields, offsets that are not finite
// numbers (or past 1e10), or a figure name or folder that is not a plain
// name is refused.
PlanLine parse_seating_plan_line(std::string_view line);

// ---- Files ----

// read_zov_file: the .zov file at `path` read into the drawing with the
// current tag and placement. 0, or -1 when it cannot be opened (nothing is
// shown) or was refused as damaged (the reader showed why).
std::int32_t read_zov_file(std::string_view path);

// read_seating_plan_file: the figures of plan `number` read into the drawing
// at the places its lines give, with tag 10; the related file of a
// RELATEDFILE line with tag 0; the stroke file of a STROKEFILE line with tag
// 10. A missing figure or related file is passed over, a missing stroke file
// shown ("Cannot open <path>", caption "Figure File Error"), a line that is
// not read shown too; the next line is read. A plan file that cannot be
// opened gives "Cannot open seating plan input file <path>" (caption "File
// open error") and -1, as does a plan number that is not a plain name.
// Afterwards the tag is 0 and placement off, so that what the user draws
// next is saved with the plan.
// Reads addon_state.sp_home_path, debug_level; writes the store,
// addon_state's placement words, ATTMOD.new_entity_tag.
std::int32_t read_seating_plan_file(std::string_view number);

// write_seating_plan_related_file: the drawing's ordinary entities as the
// related file of plan `number`, written beside it and renamed over it once
// whole. -1 when it cannot be made ("Cannot open seating plan related output
// file <number>", caption "File save error"), when the writing failed, or
// when the number is not a plain name.
std::int32_t write_seating_plan_related_file(std::string_view number);

// write_figure_file: the drawing's ordinary entities as the figure file
// `path`, written beside it and renamed over it once whole. -1 when it cannot
// be made ("Cannot open file <path>", caption "File Open Error") or the
// writing failed.
std::int32_t write_figure_file(std::string_view path);

// ---- Modals and the menu ----

// set_seating_plan_modals ("Set Modals to Seating Plan"): the drafting, text
// and attribute modals of a seating plan, in the engine and in zov_modals.
// Writes the words of ZovEngineWords it names, zov_modals.
void set_seating_plan_modals();

// show_seating_plan_menu: the worker of link 223. With CMDSTA.step other
// than 1 the step becomes 1 and nothing else happens. Otherwise the menu
// "SEATING PLAN MENU": "Seating Plan To Part" (a plan number asked and its
// plan read), "Seating Plan Figure Input", "Seating Plan Figure Output" and
// "Save modified seating plan". Leaving the menu sets CMDSTA.step 1.
// Reads and writes CMDSTA.step, CMDSTA.reply, addon_state, the store, the
// figure modals of CMDSTA.
void show_seating_plan_menu();
