// Storage of the pattern-library words.
#include "engine/files/pattern_library_words.h"

PatternLibraryWords pattern_library_words;
