// Entry routine of the bulk-data file link, which the link table wires.
// Qt-free, so that the engine's link table may include it.
#pragma once

void run_blk_file_command();
