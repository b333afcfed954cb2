// Bulk-data file link (stand-in until the exchange commands are built).
#pragma once

void run_blk_file_command();
