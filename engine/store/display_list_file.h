// The display-list file.
#pragma once

void delete_display_list_file();
