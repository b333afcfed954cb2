// The library's part definitions as the dispatcher knows them: one row per
// definition with its main-menu item and the library states it owns.
#include "library/definitions/library_definitions.h"

#include <array>

#include "library/core/library_command.h"

namespace {

constexpr LibraryDefinition DEFINITIONS[] = {
    {"bolt", 1, {{{9, 19}, {131, 139}, {}}}, define_bolt},
    {"screw", 2, {{{20, 25}, {140, 143}, {}}}, define_screw},
    {"nut", 3, {{{26, 34}, {144, 152}, {}}}, define_nut},
    {"washer", 4, {{{35, 40}, {153, 158}, {}}}, define_washer},
    {"pin", 5, {{{41, 48}, {159, 165}, {}}}, define_pin},
    {"rivet", 6, {{{49, 55}, {166, 171}, {}}}, define_rivet},
    {"set screw", 7, {{{56, 63}, {172, 177}, {}}}, define_set_screw},
    {"hole", 8, {{{64, 74}, {178, 185}, {}}}, define_hole},
    {"slot", 9, {{{2, 4}, {75, 78}, {186, 187}}}, define_slot},
    {"gear teeth", 10, {{{79, 88}, {188, 189}, {207, 210}}}, define_gear_teeth},
    {"pipe fitting", 11, {{{89, 95}, {190, 206}, {}}}, define_pipe_fitting},
    {"drafting symbol", 12, {{{96, 100}, {211, 227}, {}}}, define_drafting_symbol},
    {"misc component", 13, {{{101, 109}, {228, 233}, {247, 247}}}, define_misc_component},
};

}  // namespace

std::span<const LibraryDefinition> library_definitions() { return DEFINITIONS; }
