// Menu-group names and the prompt and message tables.
#pragma once

void build_menu_group_names();
void load_prompt_tables();
