// The part definitions the library's dispatcher calls (library_command.h):
// each asks its part's kind and values, places it (place_library_part),
// draws and finishes it, and returns to the main menu when its kind menu is
// left. Each is called with the library state STATE_MAIN_MENU from the main
// menu (it starts at its kind menu) and with one of its own states when
// link 87 is entered again (it resumes that step).
#pragma once

void define_bolt();  // main-menu item 1
void define_screw();  // item 2
void define_nut();  // item 3
void define_washer();  // item 4
void define_pin();  // item 5
void define_rivet();  // item 6
void define_set_screw();  // item 7: set screws and studs
void define_hole();  // item 8
void define_slot();  // item 9
void define_gear_teeth();  // item 10: splines, teeth and sprockets
void define_pipe_fitting();  // item 11: pipe and hydraulic fittings
void define_drafting_symbol();  // item 12: finish marks and weld symbols
void define_misc_component();  // item 13: grease fittings, retaining rings, springs
