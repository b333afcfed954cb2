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
