// The IGES translation driver (link 38): the directory walked in up to
// three passes, each entry's colour and weight set for the entities it
// makes and the entry handed to the converter of its type; entries no
// converter takes are listed in the summary file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prompt/prompt_record.h"

// The engine colour of a directory colour field; negative fields name a
// colour definition (definition k gives 6 + k, one not found 0). Reads
// iges_colour_definitions.
std::int32_t iges_colour_of(std::int32_t field);
// The line weight 0-7 of a directory weight W for `vendor`, before the
// decimal weights of vendor code 7. Touches no shared words.
std::int32_t iges_weight_of(std::int32_t w, std::int32_t vendor);
// The summary line of an entry no converter takes.
std::string iges_summary_line(std::int32_t type, std::int32_t form, std::string_view label8);
// A line of the running translation's summary file (nothing outside one).
void write_iges_summary_line(std::string_view line);
// The summary file's name by the file-name style.
std::string iges_summary_name(std::int32_t file_name_style);

// How a translation ended.
struct IgesTranslation {
  std::int32_t status = 0;  // 0, or the converter status that ended it
  std::int32_t entities = 0;  // entities made
  std::int32_t not_processed = 0;  // summary lines written
};

// The whole walk over the file in iges_input, whose sections were counted:
// start, the passes and the end of the translation up to the fit of the
// views. Writes the summary file in the current folder. The journal is off
// for the run and on again at its end, whichever way it ended; the modal
// colour and weight are given back. A converter error deletes every entity
// the run made, so that the drawing is left as it was.
IgesTranslation run_iges_translation();

// The message records of a converter status (1-4).
std::vector<Prompt36> iges_status_message(std::int32_t status);

// translate_iges_entities (link 38): the translation, its message, the fit
// of the views, and back to the operations menu.
void translate_iges_entities();
