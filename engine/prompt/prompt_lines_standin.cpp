// Stand-in until the prompt areas are built: the text is not shown.
#include "engine/prompt/prompt_lines.h"

void ig01(std::int32_t, char*) {}
