// A level object tinted in one character's colours (its pads, glows, trails, markers): it
// registers with the colour manager, which paints it from the character's current profile and
// dims it while the character is not selected. It paints a mesh's vertex colours, a particle
// emitter's colour over lifetime, or a line's gradient, whichever the object has.
#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/Mesh.h"
#include "scenery/ColorManager.h"

namespace sl {

class LineRenderer;
class ParticleSystem;

class ChangeVertexColors : public Component {
public:
    int Player = 1;
    ColorManager::ColorOptions MatchColor = ColorManager::ColorOptions::Primary;
    bool AutoUpdateColor = true;
    bool FadeWhenUnselected = true;
    float MaxFade = 0.2f;
    bool applySimpleMaterial = true;

private:
    MeshPtr mesh;
    int vertexCount = 0;
    std::vector<Color> colors;
    Ref<ParticleSystem> particles;
    bool particleColors = false;
    Ref<LineRenderer> rend;
    Gradient gradient;

public:
    void SetColor(const Color& targetColor);
    // The colour last painted.
    const Color& CurrentColor() const { return current_; }

    void onCreate() override;

private:
    Color current_ = Color::white();
};

}  // namespace sl
