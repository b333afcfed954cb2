// The views file (".vws"): auxiliary views written out and read back.
#pragma once

// read_write_views_file: writes (views_file_mode 1, CONWRK.int_params word
// 3) or reads (2) a views file; a step machine on CMDSTA.step. On return
// CMDSTA.key_status is 0 when the user backed out.
void read_write_views_file();
