// A dialog host for the add-on's tests: it records every box it is asked to
// show and answers Yes/No questions and file choosers from the test's
// script. Installed for its lifetime.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "addon/addon_dialogs.h"

class ScriptedDialogs final : public AddonDialogHost {
 public:
  struct Box {
    std::string caption;
    std::string text;
  };
  std::vector<Box> messages;  // OK boxes in the order shown
  std::vector<Box> questions;  // Yes/No boxes in the order shown
  std::vector<AddonChooserRequest> choosers;  // choosers in the order shown
  std::deque<bool> yes_no_answers;  // answers to the next questions (No once empty)
  std::deque<std::string> chooser_answers;  // paths the next choosers give ("" cancels; cancel once empty)

  ScriptedDialogs() { install_addon_dialog_host(this); }
  ~ScriptedDialogs() override { install_addon_dialog_host(nullptr); }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  void show_message(std::string_view caption, std::string_view text) override {
    messages.push_back({std::string(caption), std::string(text)});
  }
  bool ask_yes_no(std::string_view caption, std::string_view text) override {
    questions.push_back({std::string(caption), std::string(text)});
    if (yes_no_answers.empty()) return false;
    const bool yes = yes_no_answers.front();
    yes_no_answers.pop_front();
    return yes;
  }
  bool choose_file(const AddonChooserRequest& request, std::string& chosen) override {
    choosers.push_back(request);
    if (chooser_answers.empty()) return false;
    chosen = chooser_answers.front();
    chooser_answers.pop_front();
    return !chosen.empty();
  }
};
