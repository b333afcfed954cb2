// Message boxes of the window layer. Tests put a handler in place of the
// boxes. No Qt here.
#pragma once

#include <functional>
#include <string_view>

enum class LayerBox {
  Error,  // error icon, OK
  Information,  // information icon, OK
  TaskModal,  // OK, blocks the whole program
  YesNoCancel,  // question with Yes, No and Cancel
};

enum class LayerAnswer { Ok, Yes, No, Cancel };

LayerAnswer show_layer_box(LayerBox kind, std::string_view text, std::string_view caption);
inline void show_layer_error(std::string_view text, std::string_view caption) {
  show_layer_box(LayerBox::Error, text, caption);
}

using LayerBoxHandler = std::function<LayerAnswer(LayerBox, std::string_view text, std::string_view caption)>;
// An empty handler brings the real boxes back.
void set_layer_box_handler(LayerBoxHandler handler);
