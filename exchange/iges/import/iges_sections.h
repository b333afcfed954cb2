// The section checks of an IGES import: the start, global, directory,
// parameter and terminate sections counted and checked in turn over the
// file in iges_input, the record length settled from the first record, and
// the message of each check's error.
//
// check_iges_start_section       start records and the record length
// check_iges_global_section      global records and the AutoCAD sender
// check_iges_directory_section   directory records, an even count
// check_iges_parameter_section   parameter records
// check_iges_terminate_section   the counts of the terminate record
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/prompt/prompt_areas.h"
#include "engine/prompt/prompt_record.h"

// The error codes of the checks.
enum IgesSectionError : std::int32_t {
  IGES_SECTIONS_OK = 0,
  IGES_START_ERROR = 1,
  IGES_GLOBAL_ERROR = 2,
  IGES_DIRECTORY_ERROR = 3,
  IGES_PARAMETER_ERROR = 4,
  IGES_TERMINATE_ERROR = 5,
  IGES_COMPRESSED_FORM = 6,
};

// Each check reads records on from where the previous one stopped; the
// record that ends a section stays for the next check. Each reads and
// raises iges_section_counts and returns 0 or its error code.
// Reads and writes iges_input (its record length and position).
std::int32_t check_iges_start_section();
// Writes iges_autocad_sender.
std::int32_t check_iges_global_section();
std::int32_t check_iges_directory_section();
std::int32_t check_iges_parameter_section();
// `truncated` is true when the file has no terminate record; the check then
// gives 0, and the import goes on after the warning.
std::int32_t check_iges_terminate_section(bool& truncated);

// All five checks in their order; the first error, or 0. Touches no shared
// words beyond those of the checks.
std::int32_t check_iges_sections(bool& truncated);

// The message records of error `code` (1-6), the record number after the
// third record's text for codes 1-4. Reads iges_section_counts.
std::vector<Prompt36> iges_section_message(std::int32_t code);

// An integer field of fixed columns: blanks anywhere are ignored, and an
// all-blank field reads 0. False for anything else than an optional sign and
// digits, or a number beyond 32 bits.
bool read_iges_integer_field(const char* field, std::size_t width, std::int32_t& value);

// Shows a text of the import in a prompt area (ig01).
void show_iges_text(PromptArea area, std::string_view text);
