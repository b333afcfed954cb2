// Storage of the open drawing's shared words (drawing_words).
#include "engine/store/drawing_words.h"

DrawingWords drawing_words{};
