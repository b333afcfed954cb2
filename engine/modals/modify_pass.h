// The modify pass that applies changed entity characteristics to existing
// entities.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The characteristics a modify pass changes (bits of its flags word).
enum ModifyFlag : std::int32_t {
  MODIFY_LINE_FONT = 1,
  MODIFY_LEVEL = 2,
  MODIFY_PEN = 4,
  MODIFY_COLOUR = 8,
  MODIFY_WEIGHT = 16,
  MODIFY_AREA_FILL = 32,
  MODIFY_LAYOUT_MODE = 64,
  MODIFY_GEOMETRY_VIEWS = 128,
  MODIFY_DRAFTING_VIEWS = 256,
};

// The first and last steps of the entity characteristics command that the
// pass uses (the command enters the pass again at them).
inline constexpr std::int32_t MODIFY_FIRST_STEP = 24;
inline constexpr std::int32_t MODIFY_LAST_STEP = 29;

// Whether `flag` applies to an entity of `type` and `subtype`; `all` for the
// all-entities variant. Touches no shared words.
bool modify_applies(std::int32_t flag, std::int32_t type, std::int32_t subtype, bool all);
// The flags a pass applies: the level only when it is the only flag.
// Touches no shared words.
std::int32_t applied_modify_flags(std::int32_t flags);
// The ids of the entities that follow entity `type`/`subtype` with integer
// words `ints` (from word 0): group and composite members, 3-D string and
// crosshatch records, spline curves, surface curves. Counts reaching past
// the words are cut. Touches no shared words.
std::vector<std::int32_t> modify_dependent_ids(std::int32_t type, std::int32_t subtype,
                                               std::span<const std::int32_t> ints);

// Starts the modify pass for the characteristics in `flags`: asks which
// entities, walks them and brings the screen up to date. Returns when the
// command goes back to its menu; the selection and the display passes
// enter the command again at steps 24-29 (continue_modify_pass).
// Reads the modal words of the flags, ATTMOD.highlight_mode,
// ICNTL.stop_repaint. Writes ENTHDR, the entity headers, display_id_list,
// DSPSTA.rebuild_display_list (restored), CMDSTA.pass_return,
// SYSMOD.highlight_mode, CMDSTA.step.
void start_modify_pass(std::int32_t flags);
// The pass entered again at `step` (24-29).
void continue_modify_pass(std::int32_t step);
