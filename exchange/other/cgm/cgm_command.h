// The CGM command (link 197): its decisions that touch no shared words (the
// element interpreter it hands an opened metafile to is in
// cgm_interpreter.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The most characters of a keyed CGM file name.
inline constexpr std::size_t CGM_NAME_MOST = 92;

// The file name for a keyed name: nothing when it has more than 92
// characters; control characters become '_'; ".cgm" is appended unless the
// name has more than 4 characters and ends in ".cgm" or ".CGM". Touches no
// shared words.
std::optional<std::string> cgm_file_name(std::string_view typed);

// What a CGM Output dialog's result says: the encoding (bits 0-1) and the
// origin choice (bits 2-4: 1 crosshair, 2 keyed, 3 chosen point, 4 lower
// left corner). Touches no shared words.
struct CgmDialogChoice {
  std::int32_t encoding;
  std::int32_t origin;
};
CgmDialogChoice cgm_dialog_choice(std::int32_t result);

// Whether a paper of `width` x `height` drawing units (the whole keyed
// paper) fits the 16-bit VDC of a metafile (32.767 inches a side).
// Touches no shared words.
bool cgm_paper_fits(float width, float height, float units_scale);
