// The property dialogs of dialog mode: the "Property" tree (new or shown
// read-only), "Property Select" and "Select Properties". Plain C++ types
// only; without a windowed application every one answers 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// run_property_dialog: "Property": the user builds the property tree for
// `entity`; OK stores the attribute records and the definition with the
// entity as its one carrier and returns 1; Cancel stores nothing and
// returns 0.
std::int32_t run_property_dialog(std::int32_t entity);
// run_property_dialog_b: the same dialog showing definition `id`
// read-only; returns 1.
std::int32_t run_property_dialog_b(std::int32_t id);
// run_property_select_dialog: "Property Select": 1 "Screen Select", 2
// "Key In Name" with the name (1-63 characters) in `name`, 0 Cancel.
std::int32_t run_property_select_dialog(std::string& name);
// run_select_properties_dialog: "Select Properties" over `names`, shown
// sorted: bit k set for each chosen entry k of `names` (from 0), 0 Cancel.
std::int32_t run_select_properties_dialog(const std::vector<std::string>& names);
