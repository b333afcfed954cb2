// Stand-in until the macro interpreter owns its variable table.
#include "engine/prompt/macro_variables.h"

MacroVariableTable macro_variable_table{};
