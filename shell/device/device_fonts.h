// Qt side of the window's fonts.
#pragma once

#include <QFont>
#include <cstdint>

#include "engine/window/text_fonts.h"

QFont font_from_description(const FontDescription& description);
FontDescription description_of(const QFont& font);
// A face (with " Bold"/" Italic" taken from its name) whose ascent is
// `height` pixels and whose average character width is `width` pixels.
QFont create_fitted_font(std::string_view face, std::int32_t height, std::int32_t width);
