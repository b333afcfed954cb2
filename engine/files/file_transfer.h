// The start and end of a drawing or pattern file transfer.
#pragma once

void clear_file_access_flag();
void set_file_access_flag();
