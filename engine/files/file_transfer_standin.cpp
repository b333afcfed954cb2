// Stand-in until drawing management is built: nothing watches transfers.
#include "engine/files/file_transfer.h"

void clear_file_access_flag() {}
void set_file_access_flag() {}
