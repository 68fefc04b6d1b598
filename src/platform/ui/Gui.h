// Immediate-mode interface drawing for diagnostics, called from onInterface: a label drawn
// this frame only. Rectangles are in pixels from the screen's top left (x right, y down).
#pragma once

#include <string>

#include "platform/ui/UiSystem.h"

namespace sl {

class World;

namespace gui {
void label(World& world, const Rect& topLeftRect, const std::string& text,
           const GuiStyle& style = {});
}  // namespace gui

}  // namespace sl
