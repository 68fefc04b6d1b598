// Immediate-mode labels.
#include "platform/ui/Gui.h"

#include "platform/World.h"

namespace sl::gui {

// Passes the label on to the world's UiSystem, which must do the drawing.
void label(World& world, const Rect& r, const std::string& text, const GuiStyle& style) {
    world.system<UiSystem>().label(r, text, style);
}

}  // namespace sl::gui
