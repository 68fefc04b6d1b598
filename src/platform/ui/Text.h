// Interface text labels, plain and rich: text, font (DejaVu Sans unless set), font size, best
// fit between a smallest and a largest size, alignment, colour, line spacing, the number of
// visible characters (typing effects) and, for rich labels, tags and a font material whose
// "_ShadowColor" and "_ShadowOffset" (canvas units) draw a drop shadow.
#pragma once

#include <string>

#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace sl {

class Text : public Graphic {
public:
    std::string text;
    FontPtr font;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bestFit = false;  // resize for best fit / auto sizing
    float minSize = 10, maxSize = 40;
    bool richText = false;
    float lineSpacing = 1;
    int maxVisibleCharacters = -1;  // -1 = all
    bool wrap = true;
    MaterialPtr fontMaterial;

    // The size the last layout used (best fit picks it) and its character count.
    float usedFontSize() const { return usedSize_; }
    int characterCount() const { return characters_; }

    void onCreate() override;
    void populate(UiMesh& mesh, const Rect& screen, const Color& tint) override;
    // Lays out for a rectangle in screen pixels (also used by tests).
    TextLayoutResult layout(const Rect& screen);
    // Whether the text, laid out for its rectangle now, stays inside it with every word whole.
    bool fits();

private:
    float usedSize_ = 0;
    int characters_ = 0;
};

// Rich labels: the same label with tags on by default.
class RichText : public Text {
public:
    RichText() { richText = true; }
};

}  // namespace sl
