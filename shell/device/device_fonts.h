// Qt side of the window's fonts.
#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <string_view>

#include "engine/window/text_fonts.h"

// The window draws in faces of the fonts the program depends on
// (fonts-dejavu-core), named by family: fontconfig's own choice for a
// generic name differs from machine to machine (Noto Sans Mono comes first
// wherever fonts-noto-mono is installed), and the screen must not.
inline constexpr const char* FIXED_PITCH_FACE = "DejaVu Sans Mono";  // the system's fixed-pitch font
inline constexpr const char* PROPORTIONAL_FACE = "DejaVu Sans";  // the system font; the dialogs' "MS Sans Serif"
inline constexpr const char* SERIF_FACE = "DejaVu Serif";  // for faces of the serif kind that are not installed

// The family that `face` is drawn in: an installed family as it is named;
// a generic name or a face of another system that is not installed, the
// one of the three faces above of its kind (fixed pitch when
// `fixed_pitch`, or when the name is one of the fixed-pitch names).
QString installed_face(std::string_view face, bool fixed_pitch);
// The system's fixed-pitch font and the system font: the faces above at
// the sizes the platform gives its own.
QFont system_fixed_font();
QFont system_font();

QFont font_from_description(const FontDescription& description);
FontDescription description_of(const QFont& font);
// A face (with " Bold"/" Italic" taken from its name) whose ascent is
// `height` pixels and whose average character width is `width` pixels.
QFont create_fitted_font(std::string_view face, std::int32_t height, std::int32_t width);
