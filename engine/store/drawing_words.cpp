#include "engine/store/drawing_words.h"

DrawingWords drawing_words{};
