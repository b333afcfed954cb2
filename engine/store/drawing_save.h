// Drawing save and the recovery save of an abnormal end.
//
// A save never writes over a drawing file in place: the new file is written
// whole under a temporary name (".sav" in place of ".dwg") and moved over the
// final name only when it is complete, so that a failed save leaves the
// drawing file as it was. With backup management on, the file it replaces
// is kept in the folder "vudo.bak" beside it.
//
// pfm01  save the drawing
#pragma once

#include <cstdint>

// Statuses of pfm01.
inline constexpr std::int32_t SAVE_DONE = 2;
inline constexpr std::int32_t SAVE_FAILED = 1;

// pfm01, save drawing: files the drawing held in the work file under the name
// the state words give (as the retrieve forms it), after storing the level
// names and the list of user fonts in it. After SAVE_DONE the drawing stream is
// open for update on the new file and the drawing is no longer marked modified;
// after SAVE_FAILED it is open on the file it was open on before. Nothing is
// shown: the caller reports. Reads VIEWST.drawing_name, VIEWST.sheet_number,
// CMDSTA.drawing_released, ICNTL.level_names_changed and drawing_words. Writes
// ADCOM.release_word, CMDSTA.repeat_mode (2) and puts SYSMOD.text_justification
// and CMDSTA.text_arrow_control back in range; after SAVE_DONE clears
// SYSMOD.drawing_modified and reopens the drawing stream (STRIDS). Writes the
// resident pages back and leaves header page 1 resident.
void pfm01(std::int32_t& status);

// Saves the recovery drawing "save" + four hexadecimal digits of the
// process id for exit codes -3 and -4; nothing otherwise. When the drawing's
// folder refuses it, the save is made in the home folder.
void recovery_save(std::int32_t exit_code);
