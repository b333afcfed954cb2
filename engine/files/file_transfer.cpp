// The file-access flag of drawing and pattern file transfers.
#include "engine/files/file_transfer.h"

std::int32_t file_access_flag = 1;

void clear_file_access_flag() { file_access_flag = 0; }
void set_file_access_flag() { file_access_flag = 1; }
