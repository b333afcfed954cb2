// Stand-in until the IGES translator is built: each command records its call
// and goes back to the operations menu.
#include "exchange/iges/iges_links.h"

#include "engine/exec/command_entries.h"

void write_iges_file() { unbuilt_worker("write_iges_file"); }
void prepare_iges_import() { unbuilt_worker("prepare_iges_import"); }
void translate_iges_entities() { unbuilt_worker("translate_iges_entities"); }
