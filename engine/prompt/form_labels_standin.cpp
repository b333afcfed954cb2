// Stand-in until the numbered form catalogue is built: it owns the label
// tables, so there are none to fill yet.
#include "engine/prompt/form_labels.h"

std::span<FormLabel> form_label_table(std::int32_t) { return {}; }
