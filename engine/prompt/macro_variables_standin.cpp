// Stand-in until the macro interpreter is built: it will own this variable
// table; here it is the table only.
#include "engine/prompt/macro_variables.h"

MacroVariableTable macro_variable_table{};
