// Depth clipping of the defined views: each view record's switch (word 18)
// and depth range (words 19 and 20), which the repaint and the hidden-line
// removal honour.
#pragma once

#include <cstdint>

// The questions the Z-clip command asks. Key statuses as the prompt layer
// leaves them: 0 the back key, anything else an answer.
class ZclipQuestions {
 public:
  virtual ~ZclipQuestions() = default;
  // The view number (integer form "Zclip View"); `number` holds the default.
  virtual std::int32_t ask_view_number(std::int32_t& number) = 0;
  // "On*Off*" under the title "Zclip": reply 1 On, 2 Off.
  virtual std::int32_t ask_on_off(std::int32_t& reply) = 0;
  // The range (form "Zt-Min", "Zt-Max"); the arguments hold the defaults.
  virtual std::int32_t ask_range(float& min, float& max) = 0;
  // The "Z-Clipping" dialog over three reals per view; true on OK.
  virtual bool run_dialog(float* table, std::int32_t views) = 0;
};

// The prompt layer's forms and menus and the dialog.
class PromptZclipQuestions : public ZclipQuestions {
 public:
  std::int32_t ask_view_number(std::int32_t& number) override;
  std::int32_t ask_on_off(std::int32_t& reply) override;
  std::int32_t ask_range(float& min, float& max) override;
  bool run_dialog(float* table, std::int32_t views) override;
};

// set_z_clipping_with: the Z-clip item of the Zclip command. In dialog mode the
// whole table in the dialog; otherwise view by view: view number, On or Off,
// range. Ends with CMDSTA.step = 1 and prompt area 2 cleared. Reads
// ICNTL.dialog_mode, VIEWST.defined_views. Writes the view records (page
// marked changed), SYSMOD.drawing_modified, DSPSTA.rebuild_display_list,
// CMDSTA.step, CMDSTA.option_word, ICNTL.help_context.
// (set_z_clipping() itself, with the prompt layer's questions, is declared
// with the other view commands.)
void set_z_clipping_with(ZclipQuestions& questions);

// Depth clipping switched on for view `id` over near to far (its record
// words 18-20; the page marked changed, the drawing modified). Nothing for a
// view without a stored record.
void clip_view_depth(std::int32_t id, float near, float far);
