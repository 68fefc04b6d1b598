// The colour manager singleton: the three characters' colour objects, the tinted objects that
// registered with it (recoloured from their character's profile and dimmed while that
// character is not selected), the colours of unlit pads, and each scene's sky and scenery
// gradients. Unlike the other singletons the newest manager wins: it takes over the previous
// scene's choices and registered objects and destroys the old one.
#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/Material.h"
#include "scenery/ColorAdjuster.h"

namespace sl {

class ChangeVertexColors;
class PlayerColors;

class ColorManager : public Component {
public:
    enum class ColorOptions { Primary = 0, Accent = 1, Tertiary = 2 };

    static Ref<ColorManager> Instance;
    std::vector<Ref<PlayerColors>> playerColors;  // by character number; 0 holds none
    Color skyTop = Color::white();
    Color skyBottom = Color::white();
    float skyRamp = 0.5f;
    std::vector<ColorAdjuster> colorAdjusters;
    Color ButtonMainOff{0.5f, 0.5f, 0.5f, 1};
    Color ButtonAccentOff{0.4f, 0.4f, 0.4f, 1};
    Color ButtonTertiaryOff{0.3f, 0.3f, 0.3f, 1};
    MaterialPtr skyMaterial;
    MaterialPtr simpleColorMaterial;
    std::vector<Ref<ChangeVertexColors>> ChangeColorItems;
    bool useFade = false;

    void NextColorProfile(int pnum);
    void UpdateVertexColors(bool forceUpdate);

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroy() override;

private:
    PlayerColors* colorsOf(int n) const;
};

}  // namespace sl
