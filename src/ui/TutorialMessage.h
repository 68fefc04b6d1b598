// An overlay of texts and line strokes (pointers, outlines) that fades in when shown and plays a
// dismiss animation when taken away; the in-game interface's messages show and dismiss it.
#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace sl {

class Animator;
class LineRenderer;
class Text;
class TextMesh;

class TutorialMessage : public Component {
public:
    std::vector<Ref<TextMesh>> texts;
    std::vector<Ref<Text>> UITexts;
    std::vector<Ref<LineRenderer>> lines;
    Color vertexColor = Color::white();  // animated: the overlay fades through its alpha

private:
    Ref<Animator> anim;

public:
    void UpdateColors(const Color& targetColor);
    void Dismiss();
    void TurnOff();
    // Shows the overlay (a message comes on screen); it stays up even when this happens before
    // its first frame, which otherwise hides it.
    void Show();

    void onFirstFrame() override;
    void onEnable() override;
    void onFrame() override;

private:
    bool showRequested_ = false;
};

}  // namespace sl
