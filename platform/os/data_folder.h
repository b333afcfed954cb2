// Where the program looks for its data folder (menus, help, fonts) when the
// ZIVADUZ setting names none.
#pragma once

#include <string>
#include <vector>

// The folder the running program file is in; empty when it cannot be told.
std::string program_folder();

// The folders looked in, in order, for a program in `program_dir`: the
// installed data folder at its place relative to the installed program (so
// that a relocated install still finds it), then the "data" folder a build
// folder keeps beside the program it builds.
std::vector<std::string> data_folder_candidates(const std::string& program_dir);

// Whether `folder` is a data folder: it holds the menus and help folders.
// An empty folder, or one of other files, is none.
bool holds_program_data(const std::string& folder);

// The first of `candidates` that is a data folder; empty when none is.
std::string first_data_folder(const std::vector<std::string>& candidates);

// The candidates joined for a message, one a line.
std::string folder_list_text(const std::vector<std::string>& folders);
