/*
 * Copies gradient settings between the struct and its material, in either direction. Both methods
 * walk the one table in eachProperty, so a property added there is both written and read back;
 * without a material they do nothing.
 */
#include "scenery/ColorAdjuster.h"

#include <type_traits>

namespace sl {

namespace {
// Each field with the shader property it maps to.
template <class Adjuster, class F>
void eachProperty(Adjuster& a, F&& f) {
    f("_TopColor", &a.topColor);
    f("_BottomColor", &a.bottomColor);
    f("_FrontTopColor", &a.frontTopColor);
    f("_FrontBottomColor", &a.frontBottomColor);
    f("_LeftTopColor", &a.leftTopColor);
    f("_LeftBottomColor", &a.leftBottomColor);
    f("_RightTopColor", &a.rightTopColor);
    f("_RightBottomColor", &a.rightBottomColor);
    f("_GradientYStartPos", &a.gradientStartY);
    f("_GradientHeight", &a.gradientHeight);
    f("_LightTint", &a.lightColor);
    f("_LightmapColor", &a.lightMapColor);
    f("_LightmapPower", &a.lightMapPower);
    f("_AmbientColor", &a.ambientColor);
    f("_AmbientPower", &a.ambientPower);
}

// The qualifier is removed because UpdateMaterial walks a const adjuster and so gets const Color
// pointers.
template <class P>
constexpr bool isColor = std::is_same_v<std::remove_cv_t<std::remove_pointer_t<P>>, Color>;
}  // namespace

void ColorAdjuster::UpdateMaterial() const {
    if (!material) return;
    Material& m = *material;
    eachProperty(*this, [&](const char* name, auto* field) {
        // Chosen at compile time for each field type, so each instantiation holds only the call
        // that suits its field.
        if constexpr (isColor<decltype(field)>)
            m.setColor(name, *field);
        else
            m.setFloat(name, *field);
    });
}

void ColorAdjuster::UpdateVariables() {
    if (!material) return;
    const Material& m = *material;
    eachProperty(*this, [&](const char* name, auto* field) {
        if constexpr (isColor<decltype(field)>)
            *field = m.getColor(name);
        else
            *field = m.getFloat(name);
    });
}

}  // namespace sl
