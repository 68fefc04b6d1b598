// The darkening of a character's body: the selection highlight and the portal's fake lighting.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "input/PlayerAppearance.h"
#include "platform/GameObject.h"
#include "platform/render/Material.h"
#include "support/TestWorld.h"

namespace sl::test {
namespace {

// A character's look on a material of its own, with the game in play and one frame stepped. Tests
// read the darkening back from the material's _Blend, 0 being clear and 1 fully dark.
struct Body {
    TestWorld tw;
    GameManager* gm = nullptr;
    PlayerAppearance* look = nullptr;
    MaterialPtr material = std::make_shared<Material>();

    Body() {
        gm = &tw->createObject("GameManager").addComponent<GameManager>();
        gm->setGameState(GameManager::GameStates::InGame);
        look = &tw->createObject("Model").addComponent<PlayerAppearance>();
        look->playerMaterial = material;
        material->setFloat("_Blend", 0);
        tw.step();
    }
    float blend() const { return material->getFloat("_Blend"); }
};

TEST(PlayerAppearance, UnselectedInAPortalAddsBothFadesCappedAtFullyDark) {
    Body b;
    b.look->ToggleSelectionHighlight(false, 0.25f);
    // A fade of 0.25 s takes 15 frames, so 20 steps leave it finished and resting at the
    // unselected level of 0.275.
    b.tw.step(20);
    EXPECT_NEAR(b.blend(), 0.275f, 1e-4f);
    b.look->ToggleFakeLighting(true, 0.25f);
    b.tw.step(5);  // midway: both still add up below the cap
    EXPECT_GT(b.blend(), 0.275f);
    EXPECT_LT(b.blend(), 1.0f);
    b.tw.step(20);
    EXPECT_FLOAT_EQ(b.blend(), 1.0f);  // 0.275 + 0.75 is written as 1
    b.look->ToggleFakeLighting(false, 0.15f);
    b.look->ToggleSelectionHighlight(true, 0.1f);
    // Both fades run at once, 9 and 6 frames long, and each takes away its own share. The result
    // is exactly 0, so the capped sum was not kept as a starting point.
    b.tw.step(20);
    EXPECT_FLOAT_EQ(b.blend(), 0.0f);
}

TEST(PlayerAppearance, WithoutHighlightingOnlyTheSelectionIsRecorded) {
    Body b;
    b.gm->useCharacterHighlighting = false;
    // Neither fade would leave 0.5 behind, so any write to the material would show.
    b.material->setFloat("_Blend", 0.5f);
    b.look->ToggleSelectionHighlight(false, 0.1f);
    b.tw.step(20);
    EXPECT_FALSE(b.look->selected);
    EXPECT_FLOAT_EQ(b.blend(), 0.5f) << "the material is not touched";
    // No frame is stepped here: the flag changes within the call itself.
    b.look->ToggleSelectionHighlight(true, 0.1f);
    EXPECT_TRUE(b.look->selected);
}

TEST(PlayerAppearance, AResetClearsTheBodyAndFadesUnselectedOverTheStartsTime) {
    struct Case {
        int checkpoint;
        float fadeSeconds;
    };
    // A start from checkpoint 0 fades over 4 s, a later one over 0.25 s.
    for (const Case c : {Case{0, 4.0f}, Case{1, 0.25f}}) {
        Body b;
        b.gm->CurrentCheckpoint = c.checkpoint;
        b.material->setFloat("_Blend", 0.9f);
        b.look->ResetPlayerAppearance();
        EXPECT_FLOAT_EQ(b.blend(), 0.0f);
        // Half of 4 s is 120 frames. Half of 0.25 s is 7.5, cut to 7 of 15 frames: a steady fade
        // gives about 0.128 against the expected 0.1375, which the tolerance of 0.01 just admits.
        b.tw.step(static_cast<int>(c.fadeSeconds * 60 * 0.5f));
        EXPECT_NEAR(b.blend(), 0.275f * 0.5f, 0.01f) << "halfway at checkpoint " << c.checkpoint;
    }
}

}  // namespace
}  // namespace sl::test
