// Text layout shared by interface labels and 3D text: lines broken at spaces to fit a width,
// nine alignments, rich-text tags (<b>, <i>, <color=#rrggbb|name>, <size=N>), a number of
// visible characters (typing effects), and best fit (the largest size in a range that fits).
// Output: glyph quads in layout units (origin at the rectangle's bottom left, y up).
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/render/Font.h"

namespace sl {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    float size = 14;  // em height in layout units
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = false;
    float lineSpacing = 1.0f;
    int maxVisibleCharacters = -1;  // -1 = all
    bool bestFit = false;
    float minSize = 10, maxSize = 40;
    float pixelsPerUnit = 1;  // atlas pixels per layout unit (sharpness)
};

struct TextQuad {
    Vec4 rect;  // x0, y0, x1, y1
    Vec4 uv;    // u0, v0, u1, v1
    Color color;
};

struct TextLayoutResult {
    std::vector<TextQuad> quads;
    TexturePtr atlas;
    float usedSize = 0;      // the size chosen (best fit) or given
    Vec2 extent{0, 0};       // width and height of the laid-out text
    int characterCount = 0;  // visible characters without tags
    bool splitWord = false;  // a word wider than the rectangle was cut across lines
};

// Lays out `text` in a rectangle of `size` (layout units).
TextLayoutResult layoutText(Font& font, const std::string& text, const TextStyle& style,
                            const Vec2& size);

// The text with rich-text tags removed.
std::string stripTags(const std::string& text);

}  // namespace sl
