// Returns to the command loop after errors.
#pragma once

// CMDSTA.option_word := 30, CMDSTA.menu_group := 0, then the transfer to
// ADCOM.return_link. Called after entity-database errors.
[[noreturn]] void go_to_link_after_db_error();
