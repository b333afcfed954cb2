// Stand-in until the menu files are read: the tables stay empty.
#include "engine/prompt/prompt_tables.h"

void build_menu_group_names() {}
void load_prompt_tables() {}
