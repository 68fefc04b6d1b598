// A character's colour object, a child of the colour manager's object: its colour profiles
// (for colour-blind players), which one the player chose (kept in the settings store under
// "Player" + n + "_Colors"), and how highlighted the character is, which its animation
// controller moves when the player manager sets "Selected".
#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace sl {

class Animator;

class PlayerColors : public Component {
public:
    struct ColorProfile {
        Color player = Color::white();   // the body's tint
        Color primary = Color::white();  // the character's scenery colours
        Color accent = Color::white();
        Color tertiary = Color::white();
        Color GUI = Color::white();     // the character's name in the message window
        TexturePtr texture;             // the body's diffuse texture
        SpritePtr profilePic;           // the character's portrait
        Color editor = Color::white();  // an authoring colour, unused at run time
    };

    std::vector<ColorProfile> colorProfiles;  // at least one

private:
    int activeProfile = 0;

public:
    MaterialPtr playerEditorMaterial;
    Ref<Animator> anim;  // receives the bool "Selected"
    float Highlight = 0;
    bool UpdateColors = false;
    int playerNumber = 0;
    std::string prayerPrefKey;

    int ActiveProfile() const { return activeProfile; }
    // Wraps past either end, shows the profile on the body and stores the choice.
    void ActiveProfile(int v);
    // The chosen profile (a white one while there is none).
    const ColorProfile& CurrentProfile() const;

    void onFirstFrame() override;
};

}  // namespace sl
