// One scenery material's gradient settings, as a scene sets them: the colours of the faces by
// the side they face, blending from bottom to top over a height range, and the light, light-map
// and ambient terms of the scenery shader.
#pragma once

#include "platform/Color.h"
#include "platform/render/Material.h"

namespace sl {

struct ColorAdjuster {
    MaterialPtr material;
    Color topColor = Color::white();
    Color bottomColor = Color::white();
    Color frontTopColor = Color::white();
    Color frontBottomColor = Color::white();
    Color leftTopColor = Color::white();
    Color leftBottomColor = Color::white();
    Color rightTopColor = Color::white();
    Color rightBottomColor = Color::white();
    float gradientStartY = -10;
    float gradientHeight = 60;
    Color lightColor{1, 1, 1, 1};
    Color lightMapColor{0.5f, 0.5f, 0.5f, 1};
    float lightMapPower = 0.5f;
    Color ambientColor{0.5f, 0.5f, 0.5f, 1};
    float ambientPower = 0;

    // Writes the fields to the material.
    void UpdateMaterial() const;
    // Reads the material's current values into the fields.
    void UpdateVariables();
};

}  // namespace sl
