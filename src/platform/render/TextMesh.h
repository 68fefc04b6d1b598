// Text in the scene: a label laid out in a rectangle on the object's local xy plane (centred
// on the object, facing -z like a quad), drawn with a text material (the "Text" shader by
// default). Sizes are in world units: `fontSize` 10 gives letters one unit tall.
#pragma once

#include <string>

#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace sl {

class TextMesh : public Renderer {
public:
    TextMesh() = default;
    TextMesh(const TextMesh& o);
    ~TextMesh() override;

    std::string text;
    FontPtr font;
    float fontSize = 10;
    bool enableAutoSizing = false;
    float fontSizeMin = 4, fontSizeMax = 20;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Vec2 rectSize{4, 1};
    bool richText = true;
    int maxVisibleCharacters = -1;

    void onCreate() override;
    void onDestroy() override;
    void collect(RenderSystem& system, const Camera& camera, DrawList& list) override;
    // Size actually used after auto sizing (valid after a layout).
    float usedFontSize() const { return usedSize_; }

private:
    RenderSystem* system_ = nullptr;
    uint32_t mesh_ = 0;
    float usedSize_ = 0;
};

}  // namespace sl
