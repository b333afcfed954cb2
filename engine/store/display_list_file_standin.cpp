// Stand-in until the display-list file is built: there is none to delete.
#include "engine/store/display_list_file.h"

void delete_display_list_file() {}
