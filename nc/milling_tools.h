// Cutting tools of the milling commands: the milling tool selection that the
// profile and pocket command runs, the "Define or Modify Tool" command (link
// 168) and the look-ups over the drawing's tool entities. The rules of the
// size form and the prompt texts in helpers that touch no shared words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The milling tool step: "Use Last Tool?", the size and gage forms, an
// existing tool of the same sizes offered ("Tool  NN,Accept?") or a new tool
// made through link 1, which comes back to CMDSTA.link at CMDSTA.step. Keeps
// its sub-step in CONWRK word 4 (1 to start) and sets CONWRK word 5 to 1
// when the user backed out; on return NCSTATE.tool_id names the tool.
// Reads and writes NCSTATE (tool words), CONWRK words 4 and 5; stages a new
// tool in ENTHDR and the construction areas.
void select_milling_tool();
// The milling tool step as a command's step runs it: true when a tool was
// chosen, false when the user backed out (CONWRK word 5).
bool milling_tool_selected();
// The milling tool step started again at its first sub-step, as a command
// does before it enters the step anew.
void restart_milling_tool_selection();

// A milling tool's radius and flat diameter as the size form shows them.
struct MillingToolSize {
  float radius;
  float flat;  // diameter of the flat bottom
};
// The size form's rule for a value entered in field `field` (1 "Tool Diam",
// 2 "Tool Flat", 3 and above "Corner Rad"): the diameter halves into the
// radius, the flat is taken as entered; after the diameter or the corner
// radius the flat is twice what the radius leaves beside the corner, never
// below 0. `entered` holds the three fields after the entry.
MillingToolSize apply_tool_size_entry(MillingToolSize size, std::int32_t field, const float entered[3]);

// The notices of a refused tool size, each naming the value at fault.
inline constexpr std::string_view TOOL_DIAMETER_REFUSED = "Tool Diameter Must Be/Greater Than Zero";
inline constexpr std::string_view TOOL_FLAT_NEGATIVE = "Tool Flat Must Not Be/Below Zero";
inline constexpr std::string_view TOOL_FLAT_TOO_LARGE = "Tool Flat Must Not Be/Wider Than The Tool";
inline constexpr std::string_view CORNER_RADIUS_NEGATIVE = "Corner Radius Must Not Be/Below Zero";
// Why the tool `size` cannot cut, empty when it can: a diameter above 0 and
// a flat from 0 to the diameter (a flat end mill has both equal).
std::string_view milling_tool_refusal(MillingToolSize size);
// Why an entry in field `field` of the size form (the three fields after
// it in `entered`) is refused, empty when the size form's rule takes it. A
// corner radius above the tool radius is taken: the flat becomes 0.
std::string_view tool_size_entry_refusal(MillingToolSize size, std::int32_t field, const float entered[3]);

// "Tool  NN,Accept?" with the tool number left-justified in two characters
// (more when it has more digits).
std::string tool_accept_question(std::int32_t number);
// `before` and a gap of four characters holding the number and a comma
// (more when the number has more digits), then "OK?".
std::string tool_number_question(std::string_view before, std::int32_t number);
// "Tool Being Moved to     OK?" with the number and a comma in the gap.
std::string tool_move_question(std::int32_t number);

// The drawing's tool entities, newest first. Reads the entity store.
std::vector<std::int32_t> drawing_tool_ids();
// The highest tool number among the drawing's tools, 0 when it has none.
std::int32_t highest_tool_number();
